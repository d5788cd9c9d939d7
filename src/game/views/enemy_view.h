// The visible model of one enemy: follows the simulated body and turns towards its next waypoint,
// keeps a health bar and number over its head (tinted while frozen), lights up for a moment at every
// hit (its "Shadow" part stays dark), and on removal pops, shrinks and
// destroys itself a second later; a kill first throws a burst of gold coins. Marker children by name:
// "Model" (turns, pops, shrinks), "Canvas" (faces the camera), "HealthBar", "HealthText".
#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_params.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace bastivor {

class EnemyHealthBarUI;
class MeshPart;
class WorldLabel;

class EnemyView : public engine::Behaviour {
 public:
  static constexpr const char* kModel = "Model";
  static constexpr const char* kCanvas = "Canvas";
  static constexpr const char* kHealthBar = "HealthBar";
  static constexpr const char* kHealthText = "HealthText";

  // Keys: defaultHealthBar, slowedHealthBar.
  static std::unique_ptr<EnemyView> FromParams(const engine::BehaviourParams& params);

  void Populate(double health);
  void UpdatePosition(glm::vec3 position, glm::vec3 destination);
  void TakeDamage(double currentHealth, double totalHealth);
  void StartFreeze();
  void EndFreeze();
  void TakeFatalDamage(double gold);
  void RemoveFromGame();
  void CleanUp();

  // The health number's text for a health value: "1" for anything above 0 and below 1, nothing at 0.
  static std::string HealthText(double currentHealth);

  bool isRemoving() const { return removing_; }

  engine::Transform* enemyTransform = nullptr;
  EnemyHealthBarUI* healthbar = nullptr;
  engine::Transform* canvas = nullptr;
  WorldLabel* healthAmountText = nullptr;
  engine::Color defaultHealthBar{0.35f, 0.85f, 0.3f, 1.f};
  engine::Color slowedHealthBar{0.35f, 0.7f, 1.f, 1.f};

  static constexpr float kTurnFraction = 0.1f;
  // A hit lights the model up for a moment: its parts' tint rises by kFlashBoost and falls back.
  static constexpr float kFlashBoost = 1.2f;
  static constexpr float kFlashSeconds = 0.12f;
  static constexpr const char* kShadow = "Shadow";  // stays dark when the model flashes

  // How lit the model is now, from 1 just after a hit down to 0.
  float flash() const { return flash_; }

 protected:
  void Awake() override;

 private:
  void SetBarColor(engine::Color color);
  void Flash();
  void SetFlash(float flash);
  void CollectParts(const engine::SceneObject& object);

  bool removing_ = false;
  float flash_ = 0.f;
  std::vector<MeshPart*> modelParts_;
};

}  // namespace bastivor
