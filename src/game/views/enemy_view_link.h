// What the simulated enemy holds of its view. When the enemy lets go, a view that is playing its
// removal is left to finish it (it destroys itself a second later); any other view goes at once.
#pragma once

#include "engine/scene/behaviour_handle.h"
#include "game/battle/enemy_view_hook.h"
#include "game/views/enemy_view.h"

namespace bastivor {

class EnemyViewLink : public EnemyViewHook {
 public:
  explicit EnemyViewLink(EnemyView* view) : view_(view) {}
  ~EnemyViewLink() override;

  void Populate(double health) override;
  void UpdatePosition(const glm::vec3& position, const glm::vec3& destination) override;
  void StartFreeze() override;
  void EndFreeze() override;
  void TakeDamage(double currentHealth, double totalHealth) override;
  void TakeFatalDamage(double gold) override;
  void RemoveFromGame() override;

  EnemyView* view() const { return view_.Get(); }

 private:
  engine::BehaviourHandle<EnemyView> view_;
};

}  // namespace bastivor
