// One coloured low-poly piece of a model (a tower's roof, a goblin's ear), drawn at its object's world
// transform. Views recolour parts through `tint` and fade them through its alpha; the template's
// colour stays as authored.
#pragma once

#include <memory>

#include "engine/core/color.h"
#include "engine/render/mesh.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_params.h"
#include "game/views/world_drawable.h"

namespace bastivor {

class MeshPart : public engine::Behaviour, public WorldDrawable {
 public:
  MeshPart() = default;
  MeshPart(std::shared_ptr<const engine::Mesh> mesh, engine::Color color, int layer = 0);
  // From template parameters: the shape keys of MeshCache, "color" and "layer". Null on a bad shape.
  static std::unique_ptr<MeshPart> FromParams(const engine::BehaviourParams& params);

  void Emit(engine::DrawList& list, const engine::Camera& camera) const override;

  const engine::Mesh* mesh() const { return mesh_.get(); }
  engine::Color color;
  engine::Color tint{1.f, 1.f, 1.f, 1.f};
  int layer = 0;

  // The colour drawn: colour × tint.
  engine::Color DrawnColor() const;

 protected:
  void OnEnable() override { JoinDrawSet(); }
  void OnDisable() override { LeaveDrawSet(); }

 private:
  std::shared_ptr<const engine::Mesh> mesh_;
};

}  // namespace bastivor
