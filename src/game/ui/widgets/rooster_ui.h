// An alert badge on a tab that polls a condition on game time: it pops in when the condition starts to
// hold and shrinks away when it stops. The research and prestige badges differ only in the condition
// and in how often they look.
#pragma once

#include "engine/core/timers.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene_handle.h"

namespace bastivor {

class RoosterUI : public engine::Behaviour {
 public:
  static constexpr float kPunch = 0.25f;
  static constexpr float kSeconds = 0.25f;

  engine::SceneHandle alertImage;
  bool wasActive = false;  // whether the badge is showing

  virtual void CheckRooster() = 0;
  void ShowRooster();
  void HideRooster();
  void DisableRooster();

 protected:
  RoosterUI(double firstCheck, double interval) : firstCheck_(firstCheck), interval_(interval) {}
  // Starts hidden and schedules the checks; the badge's image is set by then.
  void Start() override;
  void OnDestroy() override;

 private:
  double firstCheck_;
  double interval_;
  engine::Timers::Id timer_ = 0;
};

}  // namespace bastivor
