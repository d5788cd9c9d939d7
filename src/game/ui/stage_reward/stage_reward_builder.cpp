#include "game/ui/stage_reward/stage_reward_builder.h"

#include "game/ui/stage_reward/stage_reward_ui.h"
#include "game/ui/widgets/currency_icon_art.h"
#include "game/ui/widgets/ui_factory.h"

namespace bastivor {

using F = UiFactory;

StageRewardUI* BuildStageReward(engine::SceneObject& parent, float right, float width) {
  // The holder has no picture of its own, so the battlefield around the button still takes taps.
  engine::SceneObject* holder = F::Node(parent, "StageReward");
  // The caption wraps onto two lines up to the last stage ("Stage 15000" over "Reward!"), the gem and
  // the amount on the third.
  F::RectOf(*holder).Stretch({1.f, 0.f}, {1.f, 1.f}, {-(right + width), 0.f}, {right, 0.f});
  holder->SetActive(false);

  engine::SceneObject* object = F::Node(*holder, "ClaimButton");
  auto* button = F::AddPressable<engine::Button>(*object, UiStyle::confirmFace, UiStyle::buttonLip);
  engine::UiImage* gem = F::Panel(*object, "Gem", UiStyle::text);
  gem->sprite = CurrencyIconArt::For(CurrencyType::Premium);
  gem->raycastTarget = false;
  // The gem and the amount on the bottom line, under the caption, on the face above the button's lip.
  F::RectOf(gem->sceneObject()).Place({0.f, 0.f}, {7.f, 36.f}, {16.f, 16.f});
  engine::Text* claim =
      F::Label(*object, "ClaimText", "", UiStyle::fontTiny - 1, UiStyle::text, engine::TextAnchor::UpperLeft);
  claim->SetBold(true);
  claim->SetOverflow(engine::TextOverflow::Wrap);
  F::RectOf(claim->sceneObject()).Stretch({0.f, 0.f}, {1.f, 0.f}, {6.f, 0.f}, {6.f, -35.f});
  engine::Text* reward =
      F::Label(*object, "RewardText", "", UiStyle::fontTiny - 1, UiStyle::premium, engine::TextAnchor::MiddleLeft);
  reward->SetBold(true);
  F::RectOf(reward->sceneObject()).Stretch({0.f, 0.f}, {1.f, 0.f}, {26.f, 35.f}, {6.f, -53.f});

  auto* ui = holder->AddComponent<StageRewardUI>();
  ui->claimButton = engine::BehaviourHandle<engine::Button>(button);
  ui->claimText = engine::BehaviourHandle<engine::Text>(claim);
  ui->rewardText = engine::BehaviourHandle<engine::Text>(reward);
  holder->SetActive(true);
  return ui;
}

}  // namespace bastivor
