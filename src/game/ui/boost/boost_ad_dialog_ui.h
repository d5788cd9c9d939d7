// The boost dialog: a picture, the offer, a video button that asks for a rewarded video and closes the
// dialog, and close buttons. A finished video adds four hours of boost; a video that could not be
// played shows the failure dialog; a skipped one gives nothing. Losing focus closes it.
#pragma once

#include <string>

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

class BoostAdDialogUI : public engine::Behaviour {
 public:
  static constexpr float kPunch = 0.25f;
  static constexpr float kSeconds = 0.25f;

  engine::BehaviourHandle<engine::Button> fallback;
  engine::BehaviourHandle<engine::Button> closeButton;
  engine::BehaviourHandle<engine::Button> videoButton;
  engine::SceneHandle tv;
  engine::BehaviourHandle<engine::Text> valueText;
  engine::BehaviourHandle<PopupDialogUI> failDialog;

  void Populate(const std::string& value);
  void WatchAd();
  void OnFinishedAd(AdShowResult showresult);
  void ClickClose();
  void CloseDialog();

 protected:
  void OnEnable() override;

 private:
  bool enabledOnce_ = false;
  engine::Subscription fallbackClick_, closeClick_, videoClick_, focus_;
};

}  // namespace bastivor
