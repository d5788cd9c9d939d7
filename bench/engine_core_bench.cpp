// Engine core scenarios: what one frame's events and timers cost, and what a save costs on disk.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/storage.h"
#include "engine/core/time.h"
#include "engine/core/timers.h"

namespace {

// Each listener adds into the one sum, which DoNotOptimize reads after the loop so that the
// compiler must keep the additions.
void EventRaiseWith10Listeners(benchmark::State& state) {
  engine::Event<int> event;
  std::vector<engine::Subscription> subscriptions;
  long long sum = 0;
  for (int i = 0; i < 10; ++i) subscriptions.push_back(event.Subscribe([&sum](int v) { sum += v; }));
  int n = 0;
  for (auto _ : state) event.Raise(++n);
  benchmark::DoNotOptimize(sum);
}

// A mix of intervals from a few frames to a minute, as autosave, statistics and widgets schedule them.
void TimersUpdateWith100Timers(benchmark::State& state) {
  // Clock and timers are static, shared by the whole program, so both are reset before and after
  // the run.
  engine::Time::Reset();
  engine::Timers::CancelAll();
  long long fired = 0;
  for (int i = 0; i < 100; ++i) {
    // Every third timer is 20 times slower: i = 20 gives 0.05 s, three frames, while i = 39 gives
    // 0.05 × 20 × 20 = 20 s.
    const double interval = 0.05 * (1 + i % 20) * (i % 3 == 0 ? 20 : 1);
    engine::Timers::InvokeRepeating([&fired] { ++fired; }, interval, interval);
  }
  for (auto _ : state) {
    engine::Time::Advance(1.0 / 60.0);
    engine::Timers::Update();
  }
  state.counters["calls per frame"] = benchmark::Counter(static_cast<double>(fired) / state.iterations());
  // The callbacks hold a reference to the local fired, so they must be cancelled before this
  // function returns.
  engine::Timers::CancelAll();
  engine::Time::Reset();
}

void AtomicSaveOf4KbDocument(benchmark::State& state) {
  namespace fs = std::filesystem;
  std::random_device rd;
  const fs::path folder = fs::temp_directory_path() / ("bastivor-bench-" + std::to_string(rd()));
  fs::create_directories(folder);
  const fs::path file = folder / "gamesave.json";
  std::string document = "{\"DataVersion\":3,\"towers\":[";
  while (document.size() < 4096 - 2) document += "{\"id\":7,\"level\":12},";
  // The loop overshoots to 27 + 204 × 20 = 4107 characters. Cutting to 4094 leaves room for the
  // closing two, exactly the 4096 that SetBytesProcessed counts. The cut lands inside a record,
  // which is fine for text that is written here but not parsed.
  document.resize(4096 - 2);
  document += "]}";
  for (auto _ : state) {
    if (!engine::Storage::WriteAllTextAtomic(file, document)) state.SkipWithError("save failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 4096);
  // With an error_code, a failed clean-up does not throw.
  std::error_code ec;
  fs::remove_all(folder, ec);
}

}  // namespace

BENCHMARK(EventRaiseWith10Listeners)->Name("event raise with 10 listeners");
BENCHMARK(TimersUpdateWith100Timers)->Name("timers update with 100 timers");
BENCHMARK(AtomicSaveOf4KbDocument)->Name("atomic save of a 4 KB document")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
