// Drawing scenarios at 540 × 960: a full battle frame (12 towers, 30 enemies, projectiles, particles,
// about 2,000 triangles after back-face culling and 50 labels) drawn into the software surface, and the
// CPU pass alone through the null renderer, with either depth sort.
#include <benchmark/benchmark.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/mesh_builder.h"
#include "engine/render/null_renderer.h"
#include "engine/sdl/software_canvas.h"

namespace {

// The meshes are built once, with the scene, so the timed loops pay only for filling the list and
// drawing it.
struct BattleScene {
  engine::Mesh ground = engine::MeshBuilder::GroundQuad(9.f, 16.f);
  engine::Mesh path = engine::MeshBuilder::Extrude({{-0.45f, -8.f}, {0.45f, -8.f}, {0.45f, 8.f}, {-0.45f, 8.f}}, 0.02f);
  engine::Mesh pad = engine::MeshBuilder::Cylinder(0.55f, 0.12f, 10);
  engine::Mesh towerBase = engine::MeshBuilder::Cylinder(0.4f, 0.8f, 12);
  engine::Mesh towerHead = engine::MeshBuilder::Box({0.5f, 0.35f, 0.6f});
  engine::Mesh towerRoof = engine::MeshBuilder::Cone(0.45f, 0.5f, 12);
  engine::Mesh enemyBody = engine::MeshBuilder::Sphere(0.3f, 8, 5);
  engine::Mesh enemyHat = engine::MeshBuilder::Cone(0.2f, 0.3f, 8);
  engine::Mesh healthBar = engine::MeshBuilder::Box({0.6f, 0.08f, 0.02f});
  engine::Mesh projectile = engine::MeshBuilder::Box({0.12f, 0.12f, 0.3f});
  engine::Camera camera;
  engine::DrawList list;
  std::vector<std::string> labels;

  BattleScene() {
    // The game's battlefield camera.
    camera.SetVerticalFov(40.f);
    camera.SetPosition({0.f, 25.f, -15.5f});
    camera.LookAt({0.f, 0.f, -1.2f});
    // Fixed texts "30" to "320", one for each of the 30 enemies in Build, which indexes this
    // vector by enemy number.
    for (int i = 0; i < 30; ++i) labels.push_back(std::to_string(10 * (i + 3)));
  }

  // Translation times rotation: the mesh turns by `turn` radians about its own vertical axis and
  // is then moved to p. The other order would swing it around the world's origin.
  static glm::mat4 At(glm::vec3 p, float turn = 0.f) {
    return glm::rotate(glm::translate(glm::mat4(1.f), p), turn, glm::vec3(0.f, 1.f, 0.f));
  }

