/*
 * Builds the tower tray and the tower details from scene objects with fixed positions, and hands
 * the parts to the behaviours that drive them as handles. Both panels and the tooltip are made
 * inactive, filled and wired, and switched on at the end, so that their behaviours start with the
 * handles in place. Objects outside the given parent, such as the battlefield or the dialog layer,
 * are found by name below the nearest canvas and must therefore exist beforehand.
 */
#include "game/ui/tower_panels.h"

#include <string>

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "game/core/game_main.h"
#include "game/ui/widgets/currency_icon_art.h"
#include "game/ui/widgets/currency_sensitive_button_ui.h"
#include "game/ui/tray/drag_out_tooltip_ui.h"
#include "game/ui/hud/game_panel_ui.h"
#include "game/ui/interface_scene.h"
#include "game/ui/widgets/multi_buy_ui.h"
#include "game/ui/widgets/popup_dialog_ui.h"
#include "game/ui/widgets/repeating_button_ui.h"
#include "game/ui/tower_details/sell_tower_ui.h"
#include "game/ui/tower_details/stats_display_ui.h"
#include "game/ui/tray/tower_tray_item_ui.h"
#include "game/ui/tray/tower_tray_ui.h"
#include "game/ui/tower_details/tower_upgrade_panel_ui.h"
#include "game/ui/tray/tray_sprites.h"
#include "game/ui/widgets/ui_factory.h"
#include "game/ui/widgets/ui_style.h"

