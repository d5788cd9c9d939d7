/*
 * Passes the simulated enemy's calls on to its view through a handle. The view is looked up afresh
 * on each call, and the call does nothing when the lookup gives null.
 */
#include "game/views/enemy_view_link.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace bastivor {

EnemyViewLink::~EnemyViewLink() {
  EnemyView* v = view_.Get();
  // A removing view already has CleanUp waiting at the end of its shrink; destroying it here would
  // cut the animation short.
  if (v && !v->isRemoving()) engine::Destroy(&v->sceneObject());
}

void EnemyViewLink::Populate(double health) {
  if (EnemyView* v = view_.Get()) v->Populate(health);
}

void EnemyViewLink::UpdatePosition(const glm::vec3& position, const glm::vec3& destination) {
  if (EnemyView* v = view_.Get()) v->UpdatePosition(position, destination);
}

void EnemyViewLink::StartFreeze() {
  if (EnemyView* v = view_.Get()) v->StartFreeze();
}

void EnemyViewLink::EndFreeze() {
  if (EnemyView* v = view_.Get()) v->EndFreeze();
}

void EnemyViewLink::TakeDamage(double currentHealth, double totalHealth) {
  if (EnemyView* v = view_.Get()) v->TakeDamage(currentHealth, totalHealth);
}

void EnemyViewLink::TakeFatalDamage(double gold) {
  if (EnemyView* v = view_.Get()) v->TakeFatalDamage(gold);
}

void EnemyViewLink::RemoveFromGame() {
  if (EnemyView* v = view_.Get()) v->RemoveFromGame();
}

}  // namespace bastivor
