/*
 * Builds the shop tab's panel and wires its behaviours. BuildShopPanel makes the dialogs, the
 * placeholder and an empty scroll list, then hands ShopUI two callbacks that add the gold bonus
 * offer and the time warp block when the shop first opens. BuildTimeWarps runs inside the second
 * callback, so it reads the configuration and the best rate at that moment. Positions run
 * downwards from the top edge, and in a strip tied to the top the lower edge is given as a
 * negative inset.
 */
#include "game/ui/shop/shop_panel_builder.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/layout_group.h"
#include "game/core/game_main.h"
#include "game/ui/shop/gold_bonus_builder.h"
#include "game/ui/shop/gold_bonus_shop_ui.h"
#include "game/ui/shop/shop_ui.h"
#include "game/ui/shop/time_warp_container_ui.h"
#include "game/ui/shop/time_warp_ui.h"
#include "game/ui/widgets/currency_icon_art.h"
#include "game/ui/widgets/currency_sensitive_button_ui.h"
#include "game/ui/widgets/panel_widgets.h"
#include "game/ui/widgets/popup_dialog_ui.h"
#include "game/ui/widgets/ui_factory.h"

namespace bastivor {
namespace {

using F = UiFactory;

constexpr float kListTop = 84.f;  // under the panel's title and rule
constexpr float kHeaderHeight = 64.f;
constexpr float kRowHeight = 84.f;
constexpr float kRowGap = 8.f;
constexpr float kLockedHeight = 60.f;  // the two lines saying what opens the time warps

// Builds one row and hands its label, button and price widget to TimeWarpUI. With rows of 84 and
// gaps of 8, index 0 starts at 64, just below the heading, and index 1 at 64 + 92 = 156, ending at
// 240.
void TimeWarpRow(engine::SceneObject& rows, const TimeWarpTemplate& warp, std::size_t index) {
  engine::SceneObject& row = F::Panel(rows, "TimeWarp" + std::to_string(index), UiStyle::panelSolid)->sceneObject();
  const float top = kHeaderHeight + static_cast<float>(index) * (kRowHeight + kRowGap);
  F::RectOf(row).Stretch({0.f, 0.f}, {1.f, 0.f}, {12.f, top}, {12.f, -(top + kRowHeight)});
  engine::Text* name = F::Shrinking(
      F::Label(row, "NameText", warp.name, UiStyle::fontLarge, UiStyle::text, engine::TextAnchor::MiddleLeft));
  name->SetBold(true);
  F::RectOf(name->sceneObject()).Place({0.f, 0.5f}, {14.f, 0.f}, {140.f, 40.f});
  // Two lines, "+999.99 AW" over "Gold" at the longest, drawn smaller then.
  engine::Text* gold =
      F::Shrinking(F::Label(row, "GoldText", "", UiStyle::fontBody, UiStyle::gold, engine::TextAnchor::MiddleCenter));
  gold->SetBold(true);
  // The insets keep the amount clear of its neighbours: the name ends at 14 + 140 = 154 on the
  // left, and the button with its margin takes 150 + 12 = 162 on the right.
  F::RectOf(gold->sceneObject()).Stretch({0.f, 0.f}, {1.f, 1.f}, {160.f, 6.f}, {170.f, 6.f});

  engine::SceneObject* buy = F::Node(row, "BuyButton");
  F::RectOf(*buy).Place({1.f, 0.5f}, {-12.f, 0.f}, {150.f, 60.f});
  PanelWidgets::PriceButton price = PanelWidgets::MakePriceButton(*buy, UiStyle::buttonFace);

  auto* ui = row.AddComponent<TimeWarpUI>();
  // These fields must be set before the row is first enabled: TimeWarpUI subscribes to the button
  // and passes the cost to the price widget once, in its first OnEnable.
  ui->timeSpanInSeconds = warp.timeSpanInSeconds;
  ui->cost = warp.cost;
  ui->goldLabel = engine::BehaviourHandle<engine::Text>(gold);
  ui->button = engine::BehaviourHandle<engine::Button>(price.button);
  ui->currencySensitive = engine::BehaviourHandle<CurrencySensitiveButtonUI>(price.cost);
}

// The time warp block: a heading, then the rows while offered, or a line saying what opens them.
engine::SceneObject* BuildTimeWarps(engine::SceneObject& list) {
  // Used when there is no configuration, which gives a block without rows. It has to live as long
  // as `warps`, which may refer to it.
  const std::vector<TimeWarpTemplate> none;
  const std::vector<TimeWarpTemplate>& warps = GameMain::GameConfig() ? GameMain::GameConfig()->timeWarps : none;
  // Three warps give 64 + 3 * 92 + 4 = 344, while the withheld look takes 64 + 60 + 8 = 132
  // whatever their number.
  const float offeredHeight = kHeaderHeight + static_cast<float>(warps.size()) * (kRowHeight + kRowGap) + 4.f;
  const float withheldHeight = kHeaderHeight + kLockedHeight + 8.f;

  engine::SceneObject& block = F::Panel(list, "TimeWarps", UiStyle::panel)->sceneObject();
  // The width of 100 is provisional, as the shop's layout group controls the width of its
  // children; the height is set again below for the current look.
  F::RectOf(block).Place({0.f, 0.f}, {0.f, 0.f}, {100.f, offeredHeight});
  engine::UiImage* icon = F::Panel(block, "Icon", UiStyle::text);
  icon->sprite = CurrencyIconArt::For(CurrencyType::Premium);
  icon->raycastTarget = false;
  F::RectOf(icon->sceneObject()).Place({0.f, 0.f}, {14.f, 12.f}, {40.f, 40.f});
  engine::Text* title =
      F::Label(block, "Title", "Time warps", UiStyle::fontLarge, UiStyle::premium, engine::TextAnchor::MiddleLeft);
  title->SetBold(true);
  F::RectOf(title->sceneObject()).Stretch({0.f, 0.f}, {1.f, 0.f}, {66.f, 4.f}, {14.f, -38.f});
  engine::Text* note = F::Label(block, "Note", "The gold of hours to come, paid at once", UiStyle::fontSmall,
                                UiStyle::textMuted, engine::TextAnchor::MiddleLeft);
  F::RectOf(note->sceneObject()).Stretch({0.f, 0.f}, {1.f, 0.f}, {66.f, 38.f}, {14.f, -60.f});

  engine::SceneObject* rows = F::Node(block, "TimeWarpRows");
  // Rows keep the order of the configuration; the index sets both the object's name and its place
  // in the block.
  for (std::size_t i = 0; i < warps.size(); ++i) TimeWarpRow(*rows, warps[i], i);

  engine::SceneObject* locked = F::Node(block, "TimeWarpsLocked");
  engine::Text* why =
      F::Label(*locked, "LockedText", "Time warps open once your best rate\nis above 100 gold per second",
               UiStyle::fontBody, UiStyle::textMuted);
  F::RectOf(why->sceneObject())
      .Stretch({0.f, 0.f}, {1.f, 0.f}, {14.f, kHeaderHeight}, {14.f, -(kHeaderHeight + kLockedHeight)});

  auto* container = block.AddComponent<TimeWarpContainerUI>();
  container->activeGO = rows->Handle();
  container->inactiveGO = locked->Handle();
  container->offeredHeight = offeredHeight;
  container->withheldHeight = withheldHeight;
  // The right look from the first frame; the container keeps it right from then on.
  rows->SetActive(TimeWarpContainerUI::Offered());
  locked->SetActive(!TimeWarpContainerUI::Offered());
  // Axis 1 is the vertical one.
  F::RectOf(block).SetSizeWithCurrentAnchors(1, TimeWarpContainerUI::Offered() ? offeredHeight : withheldHeight);
  return &block;
}

}  // namespace

// The order matters: the panel is hidden before ShopUI is added, and the component's handles and
// templates are filled while it stays hidden, because its first OnEnable builds the list and later
// ones do not.
ShopUI* BuildShopPanel(engine::SceneObject& panel, engine::SceneObject& dialogLayer, engine::SceneObject* shopTab) {
  // Hidden first, so the shop builds its list when the tab row shows it, not now.
  panel.SetActive(false);

  // Both dialogs are built on the dialog layer rather than in the panel, and ShopUI keeps handles
  // to them for the offers to use.
  PopupDialogUI* fail = F::MakeNoVideoDialog(dialogLayer, "ShopFailDialog");
  PopupDialogUI* warped = F::MakeMessageDialog(dialogLayer, "TimeWarpDialog", "Time warp!", TimeWarpUI::kDialogMessage,
                                               CurrencyIconArt::TimeWarp());

  engine::SceneObject* offline = F::Node(panel, "OfflineStore");
  F::Between(*offline, kListTop, 16.f);
  engine::Text* wait = F::Label(*offline, "OfflineText", "Opening the shop...", UiStyle::fontBody, UiStyle::textMuted);
  F::TopStrip(wait->sceneObject(), 24.f, 40.f);

  // The offers scroll: on a 3:4 screen the time warps run past the panel's bottom.
  engine::SceneObject& online = F::Panel(panel, "ShopScroll", engine::Color{0.f, 0.f, 0.f, 0.f})->sceneObject();
  F::Between(online, kListTop, 16.f);
  // Placeholder and scroll view take up the same area, so one of them has to be hidden; ShopUI
  // swaps them once the list is filled.
  online.SetActive(false);
  engine::SceneObject* list = F::VerticalScroll(panel, online, "ShopList");
  // Stacks the blocks 12 apart at the list's width and fits the list's height to them, so the
  // scroll range follows when the time warp block changes between its two heights.
  auto* layout = list->AddComponent<engine::VerticalLayoutGroup>();
  layout->padding = {16.f, 16.f, 0.f, 0.f};
  layout->spacing = 12.f;
  layout->controlChildWidth = true;
  layout->fitHeight = true;

  auto* shop = panel.AddComponent<ShopUI>();
  shop->offlineStore = offline->Handle();
  shop->onlineStore = online.Handle();
  shop->verticalLayoutGroup = engine::BehaviourHandle<engine::VerticalLayoutGroup>(layout);
  shop->failDialog = engine::BehaviourHandle<PopupDialogUI>(fail);
  shop->timeWarpDialog = engine::BehaviourHandle<PopupDialogUI>(warped);
  // The offer shares the shop's failure message.
  shop->goldBonusShopUI = [failDialog = shop->failDialog](engine::SceneObject& list) -> engine::SceneObject* {
    return &BuildGoldBonusPanel(list, failDialog)->sceneObject();
  };
  // The `list` parameter is the object ShopUI passes in, the one holding the layout group, and
  // hides the local pointer of the same name.
  shop->timeBoosters = [](engine::SceneObject& list) { return BuildTimeWarps(list); };

  // Built now rather than with the list, so the badge is on the tab before the shop is first
  // opened.
  if (shopTab) BuildGoldBonusBadge(*shopTab);
  return shop;
}

}  // namespace bastivor
