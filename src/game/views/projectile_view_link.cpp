/*
 * Passes a shot's movement calls on to its view through a handle that is asked anew each time, so
 * calls do nothing once it yields no view; destroying the link also destroys the view's object if
 * the handle still finds it.
 */
#include "game/views/projectile_view_link.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace bastivor {

ProjectileViewLink::~ProjectileViewLink() {
  if (TowerProjectileView* v = view_.Get()) engine::Destroy(&v->sceneObject());
}

void ProjectileViewLink::NewPosition(const glm::vec3& position, const glm::vec3& targetPosition) {
  if (TowerProjectileView* v = view_.Get()) v->NewPosition(position, targetPosition);
}

void ProjectileViewLink::Jump(const glm::vec3& targetPosition, float height, float duration) {
  if (TowerProjectileView* v = view_.Get()) v->Jump(targetPosition, height, duration);
}

void ProjectileViewLink::Delete() {
  if (TowerProjectileView* v = view_.Get()) v->Delete();
}

}  // namespace bastivor
