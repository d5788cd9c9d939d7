// Builds the options' display and sound section into the options list: the volume sliders, the
// number notation, the text size and reduced motion, with the PreferencesUI that runs them.
#pragma once

#include "engine/scene/scene_object.h"

namespace bastivor {

class PreferencesSectionBuilder {
 public:
  static constexpr const char* kSection = "Preferences";
  static constexpr float kSliderRowHeight = 100.f;
  static constexpr float kChoiceRowHeight = 100.f;

  // The section under `top` in `list` (the options' scrolling list); returns where the next row starts.
  static float Build(engine::SceneObject& list, float top);
};

}  // namespace bastivor
