/*
 * Moves a shot's model in one of two ways: NewPosition sets place and heading directly, while Jump
 * hands the path to a tween and Update derives the heading from the distance covered since the
 * last frame.
 */
#include "game/views/tower_projectile_view.h"

#include <glm/geometric.hpp>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "game/views/view_math.h"

namespace bastivor {

void TowerProjectileView::NewPosition(glm::vec3 position, glm::vec3 target) {
  transform().SetPosition(position);
  const glm::vec3 to = target - position;
  // On top of the target there is no direction to face, so the last rotation stays.
  if (glm::length(to) > 1e-6f) transform().SetRotation(ViewMath::LookRotation(glm::normalize(to)));
}

void TowerProjectileView::Jump(glm::vec3 target, float height, float duration) {
  lobbed_ = true;
  // Taken before the tween starts, so the first Update measures from the launch point.
  lastPosition_ = transform().position();
  engine::Tweens::Jump(transform(), target, height, 1, duration).SetEase(engine::Ease::Linear);
}

// A lobbed shell noses along its arc: up on the way out, down on the way in.
void TowerProjectileView::Update() {
  if (!lobbed_) return;
  const glm::vec3 now = transform().position();
  const glm::vec3 moved = now - lastPosition_;
  lastPosition_ = now;
  if (glm::length(moved) > 1e-5f) transform().SetRotation(ViewMath::LookRotation(glm::normalize(moved)));
}

void TowerProjectileView::Delete() { engine::Destroy(&sceneObject()); }

}  // namespace bastivor
