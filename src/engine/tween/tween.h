// A handle to one running tween, returned by the Tweens functions so settings can be chained:
// Tweens::Scale(t, 0.f, 0.5f).SetDelay(0.5f).OnComplete(...). Settings on a tween that has finished or
// been killed do nothing, so a handle may be kept and used without checking it first.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/scene/scene_handle.h"
#include "engine/tween/easing.h"

namespace engine {

class SceneObject;
class TweenManager;
struct TweenRecord;

// Which clock drives a tween: game time stops with the time scale, real time does not.
enum class TweenUpdate { GameTime, UnscaledTime };
// How a looping tween begins its next play: from the start again, or back the way it came.
enum class LoopType { Restart, Yoyo };

class Tween {
 public:
  Tween() = default;

  Tween& SetEase(Ease ease);
  // Waits this many seconds (of its own clock) before it starts and reads its start value.
  // Only before it has started; a negative or non-finite delay counts as none, with a warning.
  Tween& SetDelay(float seconds);
  // Plays `loops` times (-1: until killed); 0 or below -1 count as once, with a warning.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetUpdate(TweenUpdate update);
  // The key Tweens::Kill finds it by. Transform tweens have their transform already.
  Tween& SetTarget(const void* target);
  // Stops the tween, without another write or its completion, once the object is destroyed. Transform
  // tweens are linked to their object already; link a value tween whose setter writes into an object.
  Tween& SetLink(const SceneObject& object);
  Tween& SetLink(SceneHandle object);
  // Called once, after the last write of the last play. Not called when killed without completing.
  Tween& OnComplete(std::function<void()> callback);

  bool IsActive() const;
  // Stops where it is; with complete, writes the end value and calls OnComplete first.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }

 private:
  friend class TweenManager;
  Tween(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
      : manager_(manager), index_(index), generation_(generation) {}
  TweenRecord* Record() const;  // null once the tween has ended

  TweenManager* manager_ = nullptr;
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace engine
