// Makes the visuals of the battle from their template ids. None is installed headless, and then every
// simulated object runs without a visual; the views install one.
#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "game/battle/build_node_view_hook.h"
#include "game/battle/enemy_view_hook.h"
#include "game/battle/projectile_view_hook.h"
#include "game/battle/tower_view_hook.h"

namespace bastivor {

class BattleViewFactory {
 public:
  virtual ~BattleViewFactory() = default;
  virtual std::unique_ptr<EnemyViewHook> CreateEnemyView(const std::string& templateId, const glm::vec3& position) = 0;
  virtual std::unique_ptr<TowerViewHook> CreateTowerView(const std::string& templateId, const glm::vec3& position) = 0;
  virtual std::unique_ptr<ProjectileViewHook> CreateProjectileView(const std::string& templateId,
                                                                   const glm::vec3& position) = 0;
  virtual std::unique_ptr<BuildNodeViewHook> CreateBuildNodeView(const std::string& templateId,
                                                                 const glm::vec3& position) = 0;
  // Fire-and-forget effects: impact particles, the floating gold number of a kill.
  virtual void SpawnEffect(const std::string& templateId, const glm::vec3& position) = 0;
  virtual void ShowGoldNumber(const std::string& templateId, const glm::vec3& position, const std::string& text) = 0;
};

}  // namespace bastivor