namespace bastivor {

namespace {

using F = UiFactory;

// Deduces the handle's type from the pointer, so the wiring code below need not name it.
template <typename T>
engine::BehaviourHandle<T> H(T* behaviour) {
  return engine::BehaviourHandle<T>(behaviour);
}

// Walks up from `from`, itself included, and stops at the first object with a canvas. If there is
// none, the loop runs out at the topmost ancestor and returns that, so the result is not null.
engine::SceneObject* CanvasRoot(engine::SceneObject& from) {
  engine::SceneObject* root = &from;
  for (engine::SceneObject* o = &from; o; o = o->parent()) {
    root = o;
    if (o->GetComponent<engine::Canvas>()) break;
  }
  return root;
}

// Tests the root itself before asking for its descendants. The result can be null, and the callers
// below check it.
engine::SceneObject* FindIn(engine::SceneObject& root, const char* name) {
  return root.name() == name ? &root : root.FindDescendant(name);
}

engine::UiImage* Picture(engine::SceneObject& parent, const char* name) {
  engine::UiImage* image = F::Panel(parent, name, engine::Color{1.f, 1.f, 1.f, 1.f});
  // Lets presses through to whatever lies behind the picture, such as the face of a tray item.
  image->raycastTarget = false;
  return image;
}

// A price row: the bar of how much is held, the coin and the number, and the display that drives them.
// The coin sits `pad` in from the left; the price takes the rest of the track, `pad` short of its right.
CurrencySensitiveButtonUI* CostDisplay(engine::SceneObject& parent, engine::SceneObject& punched,
                                       int fontSize = UiStyle::fontSmall + 1, float iconSize = 22.f, float pad = 4.f) {
  // Track, bar and icon all ignore raycasts, so that a press on the price reaches the button it
  // sits on.
  engine::UiImage* track = F::Panel(parent, "CostTrack", UiStyle::track);
  track->raycastTarget = false;
  engine::UiImage* bar = F::Panel(track->sceneObject(), "CostBar", UiStyle::barFilling);
  bar->raycastTarget = false;
  bar->type = engine::ImageType::Filled;
  bar->fillMethod = engine::FillMethod::Horizontal;
  engine::UiImage* icon = Picture(track->sceneObject(), "CostIcon");
  icon->sprite = CurrencyIconArt::For(CurrencyType::Gold);
  F::RectOf(icon->sceneObject()).Place({0.f, 0.5f}, {pad, 0.f}, {iconSize, iconSize});
  engine::Text* text =
      F::Label(track->sceneObject(), "CostText", "", fontSize, UiStyle::priceReady, engine::TextAnchor::MiddleCenter);
  text->SetBold(true);
  // The last two pairs are insets from the left and top and from the right and bottom. With the
  // default sizes the text starts 4 + 22 = 26 in, right after the coin, and ends 4 before the
  // right edge.
  F::RectOf(text->sceneObject()).Stretch({0.f, 0.f}, {1.f, 1.f}, {pad + iconSize, 0.f}, {pad, 0.f});
  auto* cost = track->sceneObject().AddComponent<CurrencySensitiveButtonUI>();
  cost->progressBar = H(bar);
  cost->currencyText = H(text);
  cost->currencyIcon = H(icon);
  // The caller chooses what is punched, because it is larger than this row: the face of a tray
  // item, or the whole upgrade button in the details.
  cost->punchScaleTransform = punched.Handle();
  return cost;
}

DragOutTooltipUI* BuildTooltip(engine::SceneObject& over) {
  engine::SceneObject* object = F::Node(over, TowerPanels::kTooltip);
  // Stays inactive while it is built: DragOutTooltipUI::Awake sets the alpha through canvasGroup
  // and would skip that if the handle were still empty.
  object->SetActive(false);
  engine::UiImage* back = F::Panel(*object, "Back", UiStyle::panelSolid);
  back->raycastTarget = false;
  // Just above the tray, in the middle: where the finger that tapped is.
  F::RectOf(*object).Place({0.5f, 1.f}, {0.f, -12.f}, {280.f, 76.f});
  engine::UiImage* image = Picture(*object, "TooltipPicture");
  F::RectOf(image->sceneObject()).Place({0.f, 0.5f}, {10.f, 0.f}, {60.f, 60.f});
  engine::Text* name =
      F::Label(*object, "TooltipText", "", UiStyle::fontLarge, UiStyle::text, engine::TextAnchor::MiddleLeft);
  name->SetBold(true);
  F::RectOf(name->sceneObject()).Stretch({0.f, 0.f}, {1.f, 1.f}, {82.f, 0.f}, {8.f, 0.f});
  auto* group = object->AddComponent<engine::CanvasGroup>();
  group->interactable = false;
  group->blocksRaycasts = false;  // never in the way of the drag it announces
  auto* tooltip = object->AddComponent<DragOutTooltipUI>();
  tooltip->canvasGroup = H(group);
  tooltip->towerImage = H(image);
  tooltip->towerText = H(name);
  // Activating it does not show it, as Awake sets the alpha to 0; Populate fades it in.
  object->SetActive(true);
  return tooltip;
}

StatsDisplayUI* StatLine(engine::SceneObject& parent, const char* name, float y) {
  engine::SceneObject* line = F::Node(parent, name);
  // Only the top differs between the lines. Inside the width of 244 the header takes 0 to 84, the
  // value 86 to 166 and the gain 168 to 244, so widening one column means moving the others.
  F::Box(*line, 100.f, y, 244.f, 28.f);
  engine::Text* header =
      F::Label(*line, "Header", "", UiStyle::fontSmall, UiStyle::textMuted, engine::TextAnchor::MiddleLeft);
  F::Box(header->sceneObject(), 0.f, 0.f, 84.f, 28.f);
  engine::Text* value =
      F::Label(*line, "Value", "", UiStyle::fontSmall + 1, UiStyle::text, engine::TextAnchor::MiddleLeft);
  value->SetBold(true);
  F::Box(value->sceneObject(), 86.f, 0.f, 80.f, 28.f);
  engine::Text* gain =
      F::Label(*line, "Gain", "", UiStyle::fontSmall, UiStyle::success, engine::TextAnchor::MiddleLeft);
  F::Box(gain->sceneObject(), 168.f, 0.f, 76.f, 28.f);
  auto* stat = line->AddComponent<StatsDisplayUI>();
  stat->headerText = H(header);
  stat->valueText = H(value);
  stat->upgradeText = H(gain);
  return stat;
}

SellTowerUI* BuildSellDialog(engine::SceneObject& layer) {
  engine::SceneObject* root = F::Node(layer, TowerPanels::kSellDialog);
  // Left inactive on return; TowerUpgradePanelUI::SellTower switches it on just before filling it.
  root->SetActive(false);
  engine::UiImage* dim = F::Panel(*root, "Fallback", UiStyle::dimmer);
  engine::Button* fallback = dim->sceneObject().AddComponent<engine::Button>();
  // The dimmer is a button so that it can be tapped, but with equal colours it does not flash when
  // pressed.
  fallback->pressedColor = fallback->normalColor;
  engine::SceneObject& window = F::Panel(*root, "Window", UiStyle::panelSolid)->sceneObject();
  F::RectOf(window).Place({0.5f, 0.5f}, {0.f, 0.f}, {440.f, 320.f});
  engine::UiImage* edge = F::Panel(window, "Edge", UiStyle::panelEdge);
  F::TopStrip(edge->sceneObject(), 0.f, 4.f);
  engine::Text* title = F::Label(window, "Title", "Sell this tower?", UiStyle::fontLarge, UiStyle::gold);
  title->SetBold(true);
  // The title spans 60 to 380 of the window's 440, ending where the close button begins. The
  // negative bottom inset is measured from the top edge, so the title runs from 18 to 58 below it.
  F::RectOf(title->sceneObject()).Stretch({0.f, 0.f}, {1.f, 0.f}, {60.f, 18.f}, {60.f, -58.f});  // clear of the X
  engine::Button* close = F::MakeButton(window, "CloseButton", "X", UiStyle::tabFace);
  F::Box(close->sceneObject(), 380.f, 10.f, 50.f, 50.f);
  engine::UiImage* icon = Picture(window, "TowerIcon");
  F::RectOf(icon->sceneObject()).Place({0.5f, 0.f}, {-70.f, 70.f}, {88.f, 88.f});
  engine::Text* caption = F::Label(window, "SaleCaption", "You get", UiStyle::fontSmall, UiStyle::textMuted,
                                   engine::TextAnchor::MiddleLeft);
  F::Box(caption->sceneObject(), 236.f, 82.f, 180.f, 28.f);
  engine::Text* price =
      F::Label(window, "SalePrice", "", UiStyle::fontTitle, UiStyle::gold, engine::TextAnchor::MiddleLeft);
  price->SetBold(true);
  F::Box(price->sceneObject(), 236.f, 110.f, 190.f, 40.f);
  engine::Button* cancel = F::MakeButton(window, TowerPanels::kSellCancel, "Keep", UiStyle::tabFace);
  // The two buttons span 24 to 208 and 232 to 416, which leaves 24 at both sides and between them.
  // They end at 232 + 64 = 296, again 24 above the window's bottom at 320.
  F::Box(cancel->sceneObject(), 24.f, 232.f, 184.f, 64.f);
  engine::Button* sell = F::MakeButton(window, TowerPanels::kSellConfirm, "Sell", UiStyle::dangerFace);
  F::Box(sell->sceneObject(), 232.f, 232.f, 184.f, 64.f);
  // Added after the children because its handles point at them.
  auto* dialog = root->AddComponent<SellTowerUI>();
  dialog->fallback = H(fallback);
  dialog->closeButton = H(close);
  dialog->cancelButton = H(cancel);
  dialog->sellButton = H(sell);
  dialog->towerIcon = H(icon);
  dialog->salePrice = H(price);
  return dialog;
}

}  // namespace

TowerTrayItemUI* TowerPanels::MakeTrayItem(engine::SceneObject& container) {
  engine::SceneObject* item = container.scene().CreateObject("TrayItem", &container);
  // Inactive until the picture and the price handles are set, then switched on before it is
  // returned.
  item->SetActive(false);
  // The width is what counts here: the tray's layout group controls the height of its children, so
  // 180 is only a starting value.
  item->AddComponent<engine::RectTransform>()->Place({0.f, 0.f}, {0.f, 0.f}, {kItemWidth, 180.f});
  engine::UiImage* face = F::RaisedFace(*item, UiStyle::tabFace, UiStyle::buttonLip);
  engine::UiImage* picture = Picture(face->sceneObject(), "TrayPicture");
  F::RectOf(picture->sceneObject()).Place({0.5f, 0.f}, {0.f, 10.f}, {84.f, 84.f});
  // With the pivot at the top middle, the picture hangs from 10 below the top of the face down to
  // 94.
  F::RectOf(picture->sceneObject()).pivot = {0.5f, 0.f};
  engine::SceneObject* costRow = F::Node(face->sceneObject(), "CostRow");
  // Sits along the bottom of the face, from 42 to 10 above its lower edge, so the row is 32 high.
  F::RectOf(*costRow).Stretch({0.f, 1.f}, {1.f, 1.f}, {6.f, -42.f}, {6.f, 10.f});
  // The card is as wide as its longest price ("999.99 AW") in a slightly smaller type, so none is cut.
  CurrencySensitiveButtonUI* cost =
      CostDisplay(*costRow, *picture->sceneObject().parent(), UiStyle::fontSmall, 20.f, 3.f);
  auto* ui = item->AddComponent<TowerTrayItemUI>();
  ui->heroImage = H(picture);
  ui->currencyButton = H(cost);
  item->SetActive(true);
  return ui;
}

void TowerPanels::BuildTowerTray(engine::SceneObject& parent) {
  // Done before BuildItems at the end, so that the sprites are there when the items are made.
  // Without a game config this step is skipped.
  if (const GameConfigTemplate* config = GameMain::GameConfig()) TraySprites::MakeFor(*config);
  engine::SceneObject* root = CanvasRoot(parent);

  engine::SceneObject* tray = F::Node(parent, kTray);
  tray->SetActive(false);
  tray->AddComponent<engine::UiImage>()->color = engine::Color{0.f, 0.f, 0.f, 0.f};  // takes presses between items
  tray->AddComponent<engine::RectMask>();
  engine::SceneObject* content = parent.scene().CreateObject(kTrayContent, tray);
  auto* contentRect = content->AddComponent<engine::RectTransform>();
  // Pinned to the tray's left edge over its full height, with no width of its own. The layout
  // group's fitWidth then widens it to hold the items, which gives the scroll rect something to
  // scroll.
  contentRect->anchorMin = {0.f, 0.f};
  contentRect->anchorMax = {0.f, 1.f};
  contentRect->pivot = {0.f, 0.f};
  contentRect->sizeDelta = {0.f, 0.f};
  auto* layout = content->AddComponent<engine::HorizontalLayoutGroup>();
  layout->padding = {UiStyle::gap, UiStyle::gap, UiStyle::gap, UiStyle::gap};
  layout->spacing = UiStyle::gap;
  layout->controlChildHeight = true;
  layout->fitWidth = true;
  auto* scroll = tray->AddComponent<engine::ScrollRect>();
  scroll->content = H(contentRect);
  scroll->horizontal = true;
  // The items form a single row, so dragging up or down must not move the content.
  scroll->vertical = false;

  auto* ui = tray->AddComponent<TowerTrayUI>();
  ui->ScrollRect = H(scroll);
  ui->container = H(contentRect);
  // The template is a function, not an object to copy: each call builds a new item under the
  // container it is given.
  ui->heroPanelItemTemplate = [](engine::SceneObject& box) { return MakeTrayItem(box); };
  // Without a battlefield the tray is still built, but its play area and tooltip handles stay
  // empty.
  if (engine::SceneObject* field = FindIn(*root, InterfaceScene::kBattlefield)) {
    ui->RectPlayArea = H(field->GetComponent<engine::RectTransform>());
    ui->dragTooltip = H(BuildTooltip(*field));
  }
  tray->SetActive(true);
  // Comes last because the items go into `container` and are made by the function set above.
  ui->BuildItems();
}

void TowerPanels::BuildTowerDetails(engine::SceneObject& parent) {
  engine::SceneObject* root = CanvasRoot(parent);
  engine::SceneObject* details = F::Node(parent, kDetails);
  // Must stay inactive until the last line: TowerUpgradePanelUI subscribes to its buttons in its
  // first OnEnable and not again, so a button handle set later would leave that button without
  // effect.
  details->SetActive(false);

  engine::UiImage* picture = Picture(*details, "TowerPicture");
  // The panel has three columns: picture and level up to x = 98, description and stats from 100 to
  // 344, and buttons from 350 to 512. The name may run on to 400, since the upgrade button starts
  // below it and the close button only at 456.
  F::Box(picture->sceneObject(), 10.f, 10.f, 80.f, 80.f);
  // Under the picture, clear of the stats: a long level ("Level 5,000") wraps to a second line
  // there rather than being cut.
  engine::Text* level =
      F::Label(*details, "LevelText", "", UiStyle::fontSmall + 1, UiStyle::gold, engine::TextAnchor::UpperCenter);
  level->SetBold(true);
  level->SetOverflow(engine::TextOverflow::Wrap);
  F::Box(level->sceneObject(), 2.f, 96.f, 96.f, 48.f);
  engine::Text* name =
      F::Label(*details, "TowerName", "", UiStyle::fontLarge, UiStyle::text, engine::TextAnchor::MiddleLeft);
  name->SetBold(true);
  F::Box(name->sceneObject(), 100.f, 6.f, 300.f, 32.f);
  // Up to three lines left of the buttons; the stats under it.
  engine::Text* description =
      F::Label(*details, "TowerDescription", "", UiStyle::fontSmall, UiStyle::textMuted, engine::TextAnchor::UpperLeft);
  description->SetOverflow(engine::TextOverflow::Wrap);
  F::Box(description->sceneObject(), 100.f, 38.f, 244.f, 66.f);
  // Each line is 28 high, so the tops go up by 28 and the last line ends at 190. The description
  // ends at 38 + 66 = 104, just above the first.
  StatsDisplayUI* damage = StatLine(*details, "DamageStat", 106.f);
  StatsDisplayUI* speed = StatLine(*details, "SpeedStat", 134.f);
  StatsDisplayUI* dps = StatLine(*details, "DpsStat", 162.f);

  engine::Button* close = F::MakeButton(*details, kCloseButton, "X", UiStyle::tabFace);
  F::Box(close->sceneObject(), 456.f, 4.f, 56.f, 52.f);

  engine::SceneObject* upgradeObject = F::Node(*details, kUpgradeButton);
  F::Box(*upgradeObject, 350.f, 62.f, 162.f, 72.f);
  auto* upgrade = F::AddPressable<RepeatingButtonUI>(*upgradeObject, UiStyle::confirmFace);
  // The face is looked up by name and used unchecked, so AddPressable has to run first and the
  // child has to keep the name "Face".
  engine::SceneObject& face = *upgradeObject->FindChild("Face");
  engine::Text* caption = F::Label(face, "Label", "Upgrade", UiStyle::fontBody);
  caption->SetBold(true);
  F::TopStrip(caption->sceneObject(), 3.f, 28.f);  // clear of the cost row under it
  engine::SceneObject* costRow = F::Node(face, "CostRow");
  // Measured up from the lower edge of the face: from 34 to 6 above it, a row 28 high.
  F::RectOf(*costRow).Stretch({0.f, 1.f}, {1.f, 1.f}, {8.f, -34.f}, {8.f, 6.f});
  CurrencySensitiveButtonUI* cost = CostDisplay(*costRow, *upgradeObject);

  engine::Button* multiBuyButton = F::MakeButton(*details, kMultiBuyButton, "x1", UiStyle::tabFace);
  // Shares the row under the upgrade button with the sell button: 350 to 428 and 434 to 512, with
  // a gap of 6 and the same outer edges as the 162 wide button above.
  F::Box(multiBuyButton->sceneObject(), 350.f, 140.f, 78.f, 52.f);
  auto* multiBuy = multiBuyButton->sceneObject().AddComponent<MultiBuyUI>();
  multiBuy->button = H(multiBuyButton);
  // Relies on MakeButton naming its text child "Label".
  multiBuy->label = H(multiBuyButton->sceneObject().FindChild("Label")->GetComponent<engine::Text>());
  multiBuy->Refresh();

  engine::Button* sell = F::MakeButton(*details, kSellButton, "Sell", UiStyle::dangerFace);
  F::Box(sell->sceneObject(), 434.f, 140.f, 78.f, 52.f);

  engine::SceneObject* layer = FindIn(*root, InterfaceScene::kDialogLayer);
  // With no dialog layer the sale dialogs go straight on the canvas root, so the panel still gets
  // both of them.
  if (!layer) layer = root;
  SellTowerUI* sellDialog = BuildSellDialog(*layer);
  PopupDialogUI* sellError = F::MakeMessageDialog(*layer, kSellError, "Cannot sell", "Your last tower cannot be sold.");

  auto* panel = details->AddComponent<TowerUpgradePanelUI>();
  panel->currencyUpgradeButton = H(cost);
  panel->UpgradeButton = H(upgrade);
  panel->towerNameText = H(name);
  panel->descriptionText = H(description);
  panel->levelText = H(level);
  panel->towerImage = H(picture);
  panel->damageStat = H(damage);
  panel->speedStat = H(speed);
  panel->dpsStat = H(dps);
  panel->sellButton = H(sell);
  panel->sellError = H(sellError);
  panel->sellTowerDialog = H(sellDialog);

  auto* game = details->AddComponent<GamePanelUI>();
  // This is the canvas group of the surrounding panel, not of the details object made here, so
  // `parent` has to carry one.
  game->upgradePanel = H(parent.GetComponent<engine::CanvasGroup>());
  // The build panel is optional here; if it is not found, the handle stays empty.
  if (engine::SceneObject* build = FindIn(*root, InterfaceScene::kBuildPanel)) {
    game->buildPanel = H(build->GetComponent<engine::CanvasGroup>());
  }
  game->closeUpgradePanelButton = H(close);
  game->upgradePanelUI = H(panel);
  // Everything is wired by now, so the first OnEnable finds its buttons.
  details->SetActive(true);
}

}  // namespace bastivor
