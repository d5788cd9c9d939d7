// The gold bonus offer: while a bonus is ready it offers fifteen minutes of best-rate gold for a short
// video (at once for players who removed ads), otherwise it shows its waiting look. Pressed while the
// countdown runs it only clicks.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_handle.h"
#include "engine/scene/scene_handle.h"
#include "game/services/placement_id.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace bastivor {

class PopupDialogUI;

class GoldBonusShopUI : public engine::Behaviour {
 public:
  engine::SceneHandle availableGO;
  engine::SceneHandle unavailableGO;
  engine::BehaviourHandle<engine::Text> descText;
  engine::BehaviourHandle<engine::Button> button;
  // Shown when no video could be played: the shop's failure dialog, set by whoever places the offer.
  engine::BehaviourHandle<PopupDialogUI> failDialog;

  void ShowRooster();
  void HideRooster();
  void OnPressed();
  void OnFinishedAd(AdShowResult showresult);

 protected:
  void OnEnable() override;

 private:
  void ShowCurrentLook();

  bool enabledOnce_ = false;
  engine::Subscription ready_, restart_, click_;
};

}  // namespace bastivor
