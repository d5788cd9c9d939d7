// The battle's view factory: makes tower, enemy, projectile and build-node views, impact effects and
// gold numbers from the visual templates of the content, in one scene. Installing it is what attaches
// views to the simulation (the game window does; headless runs leave the factory empty). An unknown
// template id is logged once and that object runs without a view.
#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <set>
#include <string>

#include "game/battle/battle_view_factory.h"

namespace engine {
class Scene;
class SceneObject;
struct VisualTemplate;
}  // namespace engine

namespace bastivor {

class BattleViews : public BattleViewFactory {
 public:
  static constexpr const char* kCameraRig = "camera_rig";

  explicit BattleViews(engine::Scene& scene);
  ~BattleViews() override;
  BattleViews(const BattleViews&) = delete;
  BattleViews& operator=(const BattleViews&) = delete;

  // Becomes the battle's installed view factory (and stops being it when destroyed).
  void Install();
  // The camera rig (from the "camera_rig" template: rig, shake, camera) and the object that keeps the
  // map's visual in step with the build manager. Call once, before the battle builds its map.
  void BuildStage();

  std::unique_ptr<EnemyViewHook> CreateEnemyView(const std::string& templateId, const glm::vec3& position) override;
  std::unique_ptr<TowerViewHook> CreateTowerView(const std::string& templateId, const glm::vec3& position) override;
  std::unique_ptr<ProjectileViewHook> CreateProjectileView(const std::string& templateId,
                                                           const glm::vec3& position) override;
  std::unique_ptr<BuildNodeViewHook> CreateBuildNodeView(const std::string& templateId,
                                                         const glm::vec3& position) override;
  void SpawnEffect(const std::string& templateId, const glm::vec3& position) override;
  void ShowGoldNumber(const std::string& templateId, const glm::vec3& position, const std::string& text) override;

  engine::Scene& scene() const { return scene_; }

 private:
  engine::SceneObject* Make(const std::string& templateId, const glm::vec3& position, const char* what);
  template <typename View>
  View* MakeView(const std::string& templateId, const glm::vec3& position, const char* what);

  engine::Scene& scene_;
  std::set<std::string, std::less<>> warned_;
};

}  // namespace bastivor
