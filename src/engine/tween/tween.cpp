/*
 * Forwards each setting to the manager's record of the tween. Every method looks the record up
 * anew by index and generation, and a tween that has ended resolves to null, which turns the call
 * into a no-op.
 */
#include "engine/tween/tween.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_manager.h"

namespace engine {

TweenRecord* Tween::Record() const { return manager_ ? manager_->Resolve(index_, generation_) : nullptr; }

Tween& Tween::SetEase(Ease ease) {
  if (TweenRecord* r = Record()) r->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  TweenRecord* r = Record();
  // Once started, the start value has been read, so a late delay is ignored.
  if (!r || r->started) return *this;
  if (!std::isfinite(seconds) || seconds < 0.f) {
    Log::Warning("Tween: a delay must be a finite number of seconds, at least 0; got {0}, using none", seconds);
    seconds = 0.f;
  }
  r->delayLeft = seconds;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  TweenRecord* r = Record();
  if (!r) return *this;
  if (loops == 0 || loops < -1) {
    Log::Warning("Tween: loops must be at least 1, or -1 for endless; got {0}, playing once", loops);
    loops = 1;
  }
  // Replaces the count of plays still to come, the current one included, even in mid-run.
  r->loopsLeft = loops;
  r->loopType = type;
  return *this;
}

Tween& Tween::SetUpdate(TweenUpdate update) {
  if (TweenRecord* r = Record()) r->update = update;
  return *this;
}

Tween& Tween::SetTarget(const void* target) {
  if (TweenRecord* r = Record()) r->target = target;
  return *this;
}

Tween& Tween::SetLink(const SceneObject& object) { return SetLink(object.Handle()); }

Tween& Tween::SetLink(SceneHandle object) {
  if (TweenRecord* r = Record()) {
    r->linked = true;
    r->link = object;
  }
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  // A second call replaces the earlier callback.
  if (TweenRecord* r = Record()) r->onComplete = std::move(callback);
  return *this;
}

bool Tween::IsActive() const { return Record() != nullptr; }

void Tween::Kill(bool complete) {
  // KillOne takes only the index, so the lookup keeps an old handle from killing the slot's next
  // tween.
  if (Record()) manager_->KillOne(index_, complete);
}

}  // namespace engine
