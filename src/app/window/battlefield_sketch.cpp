#include "app/window/battlefield_sketch.h"

#include <fmt/format.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh_builder.h"

namespace bastivor::app {
namespace {

constexpr float kFieldWidth = 9.f;
constexpr float kFieldDepth = 16.f;

// A flat band along the waypoints, lifted a little off the ground, with round joints at the corners.
engine::Mesh Strip(const std::vector<glm::vec3>& points, float width, float lift) {
  engine::Mesh mesh;
  const float half = width * 0.5f;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const glm::vec3 a{points[i].x, lift, points[i].z};
    const glm::vec3 b{points[i + 1].x, lift, points[i + 1].z};
    const glm::vec3 along = b - a;
    if (glm::length(along) < 1e-4f) continue;
    const glm::vec3 side = glm::normalize(glm::vec3(along.z, 0.f, -along.x)) * half;
    mesh.AddQuad(a - side, b - side, b + side, a + side);
  }
  for (const glm::vec3& p : points) {
    engine::Mesh joint = engine::MeshBuilder::Cylinder(half, 0.f, 12);
    for (const engine::MeshTriangle& t : joint.triangles()) {
      if (t.normal.y < 0.5f) continue;  // the top face only
      const glm::vec3 offset{p.x, lift, p.z};
      mesh.AddTriangle(t.a + offset, t.b + offset, t.c + offset);
    }
  }
  return mesh;
}

glm::mat4 At(glm::vec3 p) { return glm::translate(glm::mat4(1.f), p); }

}  // namespace

BattlefieldSketch::BattlefieldSketch(const MapTemplate& map)
    : name_(map.name), palette_(PaletteFor(map.name)), nodes_(map.BuildNodesParent) {
  ground_ = engine::MeshBuilder::Box({kFieldWidth, 0.2f, kFieldDepth});
  pathEdge_ = Strip(map.Waypoints, 1.15f, 0.105f);
  path_ = Strip(map.Waypoints, 0.9f, 0.11f);
  pad_ = engine::MeshBuilder::Cylinder(0.55f, 0.12f, 10);
  padTop_ = engine::MeshBuilder::Cylinder(0.4f, 0.04f, 10);
  gate_ = engine::MeshBuilder::Box({1.3f, 0.5f, 0.3f});
  hasPath_ = !map.Waypoints.empty();
  if (hasPath_) {
    spawn_ = map.Waypoints.front();
    exit_ = map.Waypoints.back();
  }
}

BattlefieldSketch::Palette BattlefieldSketch::PaletteFor(const std::string& mapName) {
  if (mapName == "marsh") {
    return {{0.12f, 0.22f, 0.22f, 1.f}, {0.27f, 0.45f, 0.38f, 1.f}, {0.46f, 0.40f, 0.30f, 1.f},
            {0.30f, 0.27f, 0.20f, 1.f}, {0.52f, 0.55f, 0.58f, 1.f}, {0.70f, 0.78f, 0.82f, 1.f},
            {0.75f, 0.25f, 0.25f, 1.f}, {0.25f, 0.45f, 0.85f, 1.f}};
  }
  if (mapName == "canyon") {
    return {{0.35f, 0.20f, 0.14f, 1.f}, {0.78f, 0.55f, 0.36f, 1.f}, {0.55f, 0.36f, 0.24f, 1.f},
            {0.42f, 0.26f, 0.18f, 1.f}, {0.55f, 0.53f, 0.50f, 1.f}, {0.78f, 0.76f, 0.72f, 1.f},
            {0.75f, 0.22f, 0.20f, 1.f}, {0.25f, 0.45f, 0.85f, 1.f}};
  }
  return {{0.18f, 0.32f, 0.16f, 1.f}, {0.36f, 0.62f, 0.30f, 1.f}, {0.72f, 0.60f, 0.40f, 1.f},
          {0.52f, 0.42f, 0.28f, 1.f}, {0.56f, 0.56f, 0.58f, 1.f}, {0.80f, 0.80f, 0.82f, 1.f},
          {0.75f, 0.25f, 0.25f, 1.f}, {0.25f, 0.45f, 0.85f, 1.f}};
}

engine::Camera BattlefieldSketch::StandardCamera() {
  engine::Camera camera;
  // A narrow lens from far up keeps the far end of the field nearly as wide as the near one; the field
  // fills the middle of the screen, leaving the top for the status and the bottom for the tray.
  camera.SetVerticalFov(40.f);
  camera.SetPosition({0.f, 25.f, -15.5f});
  camera.LookAt({0.f, 0.f, -1.2f});
  return camera;
}

void BattlefieldSketch::Draw(engine::DrawList& list) const {
  // The camera looks down steeply enough that the land around the field fills the whole screen behind
  // it, so clearing in its colour draws it; a mesh there would cost the software rasteriser dearly.
  list.SetClearColor(palette_.surround);
  list.AddMesh(ground_, At({0.f, -0.1f, 0.f}), palette_.ground, -3);
  list.AddMesh(pathEdge_, glm::mat4(1.f), palette_.pathEdge, -2);
  list.AddMesh(path_, glm::mat4(1.f), palette_.path, -1);
  for (const glm::vec3& node : nodes_) {
    list.AddMesh(pad_, At(node), palette_.pad);
    list.AddMesh(padTop_, At(node + glm::vec3(0.f, 0.12f, 0.f)), palette_.padTop);
  }
  if (hasPath_) {
    list.AddMesh(gate_, At(spawn_ + glm::vec3(0.f, 0.25f, 0.f)), palette_.spawn);
    list.AddMesh(gate_, At(exit_ + glm::vec3(0.f, 0.25f, 0.f)), palette_.exit);
  }
}

void BattlefieldSketch::DrawStatus(engine::DrawList& list, std::int64_t stage, const std::string& gold) {
  list.AddScreenQuad({0.f, 0.f, 540.f, 64.f}, {0.05f, 0.06f, 0.08f, 0.72f});
  engine::TextStyle style;
  style.fontSize = 28;
  style.bold = true;
  style.pivot = {0.f, 0.5f};
  list.AddScreenText({20.f, 32.f}, fmt::format("Stage {}", stage), style);
  style.pivot = {1.f, 0.5f};
  list.AddScreenText({520.f, 32.f}, fmt::format("<color=#ffd24a>{}</color> gold", gold), style);
}

}  // namespace bastivor::app
