// The prestige screen: gold earned in this world against the minimum, the points held and to gain and
// the damage bonus they give, and once the minimum is reached the two kinds of prestige behind a
// confirmation — free, resetting the world, or keeping it for a premium price. Neither kind takes
// anything below the minimum, and the confirmation closes once a prestige has happened.
#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_handle.h"
#include "engine/scene/scene_handle.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace bastivor {

class CurrencyProfile;
class CurrencySensitiveButtonUI;

class PrestigePanelUI : public engine::Behaviour {
 public:
  static constexpr double kWarningPoints = 10000000;  // past this many points the early warning is moot
  static constexpr float kConfirmPunch = 0.2f;
  static constexpr float kConfirmSeconds = 0.15f;

  engine::BehaviourHandle<engine::Text> totalGoldEarnedText;
  engine::BehaviourHandle<engine::Text> prestigeRewardText;
  engine::BehaviourHandle<engine::Text> multiplierText;
  engine::SceneHandle prestigeValues;
  engine::BehaviourHandle<engine::Text> currencyButtonLabel;
  engine::SceneHandle purchaseUnavailableGO;
  engine::BehaviourHandle<CurrencySensitiveButtonUI> unavailableProgressBar;
  engine::SceneHandle purchaseAvailableGO;
  engine::BehaviourHandle<CurrencySensitiveButtonUI> premiumCost;
  engine::BehaviourHandle<engine::Button> prestigeButton;
  engine::SceneHandle earlyWarningGO;
  engine::SceneHandle confirmationGO;
  engine::BehaviourHandle<engine::Button> freeButton;
  engine::BehaviourHandle<engine::Button> paidButton;
  engine::BehaviourHandle<engine::Button> cancelButton;  // optional: closes the confirmation
  engine::BehaviourHandle<engine::Text> description;

  CurrencyProfile* gold = nullptr;
  CurrencyProfile* prestige = nullptr;
  CurrencyProfile* premium = nullptr;
  bool setup = false;
  double minimumPrestigeGold = 0;

  // Whether the player has seen the prestige alert since it last came up.
  static inline bool dismissedRooster = false;

  void Refresh();
  void PrestigeDialog();
  void ActuallyDoPrestige(bool keepWorld);
  void OnPrestige();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override { Refresh(); }

 private:
  void Setup();

  engine::Subscription freeClick_, paidClick_, cancelClick_, prestigeClick_, softPrestige_;
};

}  // namespace bastivor
