/*
 * Turns each request into a filled TweenRecord and hands it to one shared TweenManager. Basic sets
 * the kind, checked duration and default ease; the caller adds accessors or a transform property,
 * then Start takes the record and returns the Tween handle. The pointer overloads of To wrap their
 * pointer in a getter and a setter, go through the accessor overloads and make the pointer the
 * kill target. Transform tweens also carry their object's handle as link. The remaining functions
 * forward to the manager, with Update passing it the frame's two deltas.
 */
#include "engine/tween/tweens.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/motion.h"
#include "engine/tween/tween_manager.h"

namespace engine {

namespace {

// Negative, infinite and NaN durations become 0 with a warning, so -1 gives 0; an exact 0 is
// accepted silently.
float CheckedDuration(float seconds) {
  if (std::isfinite(seconds) && seconds >= 0.f) return seconds;
  Log::Warning("Tweens: a duration must be a finite number of seconds, at least 0; got {0}, using 0", seconds);
  return 0.f;
}

// The default ease is copied in here, so a later SetDefaultEase changes only tweens made after it.
TweenRecord Basic(TweenKind kind, float duration) {
  TweenRecord r;
  r.kind = kind;
  r.duration = CheckedDuration(duration);
  r.ease = Tweens::DefaultEase();
  return r;
}

glm::vec4 FromColor(Color c) { return {c.r, c.g, c.b, c.a}; }

Tween TransformTween(Transform& transform, TweenKind kind, TransformProperty property, glm::vec3 to, float duration,
                     std::uint8_t axes = 0b111) {
  TweenRecord r = Basic(kind, duration);
  r.property = property;
  r.axes = axes;
  r.to = glm::vec4(to, 0.f);
  // The kill key is the transform's own address, which is what Tweens::Kill has to be given to
  // find this tween.
  r.target = &transform;
  r.linked = true;
  r.link = transform.sceneObject().Handle();
  return Tweens::Manager().Start(std::move(r));
}

Tween Punch(Transform& transform, TransformProperty property, glm::vec3 punch, float duration, int vibrato,
            float elasticity) {
  // Every punch of the interface comes through here, so the motion preference is asked once.
  TweenRecord r = Basic(TweenKind::Punch, Motion::PunchSeconds(duration));
  // Replaces the default ease from Basic, which would otherwise warp the timing of the vibration.
  r.ease = Ease::Linear;
  r.property = property;
  // For a punch, `to` holds an offset and not a destination. The preference acts as a factor: at
  // 0.5, a punch of (0.2, 0.2, 0) would be stored as (0.1, 0.1, 0).
  r.to = glm::vec4(punch * Motion::PunchStrength(1.f), 0.f);
  r.vibrato = vibrato;
  r.elasticity = elasticity;
  r.target = &transform;
  r.linked = true;
  r.link = transform.sceneObject().Handle();
  return Tweens::Manager().Start(std::move(r));
}

}  // namespace

// Built on first use, so a tween may be started, or the default ease set, without any setup call.
TweenManager& Tweens::Manager() {
  static TweenManager manager;
  return manager;
}

// Leaves the target null, so Kill cannot find this tween until SetTarget is called on the result.
Tween Tweens::To(std::function<float()> get, std::function<void(float)> set, float to, float duration) {
  TweenRecord r = Basic(TweenKind::Float, duration);
  r.getFloat = std::move(get);
  r.setFloat = std::move(set);
  r.to.x = to;
  return Manager().Start(std::move(r));
}

Tween Tweens::To(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 to, float duration) {
  TweenRecord r = Basic(TweenKind::Vector3, duration);
  r.getVector = std::move(get);
  r.setVector = std::move(set);
  r.to = glm::vec4(to, 0.f);
  return Manager().Start(std::move(r));
}

Tween Tweens::To(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration) {
  TweenRecord r = Basic(TweenKind::Colour, duration);
  r.getColour = std::move(get);
  r.setColour = std::move(set);
  r.to = FromColor(to);
  return Manager().Start(std::move(r));
}

// Null is refused here, before the lambdas capture it, and the caller gets a default Tween with no
// record behind it.
Tween Tweens::To(float* value, float to, float duration) {
  if (!value) {
    Log::Warning("Tweens::To: no float to tween; nothing started");
    return Tween();
  }
  // std::function accepts only callables whose types fit, so these float lambdas select the float
  // accessor overload and do not come back to this one.
  return To([value] { return *value; }, [value](float v) { *value = v; }, to, duration).SetTarget(value);
}

Tween Tweens::To(glm::vec3* value, glm::vec3 to, float duration) {
  if (!value) {
    Log::Warning("Tweens::To: no vector to tween; nothing started");
    return Tween();
  }
  return To([value] { return *value; }, [value](glm::vec3 v) { *value = v; }, to, duration).SetTarget(value);
}

Tween Tweens::To(Color* value, Color to, float duration) {
  if (!value) {
    Log::Warning("Tweens::To: no colour to tween; nothing started");
    return Tween();
  }
  return To([value] { return *value; }, [value](Color v) { *value = v; }, to, duration).SetTarget(value);
}

// Sets no target either, and passes `to` on without clamping it to 0..1.
Tween Tweens::Fade(std::function<float()> getAlpha, std::function<void(float)> setAlpha, float to, float duration) {
  return To(std::move(getAlpha), std::move(setAlpha), to, duration);
}

Tween Tweens::Move(Transform& transform, glm::vec3 to, float duration) {
  return TransformTween(transform, TweenKind::Property, TransformProperty::WorldPosition, to, duration);
}

// MoveX(t, 5, 1) stores (5, 0, 0) with the mask 0b001: only x is to be written, and the zeros in y
// and z are not destinations. MoveY and MoveZ do the same with bits 0b010 and 0b100.
Tween Tweens::MoveX(Transform& transform, float x, float duration) {
  return TransformTween(transform, TweenKind::Property, TransformProperty::WorldPosition, glm::vec3(x, 0.f, 0.f),
                        duration, 0b001);
}

Tween Tweens::MoveY(Transform& transform, float y, float duration) {
  return TransformTween(transform, TweenKind::Property, TransformProperty::WorldPosition, glm::vec3(0.f, y, 0.f),
                        duration, 0b010);
}

Tween Tweens::MoveZ(Transform& transform, float z, float duration) {
  return TransformTween(transform, TweenKind::Property, TransformProperty::WorldPosition, glm::vec3(0.f, 0.f, z),
                        duration, 0b100);
}

Tween Tweens::LocalMove(Transform& transform, glm::vec3 to, float duration) {
  return TransformTween(transform, TweenKind::Property, TransformProperty::LocalPosition, to, duration);
}

Tween Tweens::Scale(Transform& transform, glm::vec3 to, float duration) {
  return TransformTween(transform, TweenKind::Property, TransformProperty::LocalScale, to, duration);
}

Tween Tweens::PunchScale(Transform& transform, glm::vec3 punch, float duration, int vibrato, float elasticity) {
  return Punch(transform, TransformProperty::LocalScale, punch, duration, vibrato, elasticity);
}

Tween Tweens::PunchPosition(Transform& transform, glm::vec3 punch, float duration, int vibrato, float elasticity) {
  return Punch(transform, TransformProperty::LocalPosition, punch, duration, vibrato, elasticity);
}

// Fills its own record, since the arc height and count must be in place before Start takes it;
// TransformTween starts the tween at once.
Tween Tweens::Jump(Transform& transform, glm::vec3 to, float power, int jumps, float duration) {
  TweenRecord r = Basic(TweenKind::Jump, duration);
  r.property = TransformProperty::WorldPosition;
  r.to = glm::vec4(to, 0.f);
  r.jumpPower = power;
  r.jumpCount = jumps;
  r.target = &transform;
  r.linked = true;
  r.link = transform.sceneObject().Handle();
  return Manager().Start(std::move(r));
}

// The wait is stored as the duration, so it gets the same check: a negative wait becomes 0.
Tween Tweens::Delay(float seconds) { return Manager().Start(Basic(TweenKind::Delay, seconds)); }

int Tweens::Kill(const void* target, bool complete) { return Manager().Kill(target, complete); }

void Tweens::KillAll() { Manager().KillAll(); }

bool Tweens::IsTweening(const void* target) { return Manager().IsTweening(target); }

std::size_t Tweens::ActiveCount() { return Manager().activeCount(); }

// Both deltas are needed because each record chooses game or real time for itself.
void Tweens::Update() { Manager().Update(Time::deltaTime(), Time::unscaledDeltaTime()); }

Ease Tweens::DefaultEase() { return Manager().defaultEase(); }

void Tweens::SetDefaultEase(Ease ease) { Manager().SetDefaultEase(ease); }

}  // namespace engine
