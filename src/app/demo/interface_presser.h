// The demo's finger: presses a control of the interface by sending pointer events at the middle of
// its screen rect through the current event system, as a player's tap arrives. A press starts only
// when the control is the top-most element there (so a covered or hidden button is never pressed
// "through" something), and it is held for a moment of real time so the pressed look shows.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>

namespace engine {
class SceneObject;
}

namespace bastivor::app {

class InterfacePresser {
 public:
  static constexpr double kHoldSeconds = 0.12;

  // Whether a tap at the control's middle would reach it now.
  static bool Reachable(const engine::SceneObject& control);
  // Puts the finger down on the control; false (and nothing sent) when it cannot be reached, when
  // there is no event system, or while a press is already held.
  bool Press(const engine::SceneObject& control);
  // Lifts the finger once the press has been held long enough (and at least one frame); true while
  // a press is still held.
  bool Update();
  bool holding() const { return holding_; }
  std::int64_t presses() const { return presses_; }

 private:
  static bool Middle(const engine::SceneObject& control, glm::vec2& at);

  bool holding_ = false;
  glm::vec2 at_{0.f};
  double releaseAt_ = 0;
  std::int64_t pressedFrame_ = 0;
  std::int64_t presses_ = 0;
};

}  // namespace bastivor::app
