/*
 * Lays out the gold bonus block for the shop list and the alert badge for the shop tab. The block
 * has a fixed heading of coin and title, and below it two sibling groups, Available and
 * Unavailable, which share the same area and are handed to GoldBonusShopUI. Both builders follow
 * one order: deactivate the object, add the behaviour, fill in its fields, then activate it.
 */
#include "game/ui/shop/gold_bonus_builder.h"

#include "game/ui/shop/gold_bonus_rooster_ui.h"
#include "game/ui/shop/gold_bonus_shop_ui.h"
#include "game/ui/widgets/currency_icon_art.h"
#include "game/ui/widgets/panel_widgets.h"
#include "game/ui/widgets/popup_dialog_ui.h"
#include "game/ui/widgets/ui_factory.h"

namespace bastivor {
namespace {

using F = UiFactory;

constexpr float kBlockHeight = 150.f;
constexpr float kDefaultWidth = 484.f;

}  // namespace

GoldBonusShopUI* BuildGoldBonusPanel(engine::SceneObject& list, engine::BehaviourHandle<PopupDialogUI> failDialog) {
  engine::SceneObject& block = F::Panel(list, "GoldBonusPanel", UiStyle::panel)->sceneObject();
  // As wide as the list; a list not laid out yet gets the width of a full panel's content.
  const engine::RectTransform* listRect = list.GetComponent<engine::RectTransform>();
  // A width under 1 counts as not laid out: 0 gives 484, while 300 is kept.
  const float width = listRect && listRect->size().x >= 1.f ? listRect->size().x : kDefaultWidth;
  F::RectOf(block).Place({0.f, 0.f}, {0.f, 0.f}, {width, kBlockHeight});
  block.SetActive(false);  // wired when first shown, its fields set
  engine::UiImage* coin = F::Panel(block, "Coin", UiStyle::text);
  coin->sprite = CurrencyIconArt::For(CurrencyType::Gold);
  // Decoration only: it must not catch clicks.
  coin->raycastTarget = false;
  F::RectOf(coin->sceneObject()).Place({0.f, 0.f}, {14.f, 14.f}, {44.f, 44.f});
  engine::Text* title =
      F::Label(block, "Title", "Gold bonus", UiStyle::fontLarge, UiStyle::gold, engine::TextAnchor::MiddleLeft);
  title->SetBold(true);
  // Starts at 70, clear of the coin that ends at 14 + 44 = 58, and spans the same height, 14 to
  // 58.
  F::RectOf(title->sceneObject()).Stretch({0.f, 0.f}, {1.f, 0.f}, {70.f, 14.f}, {14.f, -58.f});

  engine::SceneObject* available = F::Node(block, "Available");
  engine::Text* desc =
      F::Label(*available, "DescText", "", UiStyle::fontSmall, UiStyle::text, engine::TextAnchor::MiddleLeft);
  desc->SetOverflow(engine::TextOverflow::Wrap);  // the amount can be long
  // The right inset of 198 leaves room for the button: 170 wide, its margin of 14 and a gap of 14.
  // The text runs from 58 down to 142, 8 short of the block's bottom edge.
  F::RectOf(desc->sceneObject()).Stretch({0.f, 0.f}, {1.f, 0.f}, {14.f, 58.f}, {198.f, -(kBlockHeight - 8.f)});
  engine::Button* claim = F::MakeButton(*available, "ClaimButton", "Collect", UiStyle::confirmFace);
  F::RectOf(claim->sceneObject()).Place({1.f, 1.f}, {-14.f, -10.f}, {170.f, 56.f});

  engine::SceneObject* unavailable = F::Node(block, "Unavailable");
  engine::Text* waiting = F::Label(*unavailable, "WaitingText", "The next gold bonus is on its way", UiStyle::fontSmall,
                                   UiStyle::textMuted, engine::TextAnchor::MiddleLeft);
  // One line from 66 to 94 over the full width, as this group has no button to keep clear of.
  F::RectOf(waiting->sceneObject()).Stretch({0.f, 0.f}, {1.f, 0.f}, {14.f, 66.f}, {14.f, -94.f});

  auto* offer = block.AddComponent<GoldBonusShopUI>();
  offer->availableGO = available->Handle();
  offer->unavailableGO = unavailable->Handle();
  offer->descText = engine::BehaviourHandle<engine::Text>(desc);
  offer->button = engine::BehaviourHandle<engine::Button>(claim);
  offer->failDialog = failDialog;
  block.SetActive(true);

  return offer;
}

void BuildGoldBonusBadge(engine::SceneObject& tab) {
  engine::SceneObject* badge = F::Node(tab, "GoldBonusRooster");
  badge->SetActive(false);  // wired when enabled, its image set
  auto* rooster = badge->AddComponent<GoldBonusRoosterUI>();
  // Has to be set before the badge is activated: OnEnable hides the alert through this handle, and
  // without it the image would stay as it was made.
  rooster->alertImage = PanelWidgets::MakeAlertImage(*badge, "GoldBonusAlert")->sceneObject().Handle();
  badge->SetActive(true);
}

}  // namespace bastivor
