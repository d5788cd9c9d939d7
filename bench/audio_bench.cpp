// Sound scenarios: what the audio callback spends generating music, and what start-up spends
// synthesising the effects. One second of music must cost far less than one second.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/content/content_loader.h"
#include "game/audio/music_score.h"
#include "game/audio/music_sequencer.h"
#include "game/audio/sound_library.h"
#include "game/core/game_config_template.h"

namespace {

// The recipes of data/, loaded as the game loads them.
const bastivor::GameConfigTemplate& Content() {
  static const auto config = bastivor::app::LoadContent(BASTIVOR_SOURCE_DATA_DIR).config;
  return *config;
}

constexpr int kRate = 44100;
constexpr int kBuffer = 1024;  // what the mixer asks for at a time

void RenderOneSecondOfMusic(benchmark::State& state) {
  const bastivor::MusicTrack& track = Content().musicTracks[state.range(0)];
  const auto score = bastivor::MusicScore::Compose(track);
  bastivor::MusicSequencer sequencer(score);
  std::vector<float> buffer(2 * kBuffer);
  for (auto _ : state) {
    for (int done = 0; done < kRate; done += kBuffer) {
      // Loop the track as the playlist would play it again: every part of it gets measured.
      if (sequencer.Render(buffer.data(), kBuffer) < kBuffer) sequencer.Rewind();
    }
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetLabel(track.name);
  // Seconds of music per second of wall time.
  state.counters["x real time"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void SynthesiseEverySoundEffect(benchmark::State& state) {
  std::size_t clips = 0;
  for (auto _ : state) {
    const bastivor::SoundLibrary library = bastivor::SoundLibrary::Build(Content().soundEffects);
    clips = library.Clips().size();
    benchmark::DoNotOptimize(library.Clips().data());
  }
  state.counters["clips"] = static_cast<double>(clips);
}

void ComposeEveryScore(benchmark::State& state) {
  for (auto _ : state) {
    for (const auto& track : Content().musicTracks) {
      auto score = bastivor::MusicScore::Compose(track);
      benchmark::DoNotOptimize(score.get());
    }
  }
}

}  // namespace

// Registered in main rather than at static initialisation: the track count comes from loading the
// content, which must not run before the loader's own statics exist.
int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("render one second of music", RenderOneSecondOfMusic)
      ->DenseRange(0, static_cast<int>(Content().musicTracks.size()) - 1)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("synthesise every sound effect", SynthesiseEverySoundEffect)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("compose every music score", ComposeEveryScore)->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
