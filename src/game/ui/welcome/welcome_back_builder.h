// Builds the welcome-back dialog on the dialog layer: a message dialog made taller for the lines that
// say how the gold was made, and the behaviour that opens it after a catch-up.
#pragma once

#include "engine/scene/scene_object.h"

namespace bastivor {

class WelcomeBackUI;

class WelcomeBackBuilder {
 public:
  static constexpr const char* kHolder = "WelcomeBack";
  static constexpr const char* kDialog = "WelcomeBackDialog";

  static WelcomeBackUI* Build(engine::SceneObject& dialogLayer);
};

}  // namespace bastivor
