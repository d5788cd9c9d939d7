#include "engine/scene/behaviour.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace engine {

Transform& Behaviour::transform() const { return object_->transform(); }

SceneHandle Behaviour::objectHandle() const { return object_ ? object_->Handle() : SceneHandle(); }

void Behaviour::Update() { inheritsUpdate_ = true; }

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!object_) return;
  object_->scene().NoteChange();
  object_->RefreshBehaviour(*this);
}

}  // namespace engine
