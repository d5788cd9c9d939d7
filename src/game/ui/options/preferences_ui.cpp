/*
 * Connects the sliders and choice buttons to DeviceSettings on the first enable, then keeps the
 * widgets a mirror of it. A press or a drag writes to DeviceSettings, after which Refresh reads
 * the settings back and redraws every widget, so no value is kept here. The widget handles have to
 * be set before that first enable, because they are bound only then.
 */
#include "game/ui/options/preferences_ui.h"

#include <cmath>
#include <cstddef>

#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/persistence/device_settings.h"

namespace bastivor {
namespace {

// The chosen button is shown chosen by not being pressable, as the selected tab is.
void Choose(std::vector<engine::BehaviourHandle<engine::Button>>& buttons, std::size_t chosen) {
  // Visits the whole row, so the button chosen before becomes pressable again. An empty handle is
  // passed over but still counted, which keeps index and option in step.
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (engine::Button* b = buttons[i].Get()) b->SetInteractable(i != chosen);
  }
}

// Rounds to the nearest whole: 79.6 gives 80, where a bare cast would give 79.
int Percent(float value) { return static_cast<int>(std::lround(value)); }

}  // namespace

std::string PreferencesUI::PercentText(int percent) { return std::to_string(percent) + "%"; }

void PreferencesUI::OnEnable() {
  // A second pass would subscribe again, and one press would then run its handler twice.
  if (enabledOnce_) return;
  enabledOnce_ = true;
  const DeviceSettings& settings = DeviceSettings::Current();
  BindSlider(musicSlider, settings.musicVolume, true);
  BindSlider(effectsSlider, settings.effectsVolume, false);

  const auto bindChoices = [this](std::vector<engine::BehaviourHandle<engine::Button>>& buttons, auto choose) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      engine::Button* b = buttons[i].Get();
      if (!b) continue;
      // `choose` and `i` are captured by value, as the handler outlives this loop.
      subscriptions_.push_back(b->onClick.Subscribe([this, choose, i] {
        choose(i);
        Refresh();
      }));
    }
  };
  bindChoices(notationButtons, [](std::size_t i) {
    if (i < std::size(NumberNotation::kAll)) DeviceSettings::SetNotation(NumberNotation::kAll[i]);
  });
  bindChoices(textSizeButtons, [](std::size_t i) {
    if (i < std::size(DeviceSettings::kTextSizes)) DeviceSettings::SetTextSize(DeviceSettings::kTextSizes[i]);
  });
  bindChoices(motionButtons, [](std::size_t i) { DeviceSettings::SetReducedMotion(i == 1); });
  Refresh();
}

void PreferencesUI::BindSlider(engine::BehaviourHandle<engine::Slider>& handle, int stored, bool music) {
  engine::Slider* slider = handle.Get();
  if (!slider) return;
  slider->SetRange(0.f, 100.f);
  slider->wholeNumbers = true;
  // The range is set first, so the stored value meets its final limits.
  slider->SetValueWithoutNotify(static_cast<float>(stored));
  // Heard at once while dragged, written to the file once let go.
  const auto set = [this, music](float value, bool write) {
    if (music) {
      DeviceSettings::SetMusicVolume(Percent(value), write);
    } else {
      DeviceSettings::SetEffectsVolume(Percent(value), write);
    }
    Refresh();
  };
  subscriptions_.push_back(slider->onValueChanged.Subscribe([set](float value) { set(value, false); }));
  subscriptions_.push_back(slider->onRelease.Subscribe([set](float value) { set(value, true); }));
}

void PreferencesUI::Refresh() {
  const DeviceSettings& settings = DeviceSettings::Current();
  // A notifying set would raise onValueChanged, whose handler calls Refresh again.
  if (engine::Slider* s = musicSlider.Get()) s->SetValueWithoutNotify(static_cast<float>(settings.musicVolume));
  if (engine::Slider* s = effectsSlider.Get()) s->SetValueWithoutNotify(static_cast<float>(settings.effectsVolume));
  if (engine::Text* t = musicValueText.Get()) t->SetText(PercentText(settings.musicVolume));
  if (engine::Text* t = effectsValueText.Get()) t->SetText(PercentText(settings.effectsVolume));
  for (std::size_t i = 0; i < std::size(NumberNotation::kAll); ++i) {
    // A stored notation that matches no entry leaves the row as it was.
    if (NumberNotation::kAll[i] == settings.notation) Choose(notationButtons, i);
  }
  for (std::size_t i = 0; i < std::size(DeviceSettings::kTextSizes); ++i) {
    if (DeviceSettings::kTextSizes[i] == settings.textSize) Choose(textSizeButtons, i);
  }
  Choose(motionButtons, settings.reducedMotion ? 1 : 0);
}

}  // namespace bastivor
