// The gold bonus badge on the shop tab: it pops in each time a bonus becomes ready and shrinks away
// whenever a new countdown starts (the bonus claimed, timed out, or withdrawn by a prestige).
#pragma once

#include "engine/core/event.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene_handle.h"

namespace bastivor {

class GoldBonusRoosterUI : public engine::Behaviour {
 public:
  static constexpr float kPunch = 0.25f;
  static constexpr float kSeconds = 0.25f;

  engine::SceneHandle alertImage;

  void ShowRooster();
  void HideRooster();
  void DisableRooster();

 protected:
  void OnEnable() override;

 private:
  bool enabledOnce_ = false;
  engine::Subscription ready_, restart_;
};

}  // namespace bastivor
