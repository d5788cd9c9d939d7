// The options' display and sound preferences of this device: the music and effects volume sliders,
// how large numbers are written, the text size and reduced motion. Shows the settings in use when
// first enabled and hands every change to DeviceSettings, which applies and keeps it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_handle.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine

namespace bastivor {

class PreferencesUI : public engine::Behaviour {
 public:
  engine::BehaviourHandle<engine::Slider> musicSlider;    // 0..100
  engine::BehaviourHandle<engine::Slider> effectsSlider;  // 0..100
  engine::BehaviourHandle<engine::Text> musicValueText;
  engine::BehaviourHandle<engine::Text> effectsValueText;
  std::vector<engine::BehaviourHandle<engine::Button>> notationButtons;  // NumberNotation::kAll's order
  std::vector<engine::BehaviourHandle<engine::Button>> textSizeButtons;  // DeviceSettings::kTextSizes' order
  std::vector<engine::BehaviourHandle<engine::Button>> motionButtons;    // full, then reduced

  // "80%".
  static std::string PercentText(int percent);
  // Shows the settings in use: the sliders, their figures, and the chosen button of each choice.
  void Refresh();

 protected:
  void OnEnable() override;

 private:
  void BindSlider(engine::BehaviourHandle<engine::Slider>& handle, int stored, bool music);
  bool enabledOnce_ = false;
  std::vector<engine::Subscription> subscriptions_;
};

}  // namespace bastivor
