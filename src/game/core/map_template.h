// One map: the ground's look, the path's waypoints and the build-node markers, in world units on the
// ground plane (x across, z away from the camera).
#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

namespace bastivor {

struct MapTemplate {
  std::string name;
  std::string visualTemplate;               // ground and scenery template id
  std::vector<glm::vec3> BuildNodesParent;  // node positions; a node's index is its position here
  std::vector<glm::vec3> Waypoints;         // the path from spawn to exit
};

using MapTemplatePtr = std::shared_ptr<const MapTemplate>;

}  // namespace bastivor
