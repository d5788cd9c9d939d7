/*
 * Passes a call on to the view only while the handle still finds one, so a tower can go on being
 * simulated after its view's object is gone; the calls then do nothing.
 */
#include "game/views/tower_view_link.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace bastivor {

TowerViewLink::~TowerViewLink() {
  if (TowerView* v = view_.Get()) {
    // Detach must come first: it cuts the view's tie to the tower, which may be gone before the
    // object is.
    v->Detach();
    engine::Destroy(&v->sceneObject());
  }
}

void TowerViewLink::SetOwner(Tower* tower) {
  if (TowerView* v = view_.Get()) v->SetOwner(tower);
}

void TowerViewLink::Populate(float radius, bool isDraggedOut) {
  if (TowerView* v = view_.Get()) v->Populate(radius, isDraggedOut);
}

void TowerViewLink::TrackTarget(const Enemy* currentTarget) {
  if (TowerView* v = view_.Get()) v->TrackTarget(currentTarget);
}

void TowerViewLink::OnLevelUp() {
  if (TowerView* v = view_.Get()) v->OnLevelUp();
}

void TowerViewLink::HideRadius() {
  if (TowerView* v = view_.Get()) v->HideRadius();
}

void TowerViewLink::OnDrop() {
  if (TowerView* v = view_.Get()) v->OnDrop();
}

void TowerViewLink::MoveTo(const glm::vec3& position) {
  if (TowerView* v = view_.Get()) v->transform().SetPosition(position);
}

void TowerViewLink::ShowPlacement(bool overFreeNode) {
  if (TowerView* v = view_.Get()) v->ShowPlacement(overFreeNode);
}

std::optional<glm::vec3> TowerViewLink::MuzzlePosition() const {
  const TowerView* v = view_.Get();
  // No position comes back when the view is gone or its model has no muzzle.
  if (!v || !v->muzzlePosition) return std::nullopt;
  return v->muzzlePosition->position();
}

}  // namespace bastivor
