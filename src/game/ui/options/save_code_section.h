// Adds the save code rows to the options list: a heading, a line on what a code is for, and the Export
// save and Import save buttons; and, on the interface's dialog layer, the dialog that tells how an
// export or import went and the question before an import replaces the game.
#pragma once

#include "engine/scene/scene_object.h"

namespace bastivor {

class SaveCodeUI;

class SaveCodeSection {
 public:
  static constexpr float kHeight = 34.f + 30.f + 64.f + 10.f;

  // Builds the rows `top` down the options `list`; returns the top of whatever comes next.
  static float Build(engine::SceneObject& list, float top);
  // The dialogs on `dialogLayer`, wired to `ui`.
  static void BuildDialogs(engine::SceneObject& dialogLayer, SaveCodeUI& ui);
};

}  // namespace bastivor
