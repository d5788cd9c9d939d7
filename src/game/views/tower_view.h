// The visible model of one tower: turns its holder towards the tower's target, pops when placed, tapped
// or levelled, shows its range circle while dragged out or selected, sizes an upgrade marker by how
// many level steps the gold affords, and opens the tower details when tapped. A drag preview shows
// whether it will be placed: dim and red away from a free node, dropping onto one as it snaps. It decides nothing about
// combat; the simulated Tower drives it. Marker children are found by name (see the constants).
#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/event.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_params.h"
#include "engine/ui/pointer_handlers.h"
#include "game/battle/enemy_handle.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace bastivor {

class CurrencyProfile;
class MeshPart;
class ParticleBurst;
class Tower;

class TowerView : public engine::Behaviour, public engine::ITapHandler {
 public:
  static constexpr const char* kHolder = "Holder";
  static constexpr const char* kMuzzle = "Muzzle";
  static constexpr const char* kRange = "Range";
  static constexpr const char* kSelection = "Selection";
  static constexpr const char* kUpgradeMarker = "UpgradeMarker";
  static constexpr const char* kLevelUpParticles = "LevelUpParticles";
  static constexpr const char* kPlaceParticles = "PlaceParticles";

  // Keys: doesRotate, upgradeSizes.
  static std::unique_ptr<TowerView> FromParams(const engine::BehaviourParams& params);

  void Populate(float radius, bool isDraggedOut);
  void SetOwner(Tower* tower);
  void TrackTarget(const Enemy* target);
  void OnLevelUp();
  void OnDrop();
  void ShowPlacement(bool overFreeNode);
  // Unknown until the first ShowPlacement; placed towers never get one.
  std::optional<bool> placement() const { return placement_; }
  void ShowRadius();
  void HideRadius();
  void OpenTowerDetails(Tower* tower, TowerView* view);
  void CloseUpgradePanel(Tower* tower);
  void RotateSlerp(glm::vec3 direction, float turnSpeed);
  void UpgradeIndicator();
  void OnTapped(const engine::TapEventData& data) override;
  // The tower is going: forget it, so that nothing reaches it before the object is gone.
  void Detach();

  Tower* owner = nullptr;
  bool doesRotate = true;
  engine::Transform* muzzlePosition = nullptr;
  engine::Transform* towerHolder = nullptr;
  EnemyHandle currentTarget;
  MeshPart* rangeIndicator = nullptr;
  MeshPart* selectionIndicator = nullptr;
  engine::Transform* upgradeIndicator = nullptr;
  std::vector<float> upgradeSizes;
  ParticleBurst* levelUpParticles = nullptr;
  ParticleBurst* placeParticles = nullptr;
  CurrencyProfile* gold = nullptr;

  static inline engine::Event<Tower*, TowerView*> OnOpenTowerDetails;
  static inline engine::Event<> OnCloseTowerDetails;

  // The model's tint where the preview cannot stand: see-through and red, unlike any tower's colours.
  static constexpr engine::Color kCannotPlaceTint{1.f, 0.3f, 0.25f, 0.5f};
  static constexpr float kSnapDrop = 0.6f;  // units the holder falls as the preview snaps
  static constexpr float kSnapSeconds = 0.15f;

  static constexpr float kTurnSpeed = 10.f;
  static constexpr float kTweenSeconds = 0.25f;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Pop();
  void FindMarkers();
  // Leading buy quantities the gold affords: recomputed only when the gold or the level changed.
  int AffordableSteps();
  void SetRangeAlpha(float alpha);
  void TweenRangeScale(float to);
  void TweenRangeAlpha(float to);
  void SetSelectionTint(bool selected);
  void TintModel(engine::Color tint);
  void CollectModelParts(const engine::SceneObject& object);

  bool enabledOnce_ = false;
  engine::Subscription closePanel_;
  engine::Subscription openDetails_;
  double lastGold_ = -1;
  std::int32_t lastLevel_ = -1;
  int lastSteps_ = 0;
  std::optional<bool> placement_;
  glm::vec3 holderRest_{0.f};          // the holder's own local position, which the snap drops back to
  std::vector<MeshPart*> modelParts_;  // every part but the range and selection circles
};

}  // namespace bastivor
