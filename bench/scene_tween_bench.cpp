// Scene and tween scenarios: what the frame's behaviour pass and tween step cost for a crowded
// battlefield, and whether either allocates once running ("allocs/frame" should read 0).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <glm/gtc/quaternion.hpp>
#include <new>
#include <vector>

#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"

namespace {

std::atomic<std::size_t> allocations{0};

// Walks forward and turns a little every frame, about what an enemy view does.
class Walker : public engine::Behaviour {
 protected:
  void Update() override {
    const float dt = engine::Time::deltaTime();
    engine::Transform& t = transform();
    t.SetLocalPosition(t.localPosition() + glm::vec3(0.f, 0.f, dt));
    t.SetLocalRotation(t.localRotation() * glm::angleAxis(dt, glm::vec3(0.f, 1.f, 0.f)));
  }
};

void Update1000ObjectsWithOneBehaviour(benchmark::State& state) {
  engine::Time::Reset();
  engine::Scene scene("Bench");
  for (int i = 0; i < 1000; ++i) {
    engine::SceneObject* o = scene.CreateObject("Walker");
    o->AddComponent<Walker>();
    scene.CreateObject("Marker", o);  // a child, so world values have a hierarchy to follow
  }
  scene.Update();  // the Start pass
  const std::size_t before = allocations.load();
  for (auto _ : state) {
    engine::Time::Advance(1.0 / 60.0);
    scene.Update();
    scene.EndFrame();
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations()));
}

void Running1000Tweens(benchmark::State& state) {
  engine::Time::Reset();
  engine::Tweens::KillAll();
  engine::Scene scene("Bench");
  std::vector<float> alphas(250, 1.f);
  // A mix of what the views run: moves, punches, scales and value fades, all endless so the count holds.
  for (int i = 0; i < 250; ++i) {
    engine::Transform& a = scene.CreateObject("Moving")->transform();
    engine::Transform& b = scene.CreateObject("Punched")->transform();
    engine::Transform& c = scene.CreateObject("Scaled")->transform();
    engine::Tweens::Move(a, {1.f, 0.f, 1.f}, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
    engine::Tweens::PunchScale(b, glm::vec3(0.25f), 0.25f).SetLoops(-1);
    engine::Tweens::Scale(c, 2.f, 0.75f).SetLoops(-1, engine::LoopType::Yoyo);
    engine::Tweens::To(&alphas[i], 0.f, 1.f).SetLoops(-1, engine::LoopType::Yoyo);
  }
  const std::size_t before = allocations.load();
  for (auto _ : state) {
    engine::Time::Advance(1.0 / 60.0);
    engine::Tweens::Update();
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations()));
  state.counters["tweens"] = static_cast<double>(engine::Tweens::ActiveCount());
  engine::Tweens::KillAll();
}

}  // namespace

// Counts every allocation of the program; the scenarios read the count around their loops.
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// GCC cannot see that these deletes pair with the new above and warns of a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

BENCHMARK(Update1000ObjectsWithOneBehaviour)
    ->Name("update 1,000 objects with one behaviour")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(Running1000Tweens)->Name("1,000 running tweens")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
