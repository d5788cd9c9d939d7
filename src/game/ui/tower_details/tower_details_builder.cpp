/*
 * Builds the tower details panel, its sell confirmation and its "cannot sell" message in code,
 * then connects the parts through handles. Build creates the widgets first, adds the components
 * that drive them and fills their fields, and activates the panel last. That order matters because
 * the components subscribe to their buttons when first enabled. The layout uses fixed pixel
 * positions, with y growing downwards, so the column constants and the boxes have to be changed
 * together.
 */
#include "game/ui/tower_details/tower_details_builder.h"

#include "engine/ui/canvas_group.h"
#include "game/ui/tower_details/game_panel_ui.h"
#include "game/ui/tower_details/sell_tower_ui.h"
#include "game/ui/tower_details/stats_display_ui.h"
#include "game/ui/tower_details/tower_upgrade_panel_ui.h"
#include "game/ui/widgets/close_on_escape_ui.h"
#include "game/ui/widgets/currency_sensitive_button_ui.h"
#include "game/ui/widgets/multi_buy_ui.h"
#include "game/ui/widgets/panel_widgets.h"
#include "game/ui/widgets/popup_dialog_ui.h"
#include "game/ui/widgets/repeating_button_ui.h"
#include "game/ui/widgets/ui_factory.h"
#include "game/ui/widgets/ui_style.h"

