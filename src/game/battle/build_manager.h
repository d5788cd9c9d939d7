// Owns the battlefield's layout and its towers: builds the profile's map with its nodes and path, lets
// the player drag a tower type onto a free node and pay for it, sells towers, restores saved towers and
// turns them back into records, and ticks every tower each frame.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/event.h"
#include "game/battle/build_node.h"
#include "game/battle/ground_ray.h"
#include "game/battle/tower.h"
#include "game/battle/tower_schedule.h"
#include "game/battle/tower_view_hook.h"
#include "game/battle/waypoints.h"
#include "game/core/map_template.h"
#include "game/core/tower_template.h"
#include "game/persistence/tower_profile.h"

namespace bastivor {

class BuildManager {
 public:
  static constexpr float placeTowerRange = 1.5f;

  BuildManager();
  ~BuildManager();
  BuildManager(const BuildManager&) = delete;
  BuildManager& operator=(const BuildManager&) = delete;

  void Tick();
  void OnDragOutTower(const TowerTemplatePtr& tower);
  // One drag step: the point `enter` along the ray, on the ground.
  void DragTower(const GroundRay& ray, float enter);
  void OnReleaseTower();
  void DeployTower();
  void DeployTowerCommon(const TowerTemplatePtr& deployedTemplate);
  bool CanSellTower() const;
  void SellTower(Tower& tower);
  static double GetNewTowerCost(const TowerTemplate& checkedTowerTemplate);
  void LoadTowerProfiles(const std::vector<TowerProfile>& towerProfiles);
  std::vector<TowerProfile> GetTowerProfiles() const;
  void SpawnNewMap();
  void PrestigeAccount();
  // Every tower recomputes its attack speed and hit effects (after an upgrade is bought).
  void RefreshTowerStats();

  // The tower with this id while it stands, else none.
  static Tower* FindTower(std::uint64_t id);

  const std::vector<std::unique_ptr<BuildNode>>& nodes() const { return nodes_; }
  bool isDragging() const { return isDragging_; }
  const TowerTemplatePtr& towerTemplate() const { return towerTemplate_; }
  TowerViewHook* previewTower() const { return previewTower_.get(); }
  BuildNode* targetNode() const { return targetNode_; }
  std::int32_t buildNodeIndex() const { return buildNodeIndex_; }
  const MapTemplate* currentMap() const { return currentMap_.get(); }
  // Where the preview stands: on the snapped node, or floating ahead of the pointer.
  const glm::vec3& previewPosition() const { return previewPosition_; }

  // Every placed tower in placement (or restore) order, and the count per type on the map.
  static inline std::vector<std::unique_ptr<Tower>> AllTowers;
  static inline std::map<const TowerTemplate*, std::int32_t> AllTowerCounts;

  static inline engine::Event<const TowerTemplatePtr&> OnDeployTower;
  static inline engine::Event<const TowerTemplatePtr&> OnSellTower;

 private:
  void ClearMap();
  void MovePreview(const glm::vec3& position);
  // The frame's pass over the towers, in placement order.
  void TickTowers(const TargetSearch* search);

  std::vector<std::unique_ptr<BuildNode>> nodes_;
  bool isDragging_ = false;
  // A node's markers may be animating: set by every call that starts an animation, cleared by the
  // frame that finds them all at rest, so a frame without a drag does not visit the nodes.
  bool markersMoving_ = true;
  TowerTemplatePtr towerTemplate_;
  std::unique_ptr<TowerViewHook> previewTower_;
  BuildNode* targetNode_ = nullptr;
  std::int32_t buildNodeIndex_ = 0;
  MapTemplatePtr currentMap_;
  std::optional<Waypoints> waypoints_;
  glm::vec3 previewPosition_{0.f};
  TowerSchedule schedule_;
};

}  // namespace bastivor
