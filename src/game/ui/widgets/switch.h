// An animated on/off control: a click flips it and slides its knob across in about a tenth of a
// second, the knob picture changing when it arrives. While it slides its button is disabled, so a
// second quick click is ignored. It can drive a toggle that holds the value for others to hear, and
// then follows that toggle whenever it is changed from elsewhere.
#pragma once

#include "engine/core/event.h"
#include "engine/render/image.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_handle.h"

namespace engine {
class Button;
class Slider;
class Toggle;
class UiImage;
}  // namespace engine

namespace bastivor {

class Switch : public engine::Behaviour {
 public:
  static constexpr float kSlideSpeed = 10.f;  // slider values per second

  engine::BehaviourHandle<engine::UiImage> switchHandle;  // the knob
  engine::ImageRef switchOn;
  engine::ImageRef switchOff;
  bool isOn = false;
  // Optional: the toggle this switch sets on every flip, and whose value it shows when idle.
  engine::BehaviourHandle<engine::Toggle> toggle;

  void OnClickSwitchButton();
  bool sliding() const { return sliding_; }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Slide();
  // Knob and slider straight to the state, with no animation.
  void Snap(bool on);

  bool enabledOnce_ = false;
  bool sliding_ = false;
  engine::BehaviourHandle<engine::Button> _button;
  engine::BehaviourHandle<engine::Slider> _slider;
  engine::Subscription click_;
};

}  // namespace bastivor
