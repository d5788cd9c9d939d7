// What a shot in flight holds of its view; the view goes with the shot.
#pragma once

#include "engine/scene/behaviour_handle.h"
#include "game/battle/projectile_view_hook.h"
#include "game/views/tower_projectile_view.h"

namespace bastivor {

class ProjectileViewLink : public ProjectileViewHook {
 public:
  explicit ProjectileViewLink(TowerProjectileView* view) : view_(view) {}
  ~ProjectileViewLink() override;

  void NewPosition(const glm::vec3& position, const glm::vec3& targetPosition) override;
  void Jump(const glm::vec3& targetPosition, float height, float duration) override;
  void Delete() override;

  TowerProjectileView* view() const { return view_.Get(); }

 private:
  engine::BehaviourHandle<TowerProjectileView> view_;
};

}  // namespace bastivor
