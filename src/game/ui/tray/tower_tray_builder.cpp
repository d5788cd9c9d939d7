/*
 * Assembles the scroll view, its content strip, the tooltip and the notice, and wires them into
 * one TowerTrayUI. Build makes the pictures first, sets the tray's handles and item factory while
 * the tray is inactive, then activates it and has it make its items. Each item comes from
 * MakeTrayItem, which only lays out a card and sets its handles; the tray gives it a type
 * afterwards.
 */
#include "game/ui/tray/tower_tray_builder.h"

#include "engine/scene/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/core/game_main.h"
#include "game/ui/tray/drag_out_tooltip_ui.h"
#include "game/ui/tray/tower_info_card_builder.h"
#include "game/ui/tray/tower_info_card_ui.h"
#include "game/ui/tray/tower_tray_item_ui.h"
#include "game/ui/tray/tower_tray_ui.h"
#include "game/ui/tray/tray_sprites.h"
#include "game/ui/widgets/currency_sensitive_button_ui.h"
#include "game/ui/widgets/panel_widgets.h"
#include "game/ui/widgets/ui_factory.h"
#include "game/ui/widgets/ui_style.h"

namespace bastivor {

namespace {

using F = UiFactory;

// Deduces the handle's type from the pointer, so the wiring below need not name it.
template <typename T>
engine::BehaviourHandle<T> H(T* behaviour) {
  return engine::BehaviourHandle<T>(behaviour);
}

DragOutTooltipUI* BuildTooltip(engine::SceneObject& over) {
  engine::SceneObject* object = F::Node(over, TowerTrayBuilder::kTooltip);
  // Inactive until its handles are set, so DragOutTooltipUI is not active with empty ones.
  object->SetActive(false);
  engine::UiImage* back = F::Panel(*object, "Back", UiStyle::panelSolid);
  back->raycastTarget = false;
  // Just above the tray, in the middle: where the finger that tapped is.
  // As wide as the longest name ("Longbow Keep") at full size; a longer one is drawn smaller.
  F::RectOf(*object).Place({0.5f, 1.f}, {0.f, -12.f}, {320.f, 76.f});
  engine::UiImage* image = PanelWidgets::MakePicture(*object, "TooltipPicture");
  F::RectOf(image->sceneObject()).Place({0.f, 0.5f}, {10.f, 0.f}, {60.f, 60.f});
  engine::Text* name = F::Shrinking(
      F::Label(*object, "TooltipText", "", UiStyle::fontLarge, UiStyle::text, engine::TextAnchor::MiddleLeft));
  name->SetBold(true);
  // The left inset of 82 keeps the name clear of the 60 wide picture placed at 10; the right one
  // leaves 8 at the edge.
  F::RectOf(name->sceneObject()).Stretch({0.f, 0.f}, {1.f, 1.f}, {82.f, 0.f}, {8.f, 0.f});
  auto* group = object->AddComponent<engine::CanvasGroup>();
  group->interactable = false;
  group->blocksRaycasts = false;  // never in the way of the drag it announces
  auto* tooltip = object->AddComponent<DragOutTooltipUI>();
  tooltip->canvasGroup = H(group);
  tooltip->towerImage = H(image);
  tooltip->towerText = H(name);
  object->SetActive(true);
  return tooltip;
}

}  // namespace

TowerTrayItemUI* TowerTrayBuilder::MakeTrayItem(engine::SceneObject& container) {
  engine::SceneObject* item = container.scene().CreateObject("TrayItem", &container);
  // Stays inactive until both handles are set; Populate needs them for the picture and the price.
  item->SetActive(false);
  item->AddComponent<engine::RectTransform>()->Place({0.f, 0.f}, {0.f, 0.f}, {kItemWidth, 180.f});
  engine::UiImage* face = F::RaisedFace(*item, UiStyle::cardFace, UiStyle::buttonLip);
  engine::UiImage* picture = PanelWidgets::MakePicture(face->sceneObject(), "TrayPicture");
  F::RectOf(picture->sceneObject()).Place({0.5f, 0.f}, {0.f, 8.f}, {76.f, 76.f});
  F::RectOf(picture->sceneObject()).pivot = {0.5f, 0.f};
  engine::SceneObject* costRow = F::Node(face->sceneObject(), "CostRow");
  // Pinned to the bottom edge: from 42 above it to 10 above it, a row 32 high with 6 free at each
  // side.
  F::RectOf(*costRow).Stretch({0.f, 1.f}, {1.f, 1.f}, {6.f, -42.f}, {6.f, 10.f});
  // The card is as wide as its longest price ("999.99 AW") in a slightly smaller type, so none is cut.
  CurrencySensitiveButtonUI* cost =
      PanelWidgets::MakeCostDisplay(*costRow, *picture->sceneObject().parent(), UiStyle::fontSmall, 20.f, 3.f);
  PanelWidgets::GreyWhenUnpayable(*cost, *item);  // a touch on an unpayable card says nothing else
  auto* ui = item->AddComponent<TowerTrayItemUI>();
  ui->heroImage = H(picture);
  ui->currencyButton = H(cost);
  item->SetActive(true);
  return ui;
}

void TowerTrayBuilder::Build(engine::SceneObject& parent, engine::SceneObject& battlefield,
                             engine::SceneObject& dialogLayer) {
  // Must come before BuildItems: TowerTrayItemUI::Populate looks its picture up once, and one
  // missing then is not looked up again. Without a configuration no pictures are made, and
  // BuildItems makes no items either.
  if (const GameConfigTemplate* config = GameMain::GameConfig()) TraySprites::MakeFor(*config);

  engine::SceneObject* tray = F::Node(parent, kTray);
  tray->SetActive(false);
  tray->AddComponent<engine::UiImage>()->color = engine::Color{0.f, 0.f, 0.f, 0.f};  // takes presses between items
  tray->AddComponent<engine::RectMask>();
  engine::SceneObject* content = parent.scene().CreateObject(kTrayContent, tray);
  auto* contentRect = content->AddComponent<engine::RectTransform>();
  // Pinned to the left edge and as high as the tray; the width is left to the layout group, so the
  // strip can grow wider than the tray and scroll.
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
  scroll->vertical = false;

  auto* ui = tray->AddComponent<TowerTrayUI>();
  ui->ScrollRect = H(scroll);
  ui->container = H(contentRect);
  ui->heroPanelItemTemplate = [](engine::SceneObject& box) { return MakeTrayItem(box); };
  ui->RectPlayArea = H(battlefield.GetComponent<engine::RectTransform>());
  ui->dragTooltip = H(BuildTooltip(battlefield));
  ui->infoCard = H(TowerInfoCardBuilder::Build(dialogLayer));
  // A child of the panel rather than of the tray, so it neither scrolls nor is clipped by the
  // mask; TowerTrayUI::Update switches it on and off.
  engine::Text* notice = F::Label(parent, "AllTowersPlaced",
                                  "Every tower type is on the field.\nTap a tower to upgrade it,\nor buy research.",
                                  UiStyle::fontBody, UiStyle::textMuted);
  notice->SetOverflow(engine::TextOverflow::Wrap);
  F::RectOf(notice->sceneObject()).Stretch(UiStyle::gap * 2.f);
  notice->sceneObject().SetActive(false);
  ui->allPlacedNotice = notice->sceneObject().Handle();
  tray->SetActive(true);
  // Called here so the items exist when Build returns; whichever of this and Start comes second
  // finds the work done and returns.
  ui->BuildItems();
}

}  // namespace bastivor
