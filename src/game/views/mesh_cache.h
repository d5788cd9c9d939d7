// Builds the low-poly meshes that model parts name ("box", "cylinder", "ring", ...) from their
// parameters, once per distinct shape: two hundred goblins share one head. The loader asks the same
// code to check a part's numbers, so content and game agree on what a shape needs.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/scene/behaviour_params.h"

namespace bastivor {

struct MeshProblem {
  std::string field;
  std::string message;
};

class MeshCache {
 public:
  // The shared mesh for these parameters, or null with `problem` filled when they make no shape.
  static std::shared_ptr<const engine::Mesh> Get(const engine::BehaviourParams& params, MeshProblem* problem = nullptr);
  // Every shape name, for messages.
  static const std::vector<std::string>& ShapeNames();
  // The parameter keys a mesh part reads (besides the colour and layer keys of MeshPart).
  static bool IsShapeKey(std::string_view key);
  static std::size_t size() { return Meshes().size(); }
  static void Clear() { Meshes().clear(); }

  // Flat shapes the engine's builder has no word for: a disc and a ring lying on y = 0, facing up.
  static engine::Mesh Disc(float radius, int segments);
  static engine::Mesh Ring(float radius, float width, int segments);

 private:
  static std::map<std::string, std::shared_ptr<const engine::Mesh>, std::less<>>& Meshes();
};

}  // namespace bastivor
