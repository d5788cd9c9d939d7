// The 2x gold boost on the battle screen: a bar of the boost left out of the twelve-hour maximum, the
// time left, and while one more video still fits (8 hours left or less) a button that opens the boost
// dialog — or, for players who removed ads, adds the four hours at once.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_handle.h"
#include "engine/scene/scene_handle.h"

namespace engine {
class Button;
class Text;
class UiImage;
}  // namespace engine

namespace bastivor {

class BoostAdDialogUI;

class BoostBarUI : public engine::Behaviour {
 public:
  // More boost than this and one more video would pass the maximum.
  static constexpr float kButtonDue = 28800;
  static constexpr float kPunch = 0.25f;
  static constexpr float kSeconds = 0.25f;

  engine::BehaviourHandle<engine::UiImage> progressBar;
  engine::SceneHandle boostButtonContainer;
  engine::BehaviourHandle<engine::Button> boostButton;
  engine::SceneHandle boostDialog;
  engine::BehaviourHandle<BoostAdDialogUI> boostAdDialogUI;
  engine::BehaviourHandle<engine::Text> remainingTimeText;
  engine::SceneHandle purchasedImage;
  engine::SceneHandle notPurchasedImage;

  void RefreshBoostBar(float remainingBoostTime);
  void ShowBoostDialog();

 protected:
  void OnEnable() override;
  // The fields are set by then: hides the dialog, binds the button, draws the saved boost.
  void Start() override;

 private:
  bool enabledOnce_ = false;
  engine::Subscription boostChanged_;
  engine::Subscription click_;
};

}  // namespace bastivor
