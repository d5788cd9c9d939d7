#include "game/ui/widgets/switch.h"

#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/motion.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"

namespace bastivor {

void Switch::OnEnable() {
  if (enabledOnce_) return;
  enabledOnce_ = true;
  _button = engine::BehaviourHandle<engine::Button>(sceneObject().GetComponent<engine::Button>());
  if (engine::Button* b = _button.Get()) click_ = b->onClick.Subscribe([this] { OnClickSwitchButton(); });
  if (engine::SceneObject* first = sceneObject().GetChild(0)) {
    _slider = engine::BehaviourHandle<engine::Slider>(first->GetComponent<engine::Slider>());
  }
  const engine::Toggle* t = toggle.Get();
  Snap(t ? t->isOn() : isOn);
}

void Switch::OnClickSwitchButton() {
  isOn = !isOn;
  if (engine::Button* b = _button.Get()) b->SetInteractable(false);
  sliding_ = true;
  if (engine::Toggle* t = toggle.Get()) t->SetIsOn(isOn);
  Slide();  // the first step belongs to the click's own frame
}

void Switch::Update() {
  if (sliding_) {
    Slide();
    return;
  }
  // Idle: follow a toggle that was set from elsewhere (the options screen reading the profile).
  if (const engine::Toggle* t = toggle.Get(); t && t->isOn() != isOn) Snap(t->isOn());
}

void Switch::Slide() {
  const float target = isOn ? 1.f : 0.f;
  engine::Slider* slider = _slider.Get();
  if (slider && slider->value() != target) {
    // Smoothed frame time, as the knob should not jump on one long frame; a paused game still slides.
    float dt = engine::Time::smoothDeltaTime();
    if (!(dt > 0.f)) dt = engine::Time::unscaledDeltaTime();
    if (!(dt > 0.f)) dt = 1.f / 60.f;
    const float step = kSlideSpeed / engine::Motion::SlideSeconds(1.f) * dt;
    slider->SetValue(isOn ? slider->value() + step : slider->value() - step);
    return;
  }
  if (engine::UiImage* knob = switchHandle.Get()) knob->sprite = isOn ? switchOn : switchOff;
  // The frame's input is already routed, so enabling now lets the next frame's click through.
  if (engine::Button* b = _button.Get()) b->SetInteractable(true);
  sliding_ = false;
}

void Switch::Snap(bool on) {
  isOn = on;
  if (engine::Slider* slider = _slider.Get()) slider->SetValueWithoutNotify(on ? 1.f : 0.f);
  if (engine::UiImage* knob = switchHandle.Get()) knob->sprite = on ? switchOn : switchOff;
}

}  // namespace bastivor
