/*
 * Holds one table that ties the name of a behaviour kind to its factory and to the rules of its
 * parameters. Register hands the factories to the engine's registry, while Kinds, Rules and Rule
 * answer from the same table, so a kind added there is both buildable and checkable. The table is
 * built on first use and does not change afterwards, so pointers into it stay valid until the
 * program ends. Nothing here applies the rules when a behaviour is built; that is up to the
 * caller.
 */
#include "game/views/view_behaviours.h"

#include <map>
#include <memory>

#include "engine/scene/behaviour_registry.h"
#include "engine/ui/collider.h"
#include "game/views/battlefield_framing.h"
#include "game/views/build_node_view.h"
#include "game/views/camera_shake.h"
#include "game/views/damage_number_ui.h"
#include "game/views/death_particles_gold.h"
#include "game/views/enemy_health_bar_ui.h"
#include "game/views/enemy_view.h"
#include "game/views/ground_plane.h"
#include "game/views/main_camera.h"
#include "game/views/mesh_part.h"
#include "game/views/particle_burst.h"
#include "game/views/particle_clean_up.h"
#include "game/views/path_strip.h"
#include "game/views/rotate.h"
#include "game/views/tower_projectile_view.h"
#include "game/views/tower_view.h"
#include "game/views/world_label.h"

