/*
 * Drives one enemy's model, health bar and health number. Awake looks the pieces up by child name
 * once and keeps raw pointers; later calls skip a bar or number that was not found. Movement
 * places the root and turns the model, while hits and freezing touch the number, the bar and the
 * tint. RemoveFromGame sets removing_, which blocks later flashes and a second removal, and its
 * last tween destroys the object.
 */
#include "game/views/enemy_view.h"

#include <glm/geometric.hpp>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "game/core/game_main.h"
#include "game/economy/calc_utils.h"
#include "game/views/death_particles_gold.h"
#include "game/views/enemy_health_bar_ui.h"
#include "game/views/main_camera.h"
#include "game/views/mesh_part.h"
#include "game/views/view_math.h"
#include "game/views/visual_library.h"
#include "game/views/world_label.h"

namespace bastivor {

std::unique_ptr<EnemyView> EnemyView::FromParams(const engine::BehaviourParams& params) {
  auto view = std::make_unique<EnemyView>();
  view->defaultHealthBar = params.GetColor("defaultHealthBar", view->defaultHealthBar);
  view->slowedHealthBar = params.GetColor("slowedHealthBar", view->slowedHealthBar);
  return view;
}

void EnemyView::Awake() {
  engine::SceneObject& self = sceneObject();
  if (auto* o = self.FindDescendant(kModel)) enemyTransform = &o->transform();
  if (auto* o = self.FindDescendant(kCanvas)) canvas = &o->transform();
  if (auto* o = self.FindDescendant(kHealthBar)) healthbar = o->GetComponent<EnemyHealthBarUI>();
  if (auto* o = self.FindDescendant(kHealthText)) healthAmountText = o->GetComponent<WorldLabel>();
  if (healthAmountText) healthAmountText->givesWay = true;  // a bunch shows the nearest one's health
  // Without a "Model" child the whole object serves as the model, so the later methods can use
  // enemyTransform without a null check.
  if (!enemyTransform) enemyTransform = &transform();
  CollectParts(enemyTransform->sceneObject());

  if (canvas) {
    // The canvas is turned to the view once, here; with no main camera yet it keeps the rotation
    // it has.
    if (MainCamera* cam = MainCamera::GetMainCamera()) {
      const engine::Camera& c = cam->camera();
      canvas->SetRotation(ViewMath::LookRotation(c.forward(), c.up()));
    }
  }
  const GameConfigTemplate* config = GameMain::GameConfig();
  if (canvas && config && !config->showInGameUI) canvas->sceneObject().SetActive(false);
  enemyTransform->SetRotation(ViewMath::LookRotation({0.f, 0.f, -1.f}));
  SetBarColor(defaultHealthBar);
}

std::string EnemyView::HealthText(double currentHealth) {
  if (currentHealth >= 1) return CalcUtils::FormatNumber(currentHealth, false);
  if (currentHealth > 0) return "1";
  return "";
}

void EnemyView::Populate(double health) {
  if (healthAmountText) healthAmountText->text = CalcUtils::FormatNumber(health, false);
  if (healthbar) healthbar->SetHealthBar(health, health);
}

void EnemyView::UpdatePosition(glm::vec3 position, glm::vec3 destination) {
  transform().SetPosition(position);
  // At the waypoint the direction would be the zero vector, which points nowhere, so the last
  // heading stays.
  if (position == destination) return;
  const glm::quat current = enemyTransform->rotation();
  glm::quat goal = ViewMath::LookRotation(destination - position);
  // The shorter way round, as a quaternion lerp does.
  if (glm::dot(current, goal) < 0.f) goal = -goal;
  // Each call covers about a tenth of the turn still left, so after ten calls roughly 0.9^10, or
  // 35%, remains. Blending two unit quaternions gives a shorter one, hence the normalize.
  enemyTransform->SetRotation(glm::normalize(current * (1.f - kTurnFraction) + goal * kTurnFraction));
}

void EnemyView::TakeDamage(double currentHealth, double totalHealth) {
  if (healthAmountText) healthAmountText->text = HealthText(currentHealth);
  if (healthbar) healthbar->SetHealthBar(currentHealth, totalHealth);
  Flash();
}

void EnemyView::CollectParts(const engine::SceneObject& object) {
  // Returning before the recursion leaves out the shadow's children as well.
  if (object.name() == kShadow) return;
  std::vector<MeshPart*> parts;
  object.GetComponents(parts);
  modelParts_.insert(modelParts_.end(), parts.begin(), parts.end());
  for (std::size_t i = 0; i < object.childCount(); ++i) CollectParts(*object.GetChild(i));
}

void EnemyView::Flash() {
  if (removing_ || modelParts_.empty()) return;
  // The key matches SetTarget below, so a hit during a flash restarts it from 1 and two tweens do
  // not fight over flash_.
  engine::Tweens::Kill(&flash_);
  SetFlash(1.f);
  engine::Tweens::To([this] { return flash_; }, [this](float f) { SetFlash(f); }, 0.f, kFlashSeconds)
      .SetTarget(&flash_)
      .SetLink(sceneObject());
}

void EnemyView::SetFlash(float flash) {
  flash_ = flash;
  // At flash 1 the tint is 1 + 1.2 * 1 = 2.2, at 0.5 it is 1.6, and at 0 it is back to 1.
  const float lit = 1.f + kFlashBoost * flash;
  for (MeshPart* part : modelParts_) part->tint = {lit, lit, lit, part->tint.a};
}

void EnemyView::SetBarColor(engine::Color color) {
  if (healthbar) healthbar->fillColor = color;
}

void EnemyView::StartFreeze() { SetBarColor(slowedHealthBar); }

void EnemyView::EndFreeze() { SetBarColor(defaultHealthBar); }

void EnemyView::TakeFatalDamage(double gold) {
  const GameConfigTemplate* config = GameMain::GameConfig();
  if (config && !config->deathParticles.empty()) {
    if (const engine::VisualTemplate* coins = VisualLibrary::Find(config->deathParticles)) {
      engine::SceneObject* burst = sceneObject().scene().Instantiate(*coins, transform().position());
      if (auto* particles = burst ? burst->GetComponent<DeathParticlesGold>() : nullptr) particles->Populate(gold);
    }
  }
  RemoveFromGame();
}

void EnemyView::RemoveFromGame() {
  if (removing_) return;
  removing_ = true;
  engine::Tweens::Kill(&flash_);
  // The killed tween can no longer bring the tint down, so it is reset by hand.
  SetFlash(0.f);
  if (healthbar) healthbar->FadeOut();
  if (healthAmountText) healthAmountText->text.clear();
  engine::Tweens::Kill(enemyTransform);
  engine::Tweens::PunchScale(*enemyTransform, 1.1f * transform().localScale(), 0.25f);
  // The punch lasts until 0.25 s and the shrink runs from 0.5 s to 1 s, so the two do not drive
  // the scale together.
  engine::Tweens::Scale(*enemyTransform, 0.f, 0.5f).SetDelay(0.5f).OnComplete([this] { CleanUp(); });
}

void EnemyView::CleanUp() { engine::Destroy(&sceneObject()); }

}  // namespace bastivor
