// A visual template: the plain description of a node tree that Scene::Instantiate builds. The content
// loader fills it from the data files; code and tests may build one by hand. Marker points (a tower's
// muzzle, a health bar's anchor) are simply named children.
#pragma once

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/behaviour_params.h"

namespace engine {

class Behaviour;

// One behaviour of a node: a kind registered with BehaviourRegistry and its parameters, or, for
// templates built in code, a factory that is used instead of the registry.
struct TemplateBehaviour {
  std::string kind;
  BehaviourParams params;
  std::function<std::unique_ptr<Behaviour>()> factory;
};

struct VisualTemplate {
  std::string name;
  glm::vec3 position{0.f};  // local; the root's is replaced by the position given to Instantiate
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  glm::vec3 scale{1.f};
  bool active = true;
  std::vector<TemplateBehaviour> behaviours;
  std::vector<VisualTemplate> children;
};

}  // namespace engine
