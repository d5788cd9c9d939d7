/*
 * Turns template ids into scene objects and hands the battle a link to each view. The Create calls
 * go through MakeView, which instantiates by way of Make and then looks for the wanted behaviour
 * on the root; effects need no behaviour and use Make alone. Both helpers share one set of ids
 * already warned about, and a failure comes back as null, so the battle carries on without that
 * view.
 */
#include "game/views/battle_views.h"

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/battle/battle_hooks.h"
#include "game/views/build_node_view_link.h"
#include "game/views/damage_number_ui.h"
#include "game/views/enemy_view_link.h"
#include "game/views/map_view.h"
#include "game/views/projectile_view_link.h"
#include "game/views/tower_view_link.h"
#include "game/views/view_behaviours.h"
#include "game/views/visual_library.h"

namespace bastivor {

// Gold numbers float a little above the enemy's feet, where its health bar was.
constexpr float kGoldNumberHeight = 1.1f;

// Behaviours are registered here, ahead of any template this factory instantiates.
BattleViews::BattleViews(engine::Scene& scene) : scene_(scene) { ViewBehaviours::Register(); }

BattleViews::~BattleViews() {
  // Clears the hook only while it still points here, so a factory installed later stays in place.
  if (BattleHooks::Installed().views == this) BattleHooks::Installed().views = nullptr;
}

void BattleViews::Install() { BattleHooks::Installed().views = this; }

void BattleViews::BuildStage() {
  // A missing rig is logged but does not stop the stage: the map object is made either way.
  if (const engine::VisualTemplate* rig = VisualLibrary::Find(kCameraRig)) {
    scene_.Instantiate(*rig, rig->position);
  } else {
    engine::Log::Warning("There is no \"{0}\" visual template; the battlefield has no camera", kCameraRig);
  }
  scene_.CreateObject("Map")->AddComponent<MapView>();
}

engine::SceneObject* BattleViews::Make(const std::string& templateId, const glm::vec3& position, const char* what) {
  const engine::VisualTemplate* visual = VisualLibrary::Find(templateId);
  if (!visual) {
    // The insert reports true only the first time an id goes in, so a hundred spawns of one
    // unknown id log a single line.
    if (warned_.insert(templateId).second) {
      engine::Log::Warning("No visual template \"{0}\" for a {1}; it is shown without one", templateId, what);
    }
    return nullptr;
  }
  return scene_.Instantiate(*visual, position);
}

template <typename View>
View* BattleViews::MakeView(const std::string& templateId, const glm::vec3& position, const char* what) {
  engine::SceneObject* object = Make(templateId, position, what);
  if (!object) return nullptr;
  View* view = object->GetComponent<View>();
  // The object has been instantiated by now but cannot serve without its view, so it is destroyed
  // instead of being left in the scene. The null view is then what the caller gets.
  if (!view) {
    if (warned_.insert(templateId).second) {
      engine::Log::Warning("Visual template \"{0}\" has no view behaviour for a {1} on its root", templateId, what);
    }
    engine::Destroy(object);
  }
  return view;
}

std::unique_ptr<EnemyViewHook> BattleViews::CreateEnemyView(const std::string& templateId, const glm::vec3& position) {
  EnemyView* view = MakeView<EnemyView>(templateId, position, "enemy");
  // The link is made only around a real view, so the battle has just the pointer to test and never
  // holds an empty link from here.
  return view ? std::make_unique<EnemyViewLink>(view) : nullptr;
}

std::unique_ptr<TowerViewHook> BattleViews::CreateTowerView(const std::string& templateId, const glm::vec3& position) {
  TowerView* view = MakeView<TowerView>(templateId, position, "tower");
  return view ? std::make_unique<TowerViewLink>(view) : nullptr;
}

std::unique_ptr<ProjectileViewHook> BattleViews::CreateProjectileView(const std::string& templateId,
                                                                      const glm::vec3& position) {
  TowerProjectileView* view = MakeView<TowerProjectileView>(templateId, position, "projectile");
  return view ? std::make_unique<ProjectileViewLink>(view) : nullptr;
}

std::unique_ptr<BuildNodeViewHook> BattleViews::CreateBuildNodeView(const std::string& templateId,
                                                                    const glm::vec3& position) {
  BuildNodeView* view = MakeView<BuildNodeView>(templateId, position, "build node");
  return view ? std::make_unique<BuildNodeViewLink>(view) : nullptr;
}

void BattleViews::SpawnEffect(const std::string& templateId, const glm::vec3& position) {
  // Nothing keeps the returned object, so ending the effect is up to the behaviours on its
  // template.
  Make(templateId, position, "effect");
}

// For an enemy standing at y = 0 the number starts at 1.1 and, after the half-unit rise that
// Populate starts, ends at 1.6.
void BattleViews::ShowGoldNumber(const std::string& templateId, const glm::vec3& position, const std::string& text) {
  DamageNumberUI* number =
      MakeView<DamageNumberUI>(templateId, position + glm::vec3(0.f, kGoldNumberHeight, 0.f), "gold number");
  if (number) number->Populate(text);
}

}  // namespace bastivor
