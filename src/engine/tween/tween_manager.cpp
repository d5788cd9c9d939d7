/*
 * Keeps tween records in reusable slots and moves them on once per StepAll. A step checks the
 * link, uses up the delay, reads the start value once, adds the time and writes the blended value
 * to a transform or through a setter; Finish makes the last write, releases the slot and then
 * calls the completion. Getters, setters and completions may start or kill tweens in the middle of
 * a pass, so pass numbers mark which tweens are new, and a running count postpones clearing a
 * record whose function is still executing.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_curves.h"

namespace engine {

namespace {

// A NaN, infinite or negative delta counts as no time, so it cannot spoil elapsed or turn it back.
float SafeDelta(float dt) { return std::isfinite(dt) && dt > 0.f ? dt : 0.f; }

glm::vec3 ReadProperty(const Transform& t, TransformProperty property) {
  switch (property) {
    case TransformProperty::LocalPosition:
      return t.localPosition();
    case TransformProperty::WorldPosition:
      return t.position();
    case TransformProperty::LocalScale:
      return t.localScale();
  }
  return {};
}

void WriteProperty(Transform& t, TransformProperty property, glm::vec3 value, std::uint8_t axes) {
  // Axes left out keep whatever they hold now, so a tween of y alone leaves x and z to others.
  if (axes != 0b111) {
    // With axes 0b010 only y comes from the tween; x and z are read back and written unchanged.
    const glm::vec3 current = ReadProperty(t, property);
    for (int i = 0; i < 3; ++i) {
      if (!(axes & (1u << i))) value[i] = current[i];
    }
  }
  switch (property) {
    case TransformProperty::LocalPosition:
      t.SetLocalPosition(value);
      break;
    case TransformProperty::WorldPosition:
      t.SetPosition(value);
      break;
    case TransformProperty::LocalScale:
      t.SetLocalScale(value);
      break;
  }
}

// These kinds reach their object through r.link, so they cannot run without one; the others use
// setters or, for a delay, write nothing.
bool DrivesTransform(TweenKind kind) {
  return kind == TweenKind::Property || kind == TweenKind::Punch || kind == TweenKind::Jump;
}

// A yoyo's last play runs backwards when an odd number of turns is still to come.
void TurnToLastPlay(TweenRecord& r) {
  // loopsLeft includes the play under way: with 4 left, 3 turns remain and the direction flips;
  // with 3 left, the 2 turns cancel out.
  if (r.loopType == LoopType::Yoyo && r.loopsLeft > 1 && (r.loopsLeft - 1) % 2 == 1) r.backwards = !r.backwards;
}

}  // namespace

Tween TweenManager::Start(TweenRecord record) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(records_.size());
    records_.emplace_back();
  }
  TweenRecord& r = records_[index];
  // The slot's generation must survive the assignment below, or a handle to its previous tween
  // could match the new one.
  const std::uint32_t generation = r.generation;
  r = std::move(record);
  r.generation = generation;
  r.slot = index;
  r.active = true;
  r.running = 0;
  r.recyclePending = false;
  // Equal to the current pass, so a tween started from a callback waits for the next StepAll, even
  // in a slot the loop has yet to reach.
  r.bornPass = pass_;
  r.started = false;
  r.backwards = false;
  r.elapsed = 0.f;
  ++active_;
  return Tween(this, index, generation);
}

TweenRecord* TweenManager::Resolve(std::uint32_t index, std::uint32_t generation) {
  if (index >= records_.size()) return nullptr;
  TweenRecord& r = records_[index];
  return r.active && r.generation == generation ? &r : nullptr;
}

// Runs a getter or setter with the record marked busy. Calls can nest, so the outermost one does
// any postponed recycling. False means the tween was killed meanwhile and the caller must stop
// working on it.
template <typename F>
bool TweenManager::Call(TweenRecord& r, F&& fn) {
  ++r.running;
  fn();
  --r.running;
  if (r.running == 0 && r.recyclePending) Recycle(r);
  return r.active;
}

void TweenManager::Release(TweenRecord& r) {
  // A second release would lower active_ twice and could put the slot on the free list twice.
  if (!r.active) return;
  r.active = false;
  // Moving the generation on makes existing handles stop resolving at once, even while recycling
  // is postponed.
  if (++r.generation == 0) r.generation = 1;
  --active_;
  // A setter that kills its own tween is still running: its function may not be destroyed under it.
  if (r.running > 0) {
    r.recyclePending = true;
  } else {
    Recycle(r);
  }
}

void TweenManager::Recycle(TweenRecord& r) {
  r.recyclePending = false;
  // Dropping the functions also frees whatever they captured, rather than holding it until the
  // slot is reused.
  r.getFloat = nullptr;
  r.setFloat = nullptr;
  r.getVector = nullptr;
  r.setVector = nullptr;
  r.getColour = nullptr;
  r.setColour = nullptr;
  r.onComplete = nullptr;
  r.target = nullptr;
  r.linked = false;
  r.link = SceneHandle();
  free_.push_back(r.slot);
}

void TweenManager::StepAll(float gameDelta, float realDelta) {
  if (updating_) {
    Log::Warning("TweenManager: Update called from inside a tween callback; ignored, or tweens would step twice");
    return;
  }
  updating_ = true;
  // Clears the flag on every way out, the early return and an exception included.
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  } guard{updating_};
  const std::uint64_t pass = ++pass_;
  if (active_ == 0) return;
  gameDelta = SafeDelta(gameDelta);
  realDelta = SafeDelta(realDelta);
  const std::size_t count = records_.size();
  for (std::size_t i = 0; i < count; ++i) {
    TweenRecord& r = records_[i];
    if (!r.active || r.bornPass >= pass) continue;
    Step(r, r.update == TweenUpdate::GameTime ? gameDelta : realDelta);
  }
}

void TweenManager::Step(TweenRecord& r, float dt) {
  if (r.linked && !r.link.IsAlive()) {
    Release(r);
    return;
  }
  if (r.delayLeft > 0.f) {
    // A 0.1 s delay met by a 0.25 s frame leaves -0.15, so the tween begins 0.15 s into its play.
    r.delayLeft -= dt;
    if (r.delayLeft > 0.f) return;
    dt = -r.delayLeft;  // what is left of this frame after the wait
    r.delayLeft = 0.f;
  }
  if (!r.started && !ReadStart(r)) return;
  r.elapsed += dt;
  if (r.elapsed >= r.duration) {
    // Must come before the divisions below, which need a positive duration.
    if (r.duration <= 0.f) {
      // Nothing to blend: a finite tween ends now, an endless one sits at its end.
      if (r.loopsLeft == -1) {
        Apply(r, 1.f);
      } else {
        TurnToLastPlay(r);
        Finish(r);
      }
      return;
    }
    // Whole plays this frame went through; a long frame may pass several short loops at once.
    const double plays = std::floor(std::min(static_cast<double>(r.elapsed) / r.duration, 1e9));
    if (r.loopsLeft != -1 && plays >= r.loopsLeft) {
      TurnToLastPlay(r);
      Finish(r);
      return;
    }
    // With duration 1, elapsed 2.5 and 5 loops left, 2 plays are taken off, 3 remain and elapsed
    // becomes 0.5; a yoyo has turned twice, so it keeps its direction.
    const auto whole = static_cast<std::int64_t>(plays);
    if (r.loopsLeft != -1) r.loopsLeft -= static_cast<int>(whole);
    r.elapsed = std::fmod(r.elapsed, r.duration);
    if (r.loopType == LoopType::Yoyo && whole % 2 == 1) r.backwards = !r.backwards;
  }
  Apply(r, r.elapsed / r.duration);
}

// Reads the start value after the delay, so the blend begins from what the property holds then.
// Without a getter, the start given in the record stands. False means the tween has ended, through
// its getter or a lost object.
bool TweenManager::ReadStart(TweenRecord& r) {
  r.started = true;
  switch (r.kind) {
    case TweenKind::Float:
      if (r.getFloat) return Call(r, [&] { r.from.x = r.getFloat(); });
      return true;
    case TweenKind::Vector3:
      if (r.getVector) return Call(r, [&] { r.from = glm::vec4(r.getVector(), 0.f); });
      return true;
    case TweenKind::Colour:
      if (r.getColour) {
        return Call(r, [&] {
          const Color c = r.getColour();
          r.from = glm::vec4(c.r, c.g, c.b, c.a);
        });
      }
      return true;
    case TweenKind::Property:
    case TweenKind::Punch:
    case TweenKind::Jump: {
      SceneObject* object = r.link.Get();
      if (!object) {
        Release(r);
        return false;
      }
      const TransformProperty property = r.kind == TweenKind::Jump ? TransformProperty::WorldPosition : r.property;
      r.from = glm::vec4(ReadProperty(object->transform(), property), 0.f);
      return true;
    }
    case TweenKind::Delay:
      return true;
  }
  return true;
}

bool TweenManager::Apply(TweenRecord& r, float progress) {
  // Mirrored before easing, so a yoyo's way back retraces the same curve in reverse.
  const float p = r.backwards ? 1.f - progress : progress;
  const float e = Easing::Evaluate(r.ease, p);
  if (DrivesTransform(r.kind)) {
    SceneObject* object = r.link.Get();
    if (!object) {
      Release(r);
      return false;
    }
    Transform& t = object->transform();
    const glm::vec3 from(r.from);
    const glm::vec3 to(r.to);
    if (r.kind == TweenKind::Property) {
      WriteProperty(t, r.property, glm::mix(from, to, e), r.axes);
    } else if (r.kind == TweenKind::Punch) {
      // For a punch, to is an offset from the start, not an end value; the curve is 0 at progress
      // 1, so the last write restores the start.
      WriteProperty(t, r.property, from + to * TweenCurves::Punch(e, r.vibrato, r.elasticity), 0b111);
    } else {
      glm::vec3 position = glm::mix(from, to, e);
      position.y += r.jumpPower * TweenCurves::JumpArc(e, r.jumpCount);
      t.SetPosition(position);
    }
    return true;
  }
  switch (r.kind) {
    case TweenKind::Float:
      if (r.setFloat) return Call(r, [&] { r.setFloat(r.from.x + (r.to.x - r.from.x) * e); });
      return true;
    case TweenKind::Vector3:
      if (r.setVector) return Call(r, [&] { r.setVector(glm::mix(glm::vec3(r.from), glm::vec3(r.to), e)); });
      return true;
    case TweenKind::Colour:
      if (r.setColour) {
        return Call(r, [&] {
          const glm::vec4 c = glm::mix(r.from, r.to, e);
          r.setColour(Color{c.r, c.g, c.b, c.a});
        });
      }
      return true;
    default:
      return true;
  }
}

void TweenManager::Finish(TweenRecord& r) {
  // When the setter killed the tween or the object is gone, no completion is due.
  if (!Apply(r, 1.f)) return;
  // Taken out before the record is released: the callback may start a tween in this very slot.
  std::function<void()> callback = std::move(r.onComplete);
  r.onComplete = nullptr;
  Release(r);
  if (callback) callback();
}

// Expects the index of an active tween, as it checks no generation. Completion is dropped if the
// linked object has been destroyed.
void TweenManager::KillOne(std::uint32_t index, bool complete) {
  TweenRecord& r = records_[index];
  if (!complete || (r.linked && !r.link.IsAlive())) {
    Release(r);
    return;
  }
  // A tween completed during its delay still needs its start value: a punch ends on it, and so can
  // a yoyo.
  if (!r.started && !ReadStart(r)) return;
  TurnToLastPlay(r);
  Finish(r);
}

int TweenManager::Kill(const void* target, bool complete) {
  if (!target) return 0;
  // Tweens that a completion starts on the same target during this loop carry this pass number and
  // are spared.
  const std::uint64_t pass = ++pass_;
  int killed = 0;
  for (std::size_t i = 0; i < records_.size(); ++i) {
    const TweenRecord& r = records_[i];
    if (!r.active || r.bornPass >= pass || r.target != target) continue;
    ++killed;
    KillOne(static_cast<std::uint32_t>(i), complete);
  }
  return killed;
}

void TweenManager::KillAll() {
  // Releases without a final write or a completion call.
  for (TweenRecord& r : records_) Release(r);
}

bool TweenManager::IsTweening(const void* target) const {
  // Null stands for no key, so it does not match tweens that were given no target.
  if (!target) return false;
  return std::any_of(records_.begin(), records_.end(),
                     [&](const TweenRecord& r) { return r.active && r.target == target; });
}

}  // namespace engine
