#include "game/ui/stage_reward/stage_reward_builder.h"

#include "game/ui/widgets/currency_icon_art.h"
#include "game/ui/stage_reward/stage_reward_ui.h"
#include "game/ui/widgets/ui_factory.h"

namespace bastivor {

using F = UiFactory;

StageRewardUI* BuildStageReward(engine::SceneObject& parent, float top) {
  // The holder has no picture of its own, so the battlefield around the button still takes taps.
  engine::SceneObject* holder = F::Node(parent, "StageReward");
  // Wide enough for the claim caption whole up to the last stage ("Stage 15000 Reward!").
  F::RectOf(*holder).Place({1.f, 0.f}, {-8.f, top}, {228.f, 76.f});
  F::RectOf(*holder).pivot = {1.f, 0.f};
  holder->SetActive(false);

  engine::SceneObject* object = F::Node(*holder, "ClaimButton");
  auto* button = F::AddPressable<engine::Button>(*object, UiStyle::confirmFace, UiStyle::buttonLip);
  engine::UiImage* gem = F::Panel(*object, "Gem", UiStyle::text);
  gem->sprite = CurrencyIconArt::For(CurrencyType::Premium);
  gem->raycastTarget = false;
  // On the lower line, beside the amount, under the caption.
  F::RectOf(gem->sceneObject()).Place({0.f, 0.5f}, {10.f, 16.f}, {26.f, 26.f});
  engine::Text* claim =
      F::Label(*object, "ClaimText", "", UiStyle::fontSmall, UiStyle::text, engine::TextAnchor::MiddleLeft);
  claim->SetBold(true);
  // The caption takes the whole top line; the gem and the amount share the line below.
  F::RectOf(claim->sceneObject()).Stretch({0.f, 0.f}, {1.f, 0.5f}, {8.f, 6.f}, {8.f, 0.f});
  engine::Text* reward =
      F::Label(*object, "RewardText", "", UiStyle::fontBody, UiStyle::premium, engine::TextAnchor::MiddleLeft);
  reward->SetBold(true);
  F::RectOf(reward->sceneObject()).Stretch({0.f, 0.5f}, {1.f, 1.f}, {46.f, 0.f}, {8.f, UiStyle::lip + 4.f});

  auto* ui = holder->AddComponent<StageRewardUI>();
  ui->claimButton = engine::BehaviourHandle<engine::Button>(button);
  ui->claimText = engine::BehaviourHandle<engine::Text>(claim);
  ui->rewardText = engine::BehaviourHandle<engine::Text>(reward);
  holder->SetActive(true);
  return ui;
}

}  // namespace bastivor
