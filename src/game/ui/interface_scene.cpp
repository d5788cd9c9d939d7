#include "game/ui/interface_scene.h"

#include <array>
#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text_size_group.h"
#include "engine/ui/toggle.h"
#include "game/ui/boost/boost_bar_builder.h"
#include "game/ui/boost/video_card_builder.h"
#include "game/ui/hud/currency_ui.h"
#include "game/ui/hud/gold_multiplier_ui.h"
#include "game/ui/hud/gold_per_seconds_ui.h"
#include "game/ui/hud/stage_display_ui.h"
#include "game/ui/options/options_panel_builder.h"
#include "game/ui/payout/payout_feedback_builder.h"
#include "game/ui/prestige/prestige_panel_builder.h"
#include "game/ui/research/global_upgrade_panel_builder.h"
#include "game/ui/save_notices/save_failure_builder.h"
#include "game/ui/save_notices/save_restored_builder.h"
#include "game/ui/shop/shop_panel_builder.h"
#include "game/ui/stage_reward/stage_reward_builder.h"
#include "game/ui/tower_details/tower_details_builder.h"
#include "game/ui/tray/tower_tray_builder.h"
#include "game/ui/tutorial/tutorial_builder.h"
#include "game/ui/welcome/welcome_back_builder.h"
#include "game/ui/widgets/currency_icon_art.h"
#include "game/ui/widgets/desktop_keys_ui.h"
#include "game/ui/widgets/repeating_button_ui.h"
#include "game/ui/widgets/tabbed_ui.h"
#include "game/ui/widgets/ui_factory.h"
#include "game/ui/widgets/ui_style.h"