namespace bastivor {
namespace {

using engine::BehaviourParams;
using T = ParamType;

struct KindEntry {
  std::vector<ParamRule> rules;
  engine::BehaviourFactory factory;
};

// For kinds that take no parameters: whatever the template passes is dropped, so such a kind goes
// with an empty rule list.
template <typename B>
engine::BehaviourFactory Plain() {
  return [](const BehaviourParams&) { return std::make_unique<B>(); };
}

// Needs a static B::FromParams; the stated return type turns its pointer to B into one to the base
// class.
template <typename B>
engine::BehaviourFactory FromParams() {
  return [](const BehaviourParams& p) -> std::unique_ptr<engine::Behaviour> { return B::FromParams(p); };
}

// The collider's own defaults serve as fallbacks, so with only a radius given the centre stays
// where the class puts it.
std::unique_ptr<engine::Behaviour> MakeSphereCollider(const BehaviourParams& p) {
  auto c = std::make_unique<engine::SphereCollider>();
  c->center = p.GetVector3("center", c->center);
  c->radius = p.GetFloat("radius", c->radius);
  return c;
}

std::unique_ptr<engine::Behaviour> MakeBoxCollider(const BehaviourParams& p) {
  auto c = std::make_unique<engine::BoxCollider>();
  c->center = p.GetVector3("center", c->center);
  c->size = p.GetVector3("size", c->size);
  return c;
}

const std::map<std::string, KindEntry, std::less<>>& Entries() {
  // A rule reads key, type, lowest, highest; without limits ParamRule's own -1e6 to 1e6 stand.
  // Limits belong to the kind, not to the key: radius may be 0 for a MeshPart but must be at least
  // 0.01 for a SphereCollider. A new parameter needs a rule here too, as the content loader checks
  // templates against these.
  static const std::map<std::string, KindEntry, std::less<>> entries = {
      {"MeshPart",
       {{{"shape", T::Text},
         {"size", T::Vector3},
         {"radius", T::Number, 0, 50},
         {"height", T::Number, 0, 50},
         {"width", T::Number, 0, 50},
         {"depth", T::Number, 0, 50},
         {"segments", T::WholeNumber, 3, 64},
         {"rings", T::WholeNumber, 2, 64},
         {"outline", T::Floats},
         {"color", T::Color},
         {"layer", T::WholeNumber, -10, 10}},
        FromParams<MeshPart>()}},
      {"ParticleBurst",
       {{{"burst", T::WholeNumber, 0, 200},
         {"burstMin", T::WholeNumber, 0, 200},
         {"burstMax", T::WholeNumber, 0, 200},
         {"lifetime", T::Number, 0.05, 10},
         {"speed", T::Number, 0, 30},
         {"spread", T::Number, 0, 5},
         {"gravity", T::Number, -50, 50},
         {"size", T::Number, 0.005, 2},
         {"color", T::Color},
         {"endColor", T::Color},
         {"playOnAwake", T::Bool}},
        FromParams<ParticleBurst>()}},
      {"WorldLabel",
       {{{"text", T::Text},
         {"height", T::Number, 0.01, 5},
         {"color", T::Color},
         {"fontSize", T::WholeNumber, 6, 128},
         {"bold", T::Bool}},
        FromParams<WorldLabel>()}},
      {"EnemyHealthBarUI",
       {{{"width", T::Number, 0.01, 5}, {"height", T::Number, 0.01, 2}, {"color", T::Color}, {"backColor", T::Color}},
        FromParams<EnemyHealthBarUI>()}},
      {"TowerView", {{{"doesRotate", T::Bool}, {"upgradeSizes", T::Floats, 0, 10}}, FromParams<TowerView>()}},
      {"EnemyView", {{{"defaultHealthBar", T::Color}, {"slowedHealthBar", T::Color}}, FromParams<EnemyView>()}},
      {"DamageNumberUI", {{}, Plain<DamageNumberUI>()}},
      {"DeathParticlesGold", {{}, Plain<DeathParticlesGold>()}},
      {"ParticleCleanUp", {{}, Plain<ParticleCleanUp>()}},
      {"TowerProjectileView", {{}, Plain<TowerProjectileView>()}},
      {"GroundPlane", {{{"color", T::Color}}, FromParams<GroundPlane>()}},
      {"BuildNodeView", {{}, Plain<BuildNodeView>()}},
      {"MainCamera", {{{"verticalFov", T::Number, 10, 120}}, FromParams<MainCamera>()}},
      {"BattlefieldFraming",
       {{{"nodeMargin", T::Number, 0, 5},
         {"towerHeight", T::Number, 0, 10},
         {"towerTopMargin", T::Number, 0, 5},
         {"pathMargin", T::Number, 0, 5}},
        FromParams<BattlefieldFraming>()}},
      {"Rotate", {{{"rotateSpeed", T::Number, -7200, 7200}}, FromParams<Rotate>()}},
      {"CameraShake",
       {{{"maximumTranslationShake", T::Vector3},
         {"frequency", T::Number, 0, 200},
         {"traumaExponent", T::Number, 0.1, 10},
         {"recoverySpeed", T::Number, 0, 100}},
        FromParams<CameraShake>()}},
      {"PathStrip",
       {{{"width", T::Number, 0.05, 5}, {"color", T::Color}, {"edgeColor", T::Color}, {"edgeWidth", T::Number, 0, 2}},
        FromParams<PathStrip>()}},
      // The engine's tap shapes, so that templates can give towers and the ground their colliders.
      {"SphereCollider", {{{"center", T::Vector3}, {"radius", T::Number, 0.01, 50}}, MakeSphereCollider}},
      {"BoxCollider", {{{"center", T::Vector3}, {"size", T::Vector3}}, MakeBoxCollider}},
  };
  return entries;
}

}  // namespace

void ViewBehaviours::Register() {
  for (const auto& [kind, entry] : Entries()) {
    // The check makes a second call harmless, and a factory registered earlier under the same name
    // stays in use.
    if (!engine::BehaviourRegistry::IsRegistered(kind)) engine::BehaviourRegistry::Register(kind, entry.factory);
  }
}

const std::vector<std::string>& ViewBehaviours::Kinds() {
  // Collected once; the map keeps its keys sorted, so the kinds come out alphabetically,
  // BattlefieldFraming first, and not in the order of the table.
  static const std::vector<std::string> kinds = [] {
    std::vector<std::string> k;
    for (const auto& [kind, entry] : Entries()) k.push_back(kind);
    return k;
  }();
  return kinds;
}

const std::vector<ParamRule>* ViewBehaviours::Rules(std::string_view kind) {
  const auto it = Entries().find(kind);
  // A known kind without parameters, such as DamageNumberUI, gives a pointer to an empty list,
  // which is not the same as null.
  return it == Entries().end() ? nullptr : &it->second.rules;
}

const ParamRule* ViewBehaviours::Rule(std::string_view kind, std::string_view key) {
  const auto* rules = Rules(kind);
  // Null stands for an unknown kind as well as an unknown key; a caller that must tell them apart
  // asks Rules first.
  if (!rules) return nullptr;
  for (const auto& r : *rules) {
    if (r.key == key) return &r;
  }
  return nullptr;
}

}  // namespace bastivor
