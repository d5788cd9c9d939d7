/*
 * Flattens a visual template into a list of meshes with world matrices, places a camera around
 * their joint bounds, lets the geometry pass turn them into screen triangles and fills those into
 * a pixel buffer. The fill keeps no depth, so what hides what rests wholly on the order in which
 * the pass delivers the triangles. Everything is local to one Render call except the meshes, which
 * come from MeshCache and are shared.
 */
#include "game/views/model_portrait.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/geometry_pass.h"
#include "game/views/mesh_cache.h"
#include "game/views/tower_view.h"

namespace bastivor {
namespace {

struct Part {
  std::shared_ptr<const engine::Mesh> mesh;
  glm::mat4 world;
  engine::Color color;
};

// The markers a tower shows only in play.
bool IsMarker(std::string_view name) {
  return name == TowerView::kRange || name == TowerView::kSelection || name == TowerView::kUpgradeMarker;
}

// Walks the template depth first, handing each node's world matrix down to its children. Returning
// early at an inactive node or a marker drops everything below it as well.
void Collect(const engine::VisualTemplate& node, const glm::mat4& parent, bool isRoot, std::vector<Part>& out) {
  if (!node.active || IsMarker(node.name)) return;
  // The root's own position is dropped so the model is built around the origin; its rotation and
  // scale still count.
  const glm::vec3 position = isRoot ? glm::vec3(0.f) : node.position;
  const glm::mat4 world = parent * glm::translate(glm::mat4(1.f), position) * glm::mat4_cast(node.rotation) *
                          glm::scale(glm::mat4(1.f), node.scale);
  for (const auto& b : node.behaviours) {
    // Ground decals (shadows, pads) lie on the layers under the models; a portrait has no ground.
    if (b.kind != "MeshPart" || b.params.GetNumber("layer", 0) < 0) continue;
    // A node whose shape gives no mesh adds no part, but its children are still visited.
    if (auto mesh = MeshCache::Get(b.params)) {
      out.push_back({std::move(mesh), world, b.params.GetColor("color", {0.8f, 0.8f, 0.8f, 1.f})});
    }
  }
  for (const auto& child : node.children) Collect(child, world, false, out);
}

// Adding 0.5 rounds to the nearest step instead of cutting off: 0.5 becomes 127.5, then 128. The
// clamp keeps the value within what a byte can hold.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

// Fills one screen triangle over what is there, blending by the vertex alpha; pixel centres inside
// the triangle (either winding) are covered.
void FillTriangle(engine::Image& image, const engine::GeometryVertex* v) {
  const glm::vec2 a{v[0].x, v[0].y}, b{v[1].x, v[1].y}, c{v[2].x, v[2].y};
  // Twice the signed area, its sign giving the winding. The weights below are divided by it, so
  // they come out positive inside the triangle for both windings. Near zero the division would
  // blow up, hence the early return.
  const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  if (std::abs(area) < 1e-6f) return;
  // The triangle's bounding box is cut to the image, which keeps the writes inside the buffer. A
  // triangle wholly outside leaves an empty range and the loops do not run.
  const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
  const int x1 = std::min(image.width - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
  const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
  const int y1 = std::min(image.height - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
  // Shading is flat: the first vertex supplies colour and alpha for the whole triangle.
  const float alpha = v[0].a / 255.f;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const glm::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      const float w0 = ((b.x - p.x) * (c.y - p.y) - (b.y - p.y) * (c.x - p.x)) / area;
      const float w1 = ((c.x - p.x) * (a.y - p.y) - (c.y - p.y) * (a.x - p.x)) / area;
      const float w2 = 1.f - w0 - w1;
      // A weight of exactly 0 passes, so a pixel centre on an edge counts as inside.
      if (w0 < 0.f || w1 < 0.f || w2 < 0.f) continue;
      std::uint8_t* px = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
      // Moves the stored value towards the vertex colour by alpha: 100 under 200 with a vertex
      // alpha of 51 (a fifth) becomes 120.
      px[0] = static_cast<std::uint8_t>(px[0] + (v[0].r - px[0]) * alpha);
      px[1] = static_cast<std::uint8_t>(px[1] + (v[0].g - px[1]) * alpha);
      px[2] = static_cast<std::uint8_t>(px[2] + (v[0].b - px[2]) * alpha);
      // Alpha only builds up towards 255: 128 under a fifth of cover gains 25.4 and is stored as
      // 153.
      px[3] = static_cast<std::uint8_t>(std::min(255.f, px[3] + (255.f - px[3]) * alpha));
    }
  }
}

}  // namespace

engine::ImageRef ModelPortrait::Render(const engine::VisualTemplate& visual, int size, engine::Color background) {
  if (size < 8 || size > 1024) return nullptr;
  std::vector<Part> parts;
  Collect(visual, glm::mat4(1.f), true, parts);
  if (parts.empty()) return nullptr;

  // Frame the parts' bounding spheres from the front (+z, where models face) and somewhat above.
  glm::vec3 low(1e9f), high(-1e9f);
  for (const Part& p : parts) {
    const glm::vec3 c = glm::vec3(p.world * glm::vec4(p.mesh->boundsCentre(), 1.f));
    // The length of a matrix column is the scale along that axis. The largest of the three is
    // used, so a scale of (1, 2, 1) doubles the sphere's radius.
    const float r =
        p.mesh->boundsRadius() * std::max({glm::length(glm::vec3(p.world[0])), glm::length(glm::vec3(p.world[1])),
                                           glm::length(glm::vec3(p.world[2]))});
    low = glm::min(low, c - glm::vec3(r));
    high = glm::max(high, c + glm::vec3(r));
  }
  const glm::vec3 centre = (low + high) * 0.5f;
  // Half the diagonal of the box around all spheres. The lower limit keeps the camera from landing
  // on the centre when the bounds have no size.
  const float radius = std::max(glm::length(high - low) * 0.5f, 0.05f);
  constexpr float kFov = 30.f;
  engine::Camera camera;
  camera.SetVerticalFov(kFov);
  camera.SetViewportSize(glm::vec2(static_cast<float>(size)));
  // Dividing by the sine of half the view angle gives the distance at which a sphere of this
  // radius just touches the view cone: 3.86 for radius 1. The factor then brings the camera in to
  // 2.63.
  const float distance = radius / std::sin(glm::radians(kFov * 0.5f)) * 0.68f;
  camera.SetPosition(centre + glm::normalize(glm::vec3(0.45f, 0.55f, 1.f)) * distance);
  camera.LookAt(centre);

  engine::DrawList list;
  for (const Part& p : parts) list.AddMesh(*p.mesh, p.world, p.color);
  engine::GeometryPass pass;
  // Per-triangle sorting is needed because FillTriangle paints over what is there without a depth
  // test.
  pass.SetDepthSort(engine::DepthSort::ByTriangle);
  const engine::FrameGeometry& geometry = pass.Build(list, camera);

  auto image = std::make_shared<engine::Image>();
  image->width = image->height = size;
  image->rgba.resize(static_cast<std::size_t>(size) * size * 4);
  const std::uint8_t bg[4] = {Byte(background.r), Byte(background.g), Byte(background.b), Byte(background.a)};
  for (std::size_t i = 0; i < image->rgba.size(); i += 4) std::copy(bg, bg + 4, &image->rgba[i]);
  for (const engine::DrawCommand& command : geometry.commands) {
    // Only plain triangles can be filled here; commands that carry an image are passed over.
    if (command.kind != engine::DrawCommandKind::Triangles || command.image) continue;
    for (std::uint32_t i = 0; i + 2 < command.vertexCount; i += 3) {
      FillTriangle(*image, &geometry.vertices[command.firstVertex + i]);
    }
  }
  image->version = 1;
  return image;
}

}  // namespace bastivor
