// The game's tweening vocabulary over one process-wide TweenManager, which the app steps once per frame
// with Tweens::Update(). Every tween runs on game time and eases out (quadratically) unless told
// otherwise, and reads its start value when it starts, after any delay. Transform tweens take their
// transform as kill target and stop by themselves when its object is destroyed.
#pragma once

#include <cstddef>
#include <functional>
#include <glm/vec3.hpp>

#include "engine/core/color.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween.h"

namespace engine {

class Transform;
class TweenManager;

class Tweens {
 public:
  // Value tweens through a getter and a setter (no target or link: set them when the setter writes
  // into something that may go away), or through a pointer that must outlive the tween.
  static Tween To(std::function<float()> get, std::function<void(float)> set, float to, float duration);
  static Tween To(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 to, float duration);
  static Tween To(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration);
  static Tween To(float* value, float to, float duration);
  static Tween To(glm::vec3* value, glm::vec3 to, float duration);
  static Tween To(Color* value, Color to, float duration);
  // An opacity tween: the same as a float tween, named for the many fades of the interface.
  static Tween Fade(std::function<float()> getAlpha, std::function<void(float)> setAlpha, float to, float duration);

  static Tween Move(Transform& transform, glm::vec3 to, float duration);  // world position
  static Tween MoveX(Transform& transform, float x, float duration);
  static Tween MoveY(Transform& transform, float y, float duration);
  static Tween MoveZ(Transform& transform, float z, float duration);
  static Tween LocalMove(Transform& transform, glm::vec3 to, float duration);
  static Tween Scale(Transform& transform, glm::vec3 to, float duration);
  static Tween Scale(Transform& transform, float to, float duration) {
    return Scale(transform, glm::vec3(to), duration);
  }
  // Vibrates the local scale about its value at the start by `punch` and comes back to it exactly.
  // Linear in time: the punch's own decay is its easing.
  static Tween PunchScale(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10,
                          float elasticity = 1.f);
  // The same on every axis: punch(s, d).
  static Tween PunchScale(Transform& transform, float punch, float duration) {
    return PunchScale(transform, glm::vec3(punch), duration);
  }
  static Tween PunchPosition(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10,
                             float elasticity = 1.f);
  // Moves to a world position in `jumps` arcs rising `power` above the straight line.
  static Tween Jump(Transform& transform, glm::vec3 to, float power, int jumps, float duration);
  // Nothing but a wait: Tweens::Delay(0.5f).OnComplete(...) is a delayed call.
  static Tween Delay(float seconds);

  // See TweenManager::Kill: stops the target's tweens where they are unless complete is true.
  static int Kill(const void* target, bool complete = false);
  static void KillAll();
  static bool IsTweening(const void* target);
  static std::size_t ActiveCount();

  // Steps every tween by this frame's game and real deltas (engine::Time).
  static void Update();

  static Ease DefaultEase();
  static void SetDefaultEase(Ease ease);
  static TweenManager& Manager();
};

}  // namespace engine