namespace bastivor {

namespace {

using F = UiFactory;

// The left column is as wide as the longest level ("Level 99,999") at the smallest size; the stats
// share the middle column in three, each wide enough for "999.99 AW".
constexpr float kLeftWidth = 104.f;
// The columns follow one another with 2 pixels between: the left one ends at 104, the middle one
// runs from 106 to 372, and the buttons from 374 to 512.
constexpr float kMiddleX = kLeftWidth + 2.f;
constexpr float kMiddleWidth = 266.f;
constexpr float kButtonsX = 374.f;
constexpr float kButtonsWidth = 138.f;

// Lets the type be deduced, so the assignments below need not spell out each handle's type.
template <typename T>
engine::BehaviourHandle<T> H(T* behaviour) {
  return engine::BehaviourHandle<T>(behaviour);
}

// One stat as a column: its header over the value now over the gain the next level brings.
StatsDisplayUI* StatColumn(engine::SceneObject& parent, const char* name, float x, float y, float width) {
  engine::SceneObject* column = F::Node(parent, name);
  // The three labels, 18 high each and placed at 0, 18 and 36, fill the 54 exactly.
  F::Box(*column, x, y, width, 54.f);
  engine::Text* header =
      F::Label(*column, "Header", "", UiStyle::fontTiny - 1, UiStyle::textMuted, engine::TextAnchor::MiddleLeft);
  F::Box(header->sceneObject(), 0.f, 0.f, width, 18.f);
  engine::Text* value =
      F::Label(*column, "Value", "", UiStyle::fontTiny - 1, UiStyle::text, engine::TextAnchor::MiddleLeft);
  value->SetBold(true);
  F::Box(value->sceneObject(), 0.f, 18.f, width, 18.f);
  engine::Text* gain =
      F::Label(*column, "Gain", "", UiStyle::fontTiny - 1, UiStyle::success, engine::TextAnchor::MiddleLeft);
  F::Box(gain->sceneObject(), 0.f, 36.f, width, 18.f);
  auto* stat = column->AddComponent<StatsDisplayUI>();
  stat->headerText = H(header);
  stat->valueText = H(value);
  stat->upgradeText = H(gain);
  return stat;
}

SellTowerUI* BuildSellDialog(engine::SceneObject& layer) {
  engine::SceneObject* root = F::Node(layer, TowerDetailsBuilder::kSellDialog);
  // Kept inactive while it is built and afterwards. SellTowerUI subscribes to its buttons only on
  // its first enable, so the handles must be set before the dialog is ever shown.
  root->SetActive(false);
  engine::UiImage* dim = F::Panel(*root, "Fallback", UiStyle::dimmer);
  engine::Button* fallback = dim->sceneObject().AddComponent<engine::Button>();
  // The whole dimmed background is a button that closes the dialog; equal colours keep it from
  // flashing when pressed.
  fallback->pressedColor = fallback->normalColor;
  engine::SceneObject& window = F::Panel(*root, "Window", UiStyle::panelSolid)->sceneObject();
  F::RectOf(window).Place({0.5f, 0.5f}, {0.f, 0.f}, {440.f, 320.f});
  engine::UiImage* edge = F::Panel(window, "Edge", UiStyle::panelEdge);
  F::TopStrip(edge->sceneObject(), 0.f, 4.f);
  engine::Text* title = F::Label(window, "Title", "Sell this tower?", UiStyle::fontLarge, UiStyle::gold);
  title->SetBold(true);
  // The second pair is measured inwards from the far anchor, which is also the top edge here, so
  // -58 puts the bottom 58 below it: the title runs from 18 to 58, with 60 free on each side.
  F::RectOf(title->sceneObject()).Stretch({0.f, 0.f}, {1.f, 0.f}, {60.f, 18.f}, {60.f, -58.f});  // clear of the X
  engine::Button* close = F::MakeButton(window, "CloseButton", "X", UiStyle::tabFace);
  F::Box(close->sceneObject(), 380.f, 10.f, 50.f, 50.f);
  engine::UiImage* icon = PanelWidgets::MakePicture(window, "TowerIcon");
  F::RectOf(icon->sceneObject()).Place({0.5f, 0.f}, {-70.f, 70.f}, {88.f, 88.f});
  engine::Text* caption = F::Label(window, "SaleCaption", "You get", UiStyle::fontSmall, UiStyle::textMuted,
                                   engine::TextAnchor::MiddleLeft);
  F::Box(caption->sceneObject(), 236.f, 82.f, 180.f, 28.f);
  // A price can grow very long, so the text shrinks to stay in its 190 pixels.
  engine::Text* price = F::Shrinking(
      F::Label(window, "SalePrice", "", UiStyle::fontTitle, UiStyle::gold, engine::TextAnchor::MiddleLeft));
  price->SetBold(true);
  F::Box(price->sceneObject(), 236.f, 110.f, 190.f, 40.f);
  engine::Button* cancel = F::MakeButton(window, TowerDetailsBuilder::kSellCancel, "Keep", UiStyle::tabFace);
  // The two buttons share the 440 wide window evenly: 24 of margin, 184 for Keep, a gap of 24, 184
  // for Sell and 24 of margin.
  F::Box(cancel->sceneObject(), 24.f, 232.f, 184.f, 64.f);
  engine::Button* sell = F::MakeButton(window, TowerDetailsBuilder::kSellConfirm, "Sell", UiStyle::dangerFace);
  F::Box(sell->sceneObject(), 232.f, 232.f, 184.f, 64.f);
  auto* dialog = root->AddComponent<SellTowerUI>();
  dialog->fallback = H(fallback);
  dialog->closeButton = H(close);
  dialog->cancelButton = H(cancel);
  dialog->sellButton = H(sell);
  dialog->towerIcon = H(icon);
  dialog->salePrice = H(price);
  CloseOnEscapeUI::Mark(*root, close);
  return dialog;
}

}  // namespace

void TowerDetailsBuilder::Build(engine::SceneObject& parent, engine::SceneObject& buildPanel,
                                engine::SceneObject& dialogLayer) {
  engine::SceneObject* details = F::Node(parent, kDetails);
  // Inactive until everything is wired, so that no component is enabled with empty handles.
  details->SetActive(false);

  // Three columns in the panel's 152 pixels: the picture over the level; the name, the whole
  // description and the three stats side by side; the close, upgrade, buy-quantity and sell buttons.
  engine::UiImage* picture = PanelWidgets::MakePicture(*details, "TowerPicture");
  // Centres the picture in the left column: (104 - 66) / 2 leaves 19 pixels on each side.
  F::Box(picture->sceneObject(), (kLeftWidth - 66.f) / 2.f, 6.f, 66.f, 66.f);
  // One line under the picture at every level: a long one is drawn a little smaller.
  engine::Text* level = F::Shrinking(
      F::Label(*details, "LevelText", "", UiStyle::fontTiny + 1, UiStyle::gold, engine::TextAnchor::UpperCenter));
  level->SetBold(true);
  F::Box(level->sceneObject(), 0.f, 78.f, kLeftWidth, 24.f);
  engine::Text* name = F::Shrinking(
      F::Label(*details, "TowerName", "", UiStyle::fontBody, UiStyle::text, engine::TextAnchor::MiddleLeft));
  name->SetBold(true);
  F::Box(name->sceneObject(), kMiddleX, 1.f, kMiddleWidth, 26.f);
  engine::Text* description = F::Label(*details, "TowerDescription", "", UiStyle::fontTiny - 1, UiStyle::textMuted,
                                       engine::TextAnchor::UpperLeft);
  description->SetOverflow(engine::TextOverflow::Wrap);
  // Ends at 97, exactly where the stat columns start; a taller description would run into them.
  F::Box(description->sceneObject(), kMiddleX, 27.f, kMiddleWidth, 70.f);
  // Speed is a short figure; damage and DPS take the room for their longest ("+999.99e132").
  const float speedWidth = kMiddleWidth / 3.f - 16.f;
  // With a middle column of 266, speed gets about 72.7 and the other two about 96.7 each, so the
  // three together always fill the column.
  const float statWidth = (kMiddleWidth - speedWidth) / 2.f;
  // The columns start at about 106, 202.7 and 275.3, and end at 97 + 54 = 151, just inside the
  // panel's height.
  StatsDisplayUI* damage = StatColumn(*details, "DamageStat", kMiddleX, 97.f, statWidth);
  StatsDisplayUI* speed = StatColumn(*details, "SpeedStat", kMiddleX + statWidth, 97.f, speedWidth);
  StatsDisplayUI* dps = StatColumn(*details, "DpsStat", kMiddleX + statWidth + speedWidth, 97.f, statWidth);

  engine::Button* close = F::MakeButton(*details, kCloseButton, "X", UiStyle::tabFace);
  // Its right edge is 460 + 52 = 512, in line with the buttons below it.
  F::Box(close->sceneObject(), 460.f, 2.f, 52.f, 40.f);

  engine::SceneObject* upgradeObject = F::Node(*details, kUpgradeButton);
  F::Box(*upgradeObject, kButtonsX, 44.f, kButtonsWidth, 56.f);
  auto* upgrade = F::AddPressable<RepeatingButtonUI>(*upgradeObject, UiStyle::confirmFace);
  // Dereferenced without a check: this relies on AddPressable having made a child with exactly
  // this name. The caption and cost go on that child, not on the button's own object.
  engine::SceneObject& face = *upgradeObject->FindChild("Face");
  engine::Text* caption = F::Label(face, "Label", "Upgrade", UiStyle::fontSmall);
  caption->SetBold(true);
  F::TopStrip(caption->sceneObject(), 1.f, 21.f);  // clear of the cost row under it
  engine::SceneObject* costRow = F::Node(face, "CostRow");
  // Both vertical anchors are on the bottom edge, so the row is a strip from 28 to 3 pixels above
  // it, 25 high whatever the height of the face.
  F::RectOf(*costRow).Stretch({0.f, 1.f}, {1.f, 1.f}, {8.f, -28.f}, {8.f, 3.f});
  CurrencySensitiveButtonUI* cost = PanelWidgets::MakeCostDisplay(*costRow, *upgradeObject);
  PanelWidgets::GreyWhenUnpayable(*cost, *upgradeObject);

  engine::Button* multiBuyButton = F::MakeButton(*details, kMultiBuyButton, "x1", UiStyle::tabFace);
  // Two buttons and a gap of 6 share the 138 pixels: 66 each, so the sell button starts at 446 and
  // ends at 512.
  const float halfButton = (kButtonsWidth - 6.f) / 2.f;
  F::Box(multiBuyButton->sceneObject(), kButtonsX, 106.f, halfButton, 44.f);
  auto* multiBuy = multiBuyButton->sceneObject().AddComponent<MultiBuyUI>();
  multiBuy->button = H(multiBuyButton);
  // The label is found by name, so it depends on MakeButton calling its text child "Label".
  multiBuy->label = H(multiBuyButton->sceneObject().FindChild("Label")->GetComponent<engine::Text>());
  // Comes after the two handles are assigned; any earlier and there would be no button or label to
  // work on.
  multiBuy->Refresh();

  engine::Button* sell = F::MakeButton(*details, kSellButton, "Sell", UiStyle::dangerFace);
  F::Box(sell->sceneObject(), kButtonsX + halfButton + 6.f, 106.f, halfButton, 44.f);

  // Both dialogs are placed under the dialog layer instead of the details, so the panel can reach
  // them only through the handles set below.
  SellTowerUI* sellDialog = BuildSellDialog(dialogLayer);
  PopupDialogUI* sellError =
      F::MakeMessageDialog(dialogLayer, kSellError, "Cannot sell", "Your last tower cannot be sold.");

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
  // The group faded is the parent's, not one on the details object. The details object itself
  // stays active while faded out, so GamePanelUI is not disabled by its own hiding.
  game->upgradePanel = H(parent.GetComponent<engine::CanvasGroup>());
  game->buildPanel = H(buildPanel.GetComponent<engine::CanvasGroup>());
  game->closeUpgradePanelButton = H(close);
  game->upgradePanelUI = H(panel);
  // Has to stay last. The first enable subscribes the close button and hides this panel behind the
  // build panel, and it does so only once; with the handles still empty, neither would happen
  // later.
  details->SetActive(true);
}

}  // namespace bastivor
