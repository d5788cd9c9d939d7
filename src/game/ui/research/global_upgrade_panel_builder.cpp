/*
 * Assembles the research tab and supplies the functions that make its list's contents.
 * BuildGlobalUpgradePanel adds the quantity button and the scrolling list once, then gives
 * GlobalUpgradePanelUI the list together with MakeUpgradeRow, MakeMultiBuyRow and
 * MakeHiddenMarker. That component empties the list and calls them again on every rebuild, so
 * nothing set on a row outlasts the next one: the makers return rows with blank or fixed text, and
 * Populate fills them afterwards.
 */
#include "game/ui/research/global_upgrade_panel_builder.h"

#include "engine/ui/layout_group.h"
#include "game/ui/research/global_upgrade_panel_ui.h"
#include "game/ui/research/global_upgrade_ui.h"
#include "game/ui/research/multi_buy_upgrade_ui.h"
#include "game/ui/research/upgrade_rooster_ui.h"
#include "game/ui/widgets/currency_sensitive_button_ui.h"
#include "game/ui/widgets/greyscale_image_ui.h"
#include "game/ui/widgets/multi_buy_ui.h"
#include "game/ui/widgets/panel_widgets.h"
#include "game/ui/widgets/ui_factory.h"

namespace bastivor {
namespace {

using F = UiFactory;

constexpr float kRowHeight = 110.f;  // a name and three lines of description
// Text insets use this width plus 20: the button's 10 from the right edge and a gap of 10, so 170
// in all.
constexpr float kBuyWidth = 150.f;
// Clear of the quantity button, which ends at 18 + 50 = 68.
constexpr float kListTop = 84.f;

// Covers 12 to 72 from the left; the texts of both row kinds start at 84, so a larger icon needs
// them moved.
engine::UiImage* RowIcon(engine::SceneObject& row) {
  engine::UiImage* icon = F::Panel(row, "Icon", UiStyle::text);
  icon->raycastTarget = false;
  F::RectOf(icon->sceneObject()).Place({0.f, 0.5f}, {12.f, 0.f}, {60.f, 60.f});
  return icon;
}

// Makes one unfilled row; AddUpgrade calls Populate on the result right away, which replaces the
// blank texts.
GlobalUpgradeUI* MakeUpgradeRow(engine::SceneObject& list) {
  engine::SceneObject& row = F::Panel(list, "UpgradeRow", UiStyle::panel)->sceneObject();
  // Anchored at the top, not stretched: a row's height must not grow with the list it fills.
  F::TopStrip(row, 0.f, kRowHeight);
  engine::UiImage* icon = RowIcon(row);
  // The longest names ("Repeater Damage VIII") are drawn a little smaller.
  engine::Text* name =
      F::Shrinking(F::Label(row, "UpgradeName", "", UiStyle::fontBody, UiStyle::text, engine::TextAnchor::MiddleLeft));
  name->SetBold(true);
  // Both vertical anchors are at the top, so a bottom inset of -38 puts the lower edge 38 down:
  // the name runs from 8 to 38, and the description starts at 40.
  F::RectOf(name->sceneObject()).Stretch({0.f, 0.f}, {1.f, 0.f}, {84.f, 8.f}, {kBuyWidth + 20.f, -38.f});
  engine::Text* description =
      F::Label(row, "Description", "", UiStyle::fontSmall, UiStyle::textMuted, engine::TextAnchor::UpperLeft);
  description->SetOverflow(engine::TextOverflow::Wrap);  // the content's descriptions run to a sentence
  F::RectOf(description->sceneObject()).Stretch({0.f, 0.f}, {1.f, 1.f}, {84.f, 40.f}, {kBuyWidth + 20.f, 6.f});

  engine::SceneObject* buy = F::Node(row, "BuyButton");
  F::RectOf(*buy).Place({1.f, 0.5f}, {-10.f, 0.f}, {kBuyWidth, 70.f});
  PanelWidgets::PriceButton price = PanelWidgets::MakePriceButton(*buy);
  // Adds the icon to the images the price button greys while the cost is not met; emplace_back
  // keeps those it already has.
  auto* grey = icon->sceneObject().AddComponent<GreyscaleImageUI>();
  grey->image = engine::BehaviourHandle<engine::UiImage>(icon);
  price.cost->greyscaleImages.emplace_back(grey);

  auto* ui = row.AddComponent<GlobalUpgradeUI>();
  ui->upgradeName = engine::BehaviourHandle<engine::Text>(name);
  ui->description = engine::BehaviourHandle<engine::Text>(description);
  ui->cost = engine::BehaviourHandle<CurrencySensitiveButtonUI>(price.cost);
  ui->purchaseButton = engine::BehaviourHandle<engine::Button>(price.button);
  ui->icon = engine::BehaviourHandle<engine::UiImage>(icon);
  return ui;
}

// Built ahead of the upgrade rows, so it heads the list. Reset populates it with the cheapest
// upgrade and the panel itself; the hint's "dearest first" describes the order in TryMultiBuy.
MultiBuyUpgradeUI* MakeMultiBuyRow(engine::SceneObject& list) {
  engine::SceneObject& row = F::Panel(list, "MultiBuyRow", UiStyle::panelSolid)->sceneObject();
  F::TopStrip(row, 0.f, kRowHeight);
  engine::UiImage* edge = F::Panel(row, "Edge", UiStyle::prestige);
  edge->raycastTarget = false;
  F::RectOf(edge->sceneObject()).Place({0.f, 0.f}, {0.f, 0.f}, {6.f, kRowHeight});
  engine::UiImage* icon = RowIcon(row);
  engine::Text* caption =
      F::Label(row, "Caption", "Buy them all", UiStyle::fontBody, UiStyle::text, engine::TextAnchor::MiddleLeft);
  caption->SetBold(true);
  F::RectOf(caption->sceneObject()).Stretch({0.f, 0.f}, {1.f, 0.f}, {84.f, 8.f}, {kBuyWidth + 20.f, -38.f});
  engine::Text* hint = F::Label(row, "Hint", "Every row below that you can afford, dearest first", UiStyle::fontSmall,
                                UiStyle::textMuted, engine::TextAnchor::UpperLeft);
  hint->SetOverflow(engine::TextOverflow::Wrap);
  F::RectOf(hint->sceneObject()).Stretch({0.f, 0.f}, {1.f, 1.f}, {84.f, 40.f}, {kBuyWidth + 20.f, 6.f});

  engine::SceneObject* buy = F::Node(row, "BuyAllButton");
  F::RectOf(*buy).Place({1.f, 0.5f}, {-10.f, 0.f}, {kBuyWidth, 70.f});
  PanelWidgets::PriceButton price = PanelWidgets::MakePriceButton(*buy, UiStyle::buttonFace);

  auto* ui = row.AddComponent<MultiBuyUpgradeUI>();
  ui->cost = engine::BehaviourHandle<CurrencySensitiveButtonUI>(price.cost);
  ui->purchaseButton = engine::BehaviourHandle<engine::Button>(price.button);
  ui->icon = engine::BehaviourHandle<engine::UiImage>(icon);
  return ui;
}

// Comes after the rows, so at the foot of the list, when Reset has reached its row limit. A plain
// node with no component to populate.
engine::SceneObject* MakeHiddenMarker(engine::SceneObject& list) {
  engine::SceneObject* marker = F::Node(list, "UpgradesHidden");
  F::TopStrip(*marker, 0.f, 44.f);
  F::Label(*marker, "Text", "More research appears as you buy", UiStyle::fontSmall, UiStyle::textMuted);
  return marker;
}

// Stands apart from the list, so a rebuild leaves it and its chosen quantity alone.
void BuildQuantityButton(engine::SceneObject& panel) {
  engine::SceneObject* object = F::Node(panel, "MultiBuyButton");
  F::RectOf(*object).Place({1.f, 0.f}, {-16.f, 18.f}, {96.f, 50.f});
  auto* button = F::AddPressable<engine::Button>(*object, UiStyle::tabFace, UiStyle::buttonLip);
  engine::Text* label = F::Label(*object, "Label", "x1", UiStyle::fontBody);
  label->SetBold(true);
  F::RectOf(label->sceneObject()).Stretch({0.f, 0.f}, {1.f, 1.f}, {2.f, 0.f}, {2.f, UiStyle::lip});
  // Before MultiBuyUI wakes: it binds its button once, when first enabled.
  object->SetActive(false);
  auto* quantity = object->AddComponent<MultiBuyUI>();
  quantity->label = engine::BehaviourHandle<engine::Text>(label);
  quantity->button = engine::BehaviourHandle<engine::Button>(button);
  object->SetActive(true);
}

engine::SceneObject* BuildList(engine::SceneObject& panel) {
  engine::SceneObject& view = F::Panel(panel, "ResearchScroll", engine::Color{0.f, 0.f, 0.f, 0.f})->sceneObject();
  F::RectOf(view).Stretch({0.f, 0.f}, {1.f, 1.f}, {12.f, kListTop}, {12.f, 12.f});
  engine::SceneObject* list = F::VerticalScroll(panel, view, "ResearchList");
  // The layout sets each row's width, and the list's own height from its rows; row heights stay as
  // TopStrip set them.
  auto* layout = list->AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = UiStyle::gap;
  layout->controlChildWidth = true;
  layout->fitHeight = true;
  return list;
}

}  // namespace

GlobalUpgradePanelUI* BuildGlobalUpgradePanel(engine::SceneObject& panel, engine::SceneObject* researchTab) {
  // The quantity button sits at the title's right: the title keeps to the middle, clear of it.
  if (engine::SceneObject* title = panel.FindChild("Title")) {
    // The button takes 16 to 112 from the right edge; an inset of 128 leaves 16 between, and the
    // same inset on the left keeps the title centred.
    F::RectOf(*title).Stretch({0.f, 0.f}, {1.f, 0.f}, {128.f, 16.f}, {128.f, -64.f});
  }
  BuildQuantityButton(panel);
  engine::SceneObject* list = BuildList(panel);

  // Wired while inactive: the list is first built when the panel is first shown, templates set.
  engine::SceneObject* holder = F::Node(panel, "GlobalUpgradePanel");
  holder->SetActive(false);
  auto* ui = holder->AddComponent<GlobalUpgradePanelUI>();
  ui->container = list->Handle();
  ui->upgradeUI = MakeUpgradeRow;
  ui->multiBuyUI = MakeMultiBuyRow;
  ui->upgradesHiddenUI = MakeHiddenMarker;
  // Enabling is what builds the first list, and OnEnable does its work only once: enabled with no
  // container, it would leave the tab empty until a purchase or hard prestige.
  holder->SetActive(true);

  if (researchTab) {
    engine::SceneObject* badge = F::Node(*researchTab, "ResearchRooster");
    auto* rooster = badge->AddComponent<UpgradeRoosterUI>();
    rooster->alertImage = PanelWidgets::MakeAlertImage(*badge, "ResearchAlert")->sceneObject().Handle();
  }
  return ui;
}

}  // namespace bastivor
