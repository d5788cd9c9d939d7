/*
 * Turns a list of waypoints into two flat meshes, the road and a wider kerb beneath it, and emits
 * both with the object's transform. The meshes are made in Build, so later changes to the widths
 * or the path need another Build, while the colours are read at every Emit.
 */
#include "game/views/path_strip.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/render/draw_list.h"
#include "engine/scene/transform.h"
#include "game/battle/waypoints.h"

namespace bastivor {
namespace {

constexpr int kCornerSegments = 12;
// Under layer -1, where the pads and the shadows of towers and enemies lie, so a shadow shows on the road.
constexpr int kRoadLayer = -2;
// One layer below the road, which covers the kerb's middle and leaves just its rim showing.
constexpr int kKerbLayer = -3;

// A fan of triangles around the centre. The minus on the sine keeps them counter-clockwise seen
// from above, like the quads of the strip.
void AddDisc(engine::Mesh& mesh, glm::vec3 centre, float radius, float height) {
  const float step = glm::two_pi<float>() / kCornerSegments;
  for (int i = 0; i < kCornerSegments; ++i) {
    const float a0 = step * static_cast<float>(i);
    const float a1 = step * static_cast<float>(i + 1);
    const glm::vec3 c{centre.x, height, centre.z};
    mesh.AddTriangle(c, c + glm::vec3(radius * std::cos(a0), 0.f, -radius * std::sin(a0)),
                     c + glm::vec3(radius * std::cos(a1), 0.f, -radius * std::sin(a1)));
  }
}

}  // namespace

std::unique_ptr<PathStrip> PathStrip::FromParams(const engine::BehaviourParams& p) {
  auto strip = std::make_unique<PathStrip>();
  strip->width = p.GetFloat("width", strip->width);
  strip->edgeWidth = p.GetFloat("edgeWidth", strip->edgeWidth);
  strip->color = p.GetColor("color", strip->color);
  strip->edgeColor = p.GetColor("edgeColor", strip->edgeColor);
  return strip;
}

// The waypoints must be filled in before this runs, as the path is read just once here.
void PathStrip::Awake() { Build(Waypoints::AllPoints); }

engine::Mesh PathStrip::Strip(const std::vector<glm::vec3>& points, float w, float height) {
  engine::Mesh mesh;
  const float half = w * 0.5f;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const glm::vec3 a{points[i].x, height, points[i].z};
    const glm::vec3 b{points[i + 1].x, height, points[i + 1].z};
    const glm::vec3 along = b - a;
    // Two waypoints at the same spot give no direction, and normalising a zero vector would put
    // NaN into the mesh.
    if (glm::length(along) < 1e-5f) continue;
    // Half the width, at right angles to the segment: for one running along +x, `side` points to
    // -z.
    const glm::vec3 side = glm::normalize(glm::cross(glm::vec3(0.f, 1.f, 0.f), along)) * half;
    // Counter-clockwise seen from above, so the strip faces up.
    mesh.AddQuad(a - side, b - side, b + side, a + side);
  }
  // The quads of two segments leave a wedge open on the outside of a bend. A disc at each point
  // fills it and also rounds both ends of the road.
  for (const glm::vec3& p : points) AddDisc(mesh, p, half, height);
  return mesh;
}

void PathStrip::Build(const std::vector<glm::vec3>& points) {
  road_ = Strip(points, width, 0.02f);
  // With width 0.9 and edge 0.12 the kerb is 1.14 wide, 0.12 on each side. Without an edge the
  // mesh stays empty and Emit skips it.
  kerb_ = edgeWidth > 0.f ? Strip(points, width + 2.f * edgeWidth, 0.01f) : engine::Mesh();
}

void PathStrip::Emit(engine::DrawList& list, const engine::Camera&) const {
  const glm::mat4& world = transform().localToWorldMatrix();
  if (kerb_.triangleCount() > 0) list.AddMesh(kerb_, world, edgeColor, kKerbLayer);
  if (road_.triangleCount() > 0) list.AddMesh(road_, world, color, kRoadLayer);
}

}  // namespace bastivor
