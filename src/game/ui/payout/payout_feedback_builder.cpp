/*
 * Builds the payout layer: a backed amount label for each of the two counters and the pool of coin
 * images, all handed to PayoutFeedbackUI as handles. Positions set here are only starting values,
 * and PayoutFeedbackUI hides the parts in Start and places them anew for each payout. The images
 * are kept from catching presses, since the layer covers the interface.
 */
#include "game/ui/payout/payout_feedback_builder.h"

#include <string>

#include "engine/ui/canvas_group.h"
#include "game/ui/payout/payout_feedback_ui.h"
#include "game/ui/widgets/ui_factory.h"

namespace bastivor {

using F = UiFactory;

namespace {

// The "+X" backing lives on the layer, so the stage display built after the top bar does not draw over
// it; the behaviour puts it under its counter each time it shows.
PayoutFeedbackUI::Counter Amount(engine::SceneObject& layer, engine::SceneObject& counter, const char* name,
                                 engine::Color color) {
  engine::UiImage* backing = F::Panel(layer, name, engine::Color{0.f, 0.f, 0.f, 0.72f});
  backing->raycastTarget = false;
  // Anchored at the layer's upper left corner, from which PayoutFeedbackUI::LayerPoint measures.
  // PopAmount replaces the position; the size stays.
  F::RectOf(backing->sceneObject()).Place({0.f, 0.f}, {0.f, 0.f}, {150.f, 30.f});
  engine::Text* text =
      F::Label(backing->sceneObject(), "Amount", "", UiStyle::fontBody, color, engine::TextAnchor::MiddleLeft);
  text->SetBold(true);
  F::RectOf(text->sceneObject()).Stretch({0.f, 0.f}, {1.f, 1.f}, {8.f, 0.f}, {4.f, 0.f});
  PayoutFeedbackUI::Counter made;
  // The icon remains the counter's own. It is the coins' goal, and its parent rect tells PopAmount
  // where the counter's box is.
  made.icon = engine::BehaviourHandle<engine::UiImage>(counter.FindChild("Icon")->GetComponent<engine::UiImage>());
  made.amountText = engine::BehaviourHandle<engine::Text>(text);
  // One alpha fades backing and text together.
  auto* group = backing->sceneObject().AddComponent<engine::CanvasGroup>();
  group->interactable = false;
  group->blocksRaycasts = false;
  made.amountGroup = engine::BehaviourHandle<engine::CanvasGroup>(group);
  return made;
}

}  // namespace

PayoutFeedbackUI* PayoutFeedbackBuilder::Build(engine::SceneObject& root, engine::SceneObject& goldCounter,
                                               engine::SceneObject& premiumCounter) {
  engine::SceneObject* layer = F::Node(root, kLayer);
  auto* ui = layer->AddComponent<PayoutFeedbackUI>();
  ui->gold = Amount(*layer, goldCounter, "GoldPayout", UiStyle::gold);
  ui->premium = Amount(*layer, premiumCounter, "PremiumPayout", UiStyle::premium);
  // The index made here is also the coin's slot in the flights and the spread directions.
  for (int i = 0; i < PayoutFeedbackUI::kMaxCoins; ++i) {
    engine::UiImage* coin = F::Panel(*layer, "Coin" + std::to_string(i), UiStyle::text);
    coin->raycastTarget = false;
    engine::RectTransform& rect = F::RectOf(coin->sceneObject());
    rect.Place({0.f, 0.f}, {0.f, 0.f}, {PayoutFeedbackUI::kCoinSize, PayoutFeedbackUI::kCoinSize});
    rect.pivot = {0.5f, 0.5f};  // flown by its centre
    ui->coins[static_cast<std::size_t>(i)] = engine::BehaviourHandle<engine::UiImage>(coin);
  }
  return ui;
}

}  // namespace bastivor
