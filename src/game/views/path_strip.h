// The road the enemies walk, drawn as a flat strip along the path's waypoints with rounded corners and
// a darker kerb, built once from the path when the map appears.
#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/mesh.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_params.h"
#include "game/views/world_drawable.h"

namespace bastivor {

class PathStrip : public engine::Behaviour, public WorldDrawable {
 public:
  // Keys: width, color, edgeColor, edgeWidth.
  static std::unique_ptr<PathStrip> FromParams(const engine::BehaviourParams& params);

  // Builds the strip; Awake takes the current path (Waypoints::AllPoints).
  void Build(const std::vector<glm::vec3>& points);
  void Emit(engine::DrawList& list, const engine::Camera& camera) const override;

  const engine::Mesh& road() const { return road_; }

  float width = 0.9f;
  float edgeWidth = 0.12f;
  engine::Color color{0.78f, 0.66f, 0.45f, 1.f};
  engine::Color edgeColor{0.55f, 0.44f, 0.3f, 1.f};

 protected:
  void Awake() override;
  void OnEnable() override { JoinDrawSet(); }
  void OnDisable() override { LeaveDrawSet(); }

 private:
  static engine::Mesh Strip(const std::vector<glm::vec3>& points, float width, float height);

  engine::Mesh road_;
  engine::Mesh kerb_;
};

}  // namespace bastivor