namespace bastivor {

namespace {

using F = UiFactory;

constexpr int kCanvasSortOrder = 10;   // over the world-space canvases of the battlefield
constexpr float kCounterTextX = 34.f;  // a counter's figure starts right of its icon

void Counter(engine::SceneObject& bar, const char* name, CurrencyType type, engine::Color color, float x, float width) {
  engine::SceneObject& box = F::Panel(bar, name, UiStyle::panel)->sceneObject();
  F::Box(box, x, 0.f, width, InterfaceScene::kTopBarHeight);
  engine::UiImage* icon = F::Panel(box, "Icon", UiStyle::text);
  icon->raycastTarget = false;
  icon->sprite = CurrencyIconArt::For(type);
  F::RectOf(icon->sceneObject()).Place({0.f, 0.5f}, {6.f, 0.f}, {24.f, 24.f});
  engine::Text* text = F::Shrinking(
      F::Label(box, std::string(name) + "Text", "0", UiStyle::fontLarge, color, engine::TextAnchor::MiddleLeft));
  text->SetBold(true);
  F::RectOf(text->sceneObject()).Stretch({0.f, 0.f}, {1.f, 1.f}, {kCounterTextX, 0.f}, {4.f, 0.f});
  CurrencyUI* counter = box.AddComponent<CurrencyUI>();
  counter->currencyType = type;
  counter->currencyText = engine::BehaviourHandle<engine::Text>(text);
  counter->currencyIcon = engine::BehaviourHandle<engine::UiImage>(icon);
}

void BuildTopBar(engine::SceneObject& safe) {
  engine::SceneObject* bar = F::Node(safe, InterfaceScene::kTopBar);
  F::TopStrip(*bar, 0.f, InterfaceScene::kTopBarHeight);
  // 516 wide inside the margins: gold gets the most room, it is the number that moves, with its
  // multiplier at the right end of the same box. Each box holds its longest figure in every notation
  // ("999.99 AW", "999.99e132", "X999.99e132") at the smallest size; the everyday ones are drawn at
  // full size.
  Counter(*bar, "GoldCounter", CurrencyType::Gold, UiStyle::gold, 0.f, 246.f);
  engine::SceneObject& gold = *bar->FindChild("GoldCounter");
  F::RectOf(*gold.FindChild("GoldCounterText")).Stretch({0.f, 0.f}, {1.f, 1.f}, {kCounterTextX, 0.f}, {112.f, 0.f});
  engine::SceneObject& multiplier = *F::Node(gold, "GoldMultiplier");
  F::RectOf(multiplier).Stretch({1.f, 0.f}, {1.f, 1.f}, {-108.f, 0.f}, {4.f, 0.f});
  engine::Text* text = F::Shrinking(F::Label(multiplier, "GoldMultiplierText", "", UiStyle::fontLarge, UiStyle::gold,
                                             engine::TextAnchor::MiddleRight));
  text->SetBold(true);
  multiplier.AddComponent<GoldMultiplierUI>()->goldMultiplierText = engine::BehaviourHandle<engine::Text>(text);
  Counter(*bar, "PremiumCounter", CurrencyType::Premium, UiStyle::premium, 250.f, 131.f);
  Counter(*bar, "PrestigeCounter", CurrencyType::Prestige, UiStyle::prestige, 385.f, 131.f);
}

RepeatingButtonUI* StageArrow(engine::SceneObject& parent, const char* name, const char* caption, float x) {
  engine::SceneObject* object = F::Node(parent, name);
  F::Box(*object, x, 0.f, 64.f, InterfaceScene::kStageHeight);
  auto* button = F::AddPressable<RepeatingButtonUI>(*object);
  engine::Text* label = F::Label(*object, "Label", caption, UiStyle::fontLarge);
  label->SetBold(true);
  F::RectOf(label->sceneObject()).Stretch({0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, UiStyle::lip});
  return button;
}

engine::Toggle* AutoToggle(engine::SceneObject& parent, float x, float width) {
  engine::SceneObject* object = F::Node(parent, "AutoToggle");
  F::Box(*object, x, 0.f, width, InterfaceScene::kStageHeight);
  auto* toggle = F::AddPressable<engine::Toggle>(*object, UiStyle::tabFace, UiStyle::buttonLip);
  engine::UiImage* box = F::Panel(*object, "Box", UiStyle::track);
  box->raycastTarget = false;
  F::RectOf(box->sceneObject()).Place({0.f, 0.5f}, {12.f, -UiStyle::lip / 2.f}, {26.f, 26.f});
  engine::UiImage* check = F::Panel(box->sceneObject(), "Checkmark", UiStyle::success);
  check->raycastTarget = false;
  F::RectOf(check->sceneObject()).Stretch(5.f);
  toggle->SetGraphic(check);
  engine::Text* label =
      F::Label(*object, "Label", "Auto", UiStyle::fontBody, UiStyle::text, engine::TextAnchor::MiddleLeft);
  label->SetBold(true);
  F::RectOf(label->sceneObject()).Stretch({0.f, 0.f}, {1.f, 1.f}, {50.f, 0.f}, {4.f, UiStyle::lip});
  return toggle;
}

void BuildStageDisplay(engine::SceneObject& battle) {
  engine::SceneObject* stage = F::Node(battle, InterfaceScene::kStageDisplay);
  F::TopStrip(*stage, 0.f, InterfaceScene::kStageHeight);
  RepeatingButtonUI* prev = StageArrow(*stage, "PrevButton", "<", 0.f);

  engine::SceneObject& info = F::Panel(*stage, "StageInfo", UiStyle::panel)->sceneObject();
  F::Box(info, 72.f, 0.f, 236.f, InterfaceScene::kStageHeight);
  engine::Text* caption =
      F::Label(info, "StageCaption", "STAGE", UiStyle::fontSmall, UiStyle::textMuted, engine::TextAnchor::MiddleLeft);
  F::RectOf(caption->sceneObject()).Place({0.f, 0.f}, {12.f, 0.f}, {60.f, 30.f});
  // Up to "15000 / 15000", drawn smaller past a few digits.
  engine::Text* text = F::Shrinking(
      F::Label(info, "StageText", "1 / 1", UiStyle::fontLarge, UiStyle::text, engine::TextAnchor::MiddleRight));
  text->SetBold(true);
  F::RectOf(text->sceneObject()).Place({0.f, 0.f}, {76.f, 0.f}, {150.f, 31.f});
  engine::UiImage* track = F::Panel(info, "StageProgressTrack", UiStyle::track);
  track->raycastTarget = false;
  F::RectOf(track->sceneObject()).Stretch({0.f, 1.f}, {1.f, 1.f}, {12.f, -14.f}, {12.f, 6.f});
  engine::UiImage* bar = F::Panel(track->sceneObject(), "StageProgress", UiStyle::success);
  bar->raycastTarget = false;
  bar->type = engine::ImageType::Filled;
  bar->fillMethod = engine::FillMethod::Horizontal;

  RepeatingButtonUI* next = StageArrow(*stage, "NextButton", ">", 316.f);
  engine::Toggle* toggle = AutoToggle(*stage, 388.f, 128.f);

  auto* display = stage->AddComponent<StageDisplayUI>();
  display->stageText = engine::BehaviourHandle<engine::Text>(text);
  display->stageProgressImage = engine::BehaviourHandle<engine::UiImage>(bar);
  display->autoToggle = engine::BehaviourHandle<engine::Toggle>(toggle);
  display->buttonPrev = engine::BehaviourHandle<RepeatingButtonUI>(prev);
  display->buttonNext = engine::BehaviourHandle<RepeatingButtonUI>(next);
}

engine::SceneObject* BuildBattlefield(engine::SceneObject& battle) {
  engine::SceneObject* field = F::Node(battle, InterfaceScene::kBattlefield);
  // No image of its own: presses here fall through to the battlefield's colliders.
  F::Between(*field, InterfaceScene::kStageHeight + InterfaceScene::kBandGap,
             InterfaceScene::kBottomAreaHeight + InterfaceScene::kBandGap);
  // Draws nothing and takes no presses; the camera framing reads its rectangle.
  // Past the safe side margins (they guard a phone's top, not its sides) and down to the bottom area:
  // the framing keeps its own margins round the nodes and the path.
  F::RectOf(*F::Node(*field, InterfaceScene::kBattlefieldView))
      .Stretch({0.f, 0.f}, {1.f, 1.f}, {-UiStyle::safeSide, InterfaceScene::kBattlefieldOverlayHeight},
               {-UiStyle::safeSide, 0.f});

  engine::SceneObject* strip = F::Node(*field, InterfaceScene::kOverlays);
  F::TopStrip(*strip, 0.f, InterfaceScene::kOverlayHeight);
  // The banner slides in from the strip's left edge: on a wide screen its resting place left of the
  // column would otherwise show.
  strip->AddComponent<engine::RectMask>();
  const float bannerWidth = InterfaceScene::kColumnWidth - 2.f * UiStyle::safeSide - InterfaceScene::kBoostSlotWidth -
                            InterfaceScene::kRewardSlotWidth - 2.f * InterfaceScene::kSlotGap;
  const float height = InterfaceScene::kOverlayHeight;
  engine::SceneObject& banner = F::Panel(*strip, InterfaceScene::kBanner, UiStyle::panel)->sceneObject();
  F::Box(banner, 0.f, 0.f, bannerWidth, height);
  engine::UiImage* stripe = F::Panel(banner, "Stripe", UiStyle::gold);
  stripe->raycastTarget = false;
  F::RectOf(stripe->sceneObject()).Place({0.f, 0.f}, {0.f, 0.f}, {6.f, height});
  // Up to "Stage 15000 Complete!" over "999.99 DQ gold per second".
  // A failure tightens them to make room for "120 enemies got through" as a third line.
  using Row = GoldPerSecondsUI::Row;
  const auto row = [&banner, bannerWidth](const char* name, int size, engine::Color color, Row at) {
    engine::Text* text = F::Label(banner, name, "", size, color, engine::TextAnchor::MiddleLeft);
    F::RectOf(text->sceneObject()).Place({0.f, 0.f}, {12.f, at.top}, {bannerWidth - 14.f, at.height});
    return text;
  };
  engine::Text* header = row("BannerHeader", UiStyle::fontTiny, UiStyle::text, GoldPerSecondsUI::kHeaderRow);
  header->SetBold(true);
  engine::Text* line = row("BannerText", UiStyle::fontTiny - 1, UiStyle::gold, GoldPerSecondsUI::kRateRow);
  engine::Text* escapes =
      row("BannerEscapes", UiStyle::fontTiny - 1, UiStyle::priceFilling, GoldPerSecondsUI::kEscapesRow);
  auto* gps = banner.AddComponent<GoldPerSecondsUI>();
  gps->header = engine::BehaviourHandle<engine::Text>(header);
  gps->updateText = engine::BehaviourHandle<engine::Text>(line);
  gps->escapesText = engine::BehaviourHandle<engine::Text>(escapes);
  return field;
}

struct BottomPanels {
  engine::SceneObject* build = nullptr;
  engine::SceneObject* details = nullptr;
};

BottomPanels BuildBottomArea(engine::SceneObject& battle) {
  engine::SceneObject* bottom = F::Node(battle, InterfaceScene::kBottomArea);
  F::BottomStrip(*bottom, 0.f, InterfaceScene::kBottomAreaHeight);
  // The two panels share the area; the game panel swaps them through their canvas groups.
  engine::SceneObject& build = F::Panel(*bottom, InterfaceScene::kBuildPanel, UiStyle::panel)->sceneObject();
  build.AddComponent<engine::CanvasGroup>();
  engine::SceneObject& details =
      F::Panel(*bottom, InterfaceScene::kTowerDetailsPanel, UiStyle::panelSolid)->sceneObject();
  auto* group = details.AddComponent<engine::CanvasGroup>();
  group->alpha = 0.f;
  group->interactable = false;
  group->blocksRaycasts = false;
  return {&build, &details};
}

engine::SceneObject* FullPanel(engine::SceneObject& content, const char* name, const char* title) {
  engine::SceneObject& panel = F::Panel(content, name, UiStyle::panelSolid)->sceneObject();
  engine::Text* heading = F::Label(panel, "Title", title, UiStyle::fontTitle, UiStyle::gold);
  heading->SetBold(true);
  F::TopStrip(heading->sceneObject(), 16.f, 48.f);
  engine::UiImage* rule = F::Panel(panel, "Rule", UiStyle::panelEdge);
  rule->raycastTarget = false;
  F::RectOf(rule->sceneObject()).Stretch({0.f, 0.f}, {1.f, 0.f}, {24.f, 70.f}, {24.f, -72.f});
  return &panel;
}

engine::Button* Tab(engine::SceneObject& row, const char* name, const char* caption, engine::TextSizeGroup& sizes) {
  engine::SceneObject* object = F::Node(row, name);
  // The face is white: the tint is its whole colour, so the selected (non-pressable) tab can glow.
  auto* tab = F::AddPressable<engine::Button>(*object, engine::Color{1.f, 1.f, 1.f, 1.f}, UiStyle::buttonLip);
  tab->normalColor = UiStyle::tabFace;
  tab->pressedColor = {UiStyle::tabFace.r * 0.7f, UiStyle::tabFace.g * 0.7f, UiStyle::tabFace.b * 0.7f, 1.f};
  tab->disabledColor = UiStyle::tabSelected;
  engine::Text* label = F::Label(*object, "Label", caption, UiStyle::fontSmall + 1);
  label->SetBold(true);
  F::RectOf(label->sceneObject()).Stretch({0.f, 0.f}, {1.f, 1.f}, {2.f, 0.f}, {2.f, UiStyle::lip});
  sizes.Add(label);
  return tab;
}

// Each tab's button and the full panel it opens (the battle tab opens the battle panel).
struct TabRow {
  std::array<engine::SceneObject*, 5> tabs{};
  std::array<engine::SceneObject*, 5> panels{};
  TabbedUI* tabbed = nullptr;
};
enum TabIndex { kBattle, kResearch, kPrestige, kShop, kOptions };

TabRow BuildTabs(engine::SceneObject& safe, engine::SceneObject& content, engine::SceneObject& battle) {
  engine::SceneObject* row = F::Node(safe, InterfaceScene::kTabBar);
  F::BottomStrip(*row, 0.f, InterfaceScene::kTabBarHeight);
  auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
  layout->spacing = 6.f;
  layout->controlChildWidth = true;
  layout->controlChildHeight = true;
  // Under a larger text size the captions grow together, not only the short ones.
  auto* sizes = row->AddComponent<engine::TextSizeGroup>();

  struct TabSpec {
    const char* tab;
    const char* caption;
    const char* panel;
  };
  const std::array<TabSpec, 5> specs{{{"BattleTab", "Battle", InterfaceScene::kBattlePanel},
                                      {"ResearchTab", "Research", InterfaceScene::kResearchPanel},
                                      {"PrestigeTab", "Prestige", InterfaceScene::kPrestigePanel},
                                      {"ShopTab", "Shop", InterfaceScene::kShopPanel},
                                      {"OptionsTab", "Options", InterfaceScene::kOptionsPanel}}};
  auto* tabbed = row->AddComponent<TabbedUI>();
  tabbed->cameraIndex = 0;
  TabRow made;
  made.tabbed = tabbed;
  for (std::size_t i = 0; i < specs.size(); ++i) {
    const TabSpec& spec = specs[i];
    engine::Button* tab = Tab(*row, spec.tab, spec.caption, *sizes);
    tabbed->tabs.emplace_back(tab);
    engine::SceneObject* panel = &battle;
    if (spec.panel != InterfaceScene::kBattlePanel) panel = FullPanel(content, spec.panel, spec.caption);
    tabbed->tabContents.push_back(panel->Handle());
    made.tabs[i] = &tab->sceneObject();
    made.panels[i] = panel;
  }
  tabbed->defaultTab = tabbed->tabs.front();
  return made;
}

}  // namespace

engine::SceneObject* InterfaceScene::Build(engine::Scene& scene) {
  engine::SceneObject* root = scene.CreateObject(kCanvas);
  root->AddComponent<engine::RectTransform>();
  root->AddComponent<engine::Canvas>()->sortOrder = kCanvasSortOrder;

  // The portrait column, full height and centred: on a tablet or a desktop window the battlefield's
  // ground shows on both sides of it.
  engine::SceneObject* safe = F::Node(*root, kSafeArea);
  engine::RectTransform& column = F::RectOf(*safe);
  column.anchorMin = {0.5f, 0.f};
  column.anchorMax = {0.5f, 1.f};
  column.pivot = {0.5f, 0.f};
  column.anchoredPosition = {0.f, UiStyle::safeTop};
  column.sizeDelta = {kColumnWidth - 2.f * UiStyle::safeSide, -(UiStyle::safeTop + UiStyle::safeBottom)};
  BuildTopBar(*safe);

  engine::SceneObject* content = F::Node(*safe, kTabContent);
  F::Between(*content, kTopBarHeight + kBandGap, kTabBarHeight + kBandGap);
  engine::SceneObject* battle = F::Node(*content, kBattlePanel);
  BuildStageDisplay(*battle);
  engine::SceneObject* field = BuildBattlefield(*battle);
  const BottomPanels bottom = BuildBottomArea(*battle);
  const TabRow tabs = BuildTabs(*safe, *content, *battle);

  engine::SceneObject* dialogs = F::Node(*root, kDialogLayer);
  // The tabs' panels and the boost fill the containers above; the video card goes over all.
  BuildGlobalUpgradePanel(*tabs.panels[kResearch], tabs.tabs[kResearch]);
  BuildPrestigePanel(*tabs.panels[kPrestige], *dialogs, tabs.tabs[kPrestige]);
  BuildShopPanel(*tabs.panels[kShop], *dialogs, tabs.tabs[kShop]);
  BuildOptionsPanel(*tabs.panels[kOptions]);
  engine::SceneObject& overlays = *field->FindChild(kOverlays);
  BuildBoostBar(overlays, *dialogs);
  BuildStageReward(overlays, kBoostSlotWidth + kSlotGap, kRewardSlotWidth);
  TowerTrayBuilder::Build(*bottom.build, *field, *dialogs);
  TowerDetailsBuilder::Build(*bottom.details, *bottom.build, *dialogs);
  // Under the hints: a returning player's pending hint reads over the greeting.
  WelcomeBackBuilder::Build(*dialogs);
  // Last on the dialog layer, over the panels' own dialogs; built once every panel exists, since a
  // fresh profile's first hint opens at once.
  BuildTutorial(*dialogs);
  // Over the tutorial: progress not being kept matters more than a hint.
  BuildSaveFailure(*dialogs);
  BuildSaveRestored(*dialogs);
  BuildVideoCard(*root);
  // Over everything: the coins of a payout fly across whatever is open.
  engine::SceneObject& bar = *safe->FindChild(kTopBar);
  PayoutFeedbackBuilder::Build(*root, *bar.FindChild("GoldCounter"), *bar.FindChild("PremiumCounter"));
  root->AddComponent<DesktopKeysUI>()->tabs = engine::BehaviourHandle<TabbedUI>(tabs.tabbed);
  return root;
}

}  // namespace bastivor