  // One frame's draw list; `t` moves the enemies and turns the towers, as a battle would.
  void Build(float t, bool changingLabels) {
    // The same list serves every frame; without the clear, each frame would add its meshes and
    // labels to those of the frames before.
    list.Clear();
    list.SetClearColor({0.18f, 0.32f, 0.16f, 1.f});  // the land around the field, as the game clears it
    list.AddMesh(ground, glm::mat4(1.f), {0.36f, 0.62f, 0.30f, 1.f}, -2);
    list.AddMesh(path, glm::mat4(1.f), {0.72f, 0.60f, 0.40f, 1.f}, -1);
    for (int i = 0; i < 21; ++i) {
      // The 21 pads alternate between the two sides of the path, from z = -7.5 to 7.5; the first
      // 12 carry a tower.
      const glm::vec3 node{i % 2 == 0 ? -2.f : 2.f, 0.f, -7.5f + i * 0.75f};
      list.AddMesh(pad, At(node), {0.56f, 0.56f, 0.58f, 1.f});
      if (i < 12) {
        // Only the head gets this angle. The offset of i radians keeps the heads from all facing
        // the same way.
        const float turn = t * 2.f + i;
        list.AddMesh(towerBase, At(node + glm::vec3(0.f, 0.12f, 0.f)), {0.55f, 0.45f, 0.35f, 1.f});
        list.AddMesh(towerHead, At(node + glm::vec3(0.f, 1.1f, 0.f), turn), {0.8f, 0.3f, 0.2f, 1.f});
        list.AddMesh(towerRoof, At(node + glm::vec3(0.f, 1.27f, 0.f)), {0.3f, 0.3f, 0.6f, 1.f});
      }
    }
    engine::TextStyle health;
    health.fontSize = 18;
    health.bold = true;
    health.pivot = {0.5f, 0.5f};
    for (int i = 0; i < 30; ++i) {
      // Steps of 0.53 spread the 30 enemies over the 16-unit path, and fmod sends one that reaches
      // the end back to the start: i = 29 at t = 1 gives 16.37, wrapped to 0.37, so z = 7.63.
      const float walked = std::fmod(i * 0.53f + t, 16.f);  // both terms positive: stays in 0..16
      const float z = 8.f - walked;
      const glm::vec3 p{std::sin(z * 0.7f) * 0.3f, 0.3f, z};
      list.AddMesh(enemyBody, At(p), {0.3f, 0.7f, 0.3f, 1.f});
      list.AddMesh(enemyHat, At(p + glm::vec3(0.f, 0.25f, 0.f)), {0.8f, 0.2f, 0.6f, 1.f});
      list.AddMesh(healthBar, At(p + glm::vec3(0.f, 0.75f, 0.f)), {0.9f, 0.1f, 0.1f, 1.f});
      // A frame adds about 16.7 to t * 1000, so each enemy's number differs from its last one.
      // Some numbers do come back on another enemy: when the step is 17, label 0 shows what label
      // 17 showed the frame before.
      const std::string text = changingLabels ? std::to_string(static_cast<int>(t * 1000) + i) : labels[i];
      list.AddWorldText(p + glm::vec3(0.f, 1.f, 0.f), text, 0.35f, health);
    }
    for (int i = 0; i < 20; ++i) {
      const glm::vec3 p{-1.5f + (i % 5) * 0.7f, 1.f, -6.f + i * 0.6f};
      list.AddMesh(projectile, At(p, t + i), {1.f, 0.9f, 0.3f, 1.f});
    }
    for (int i = 0; i < 40; ++i)
      list.AddParticle({-2.f + (i % 8) * 0.5f, 0.6f, -3.f + i * 0.1f}, 0.12f, {1.f, 0.85f, 0.1f, 0.8f});
    engine::TextStyle hud;
    hud.fontSize = 22;
    list.AddScreenQuad({0.f, 0.f, 540.f, 64.f}, {0.05f, 0.06f, 0.08f, 0.72f});
    // Four columns and five rows, by integer division: i = 7 lands at x = 10 + 3 × 130 = 400, y =
    // 70 + 30 = 100. With the 30 enemy labels this makes 50 texts a frame.
    for (int i = 0; i < 20; ++i) {
      const std::string text =
          changingLabels ? std::to_string(static_cast<int>(t * 1000) + i) : "Gold <color=#ffd24a>1.25K</color>";
      list.AddScreenText({10.f + (i % 4) * 130.f, 70.f + (i / 4) * 30.f}, text, hud);
    }
  }
};

// The counters describe the last frame drawn, not an average over the run, so uploads from the
// first frames do not show in a longer run.
void Report(benchmark::State& state, const engine::FrameStats& stats) {
  state.counters["triangles drawn"] = static_cast<double>(stats.trianglesDrawn);
  state.counters["triangles culled"] = static_cast<double>(stats.trianglesBackFacing);
  state.counters["labels"] = static_cast<double>(stats.textDraws);
  state.counters["uploads/frame"] = static_cast<double>(stats.textUploads);
}

// Times Build and Draw together, so the cost of filling the list is part of the figure.
void FullBattleFrame(benchmark::State& state, engine::DepthSort sort, bool changingLabels) {
  std::string error;
  auto canvas = engine::sdl::SoftwareCanvas::Create(error);
  // Without a canvas there is nothing to draw into: the scenario is reported as skipped with the
  // reason, and must return before the pointer is used.
  if (!canvas) {
    state.SkipWithError(error.c_str());
    return;
  }
  canvas->renderer().pass().SetDepthSort(sort);
  BattleScene scene;
  float t = 0.f;
  for (auto _ : state) {
    // t advances before the call, so the first frame is drawn at 1/60 s and every run goes through
    // the same sequence of frames.
    scene.Build(t += 1.f / 60.f, changingLabels);
    canvas->renderer().Draw(scene.list, scene.camera);
  }
  Report(state, canvas->renderer().LastFrameStats());
}

// Uses the same scene and time steps as FullBattleFrame with fixed labels, so for the same sort
// the difference between the two is what the software canvas adds.
void CpuPassOnly(benchmark::State& state, engine::DepthSort sort) {
  engine::NullRenderer renderer;
  renderer.pass().SetDepthSort(sort);
  BattleScene scene;
  float t = 0.f;
  for (auto _ : state) {
    scene.Build(t += 1.f / 60.f, false);
    renderer.Draw(scene.list, scene.camera);
  }
  Report(state, renderer.LastFrameStats());
}

// Neighbouring cases differ in one thing: the first two in the depth sort, the last two in whether
// the labels change. Keep it so, or the figures stop being comparable.
BENCHMARK_CAPTURE(FullBattleFrame, sorted_by_triangle, engine::DepthSort::ByTriangle, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FullBattleFrame, sorted_by_instance, engine::DepthSort::ByInstance, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FullBattleFrame, labels_changing_every_frame, engine::DepthSort::ByInstance, true)
    ->Unit(benchmark::kMillisecond);
// Reported in microseconds, the full frames above in milliseconds: scale by 1,000 before
// comparing.
BENCHMARK_CAPTURE(CpuPassOnly, sorted_by_triangle, engine::DepthSort::ByTriangle)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CpuPassOnly, sorted_by_instance, engine::DepthSort::ByInstance)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
