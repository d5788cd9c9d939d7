// What a tower (or the drag preview) tells its visual. Owned by the tower; null headless.
#pragma once

#include <glm/vec3.hpp>
#include <optional>

namespace bastivor {

class Enemy;
class Tower;

class TowerViewHook {
 public:
  virtual ~TowerViewHook() = default;
  virtual void SetOwner(Tower* tower) = 0;
  virtual void Populate(float radius, bool isDraggedOut) = 0;
  // Every target update, none included.
  virtual void TrackTarget(const Enemy* currentTarget) = 0;
  virtual void OnLevelUp() = 0;
  virtual void HideRadius() = 0;
  // Placement effect once a dragged tower lands on its node.
  virtual void OnDrop() = 0;
  virtual void MoveTo(const glm::vec3& position) = 0;
  // The drag preview's look: over a free node it will be placed there, elsewhere it will not.
  virtual void ShowPlacement(bool overFreeNode) { (void)overFreeNode; }
  // World position of the muzzle marker, when the model has one.
  virtual std::optional<glm::vec3> MuzzlePosition() const = 0;
};

}  // namespace bastivor
