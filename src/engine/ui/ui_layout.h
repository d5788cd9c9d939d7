// The layout pass over every enabled canvas: first, children before parents, each fitting layout group
// takes the size of its content; then, parents before children, each group places its children.
#pragma once

namespace engine {

class UiLayout {
 public:
  static void Run();
};

}  // namespace engine
