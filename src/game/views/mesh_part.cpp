/*
 * Turns template parameters into a coloured mesh and adds it to the draw list with colour
 * multiplied by tint, so a changed `tint` shows at the next Emit while the mesh and base colour
 * stay untouched.
 */
#include "game/views/mesh_part.h"

#include "engine/render/draw_list.h"
#include "engine/scene/transform.h"
#include "game/views/mesh_cache.h"

namespace bastivor {

MeshPart::MeshPart(std::shared_ptr<const engine::Mesh> mesh, engine::Color color, int layer)
    : color(color), layer(layer), mesh_(std::move(mesh)) {}

std::unique_ptr<MeshPart> MeshPart::FromParams(const engine::BehaviourParams& params) {
  auto mesh = MeshCache::Get(params);
  if (!mesh) return nullptr;
  return std::make_unique<MeshPart>(std::move(mesh), params.GetColor("color", {0.8f, 0.8f, 0.8f, 1.f}),
                                    static_cast<int>(params.GetNumber("layer", 0)));
}

engine::Color MeshPart::DrawnColor() const {
  // Alpha multiplies too: a base alpha of 0.5 under a tint alpha of 0.5 draws at 0.25.
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

void MeshPart::Emit(engine::DrawList& list, const engine::Camera&) const {
  if (!mesh_) return;
  const engine::Color c = DrawnColor();
  if (c.a <= 0.003f) return;  // faded out: not worth a triangle
  list.AddMesh(*mesh_, transform().localToWorldMatrix(), c, layer);
}

}  // namespace bastivor
