/*
 * Drives the mixer backend through opening, music, one-shot effects, closing and opening on a
 * background thread. Each test starts with a backend opened by the fixture, hands it generated
 * clips and watches its state. Playback moves on in another thread, so a test that expects music
 * to end polls for it with a time limit instead of checking once.
 */
#include "engine/sdl/audio/sdl_mixer_backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/core/log.h"

namespace engine::sdl {
namespace {

using namespace std::chrono_literals;

// The mixer runs on SDL's dummy driver here: its audio thread pulls buffers like a real device's,
// and nothing is heard.
class SdlMixerBackendTest : public ::testing::Test {
 protected:
  // The variable has to be set before Open, because SDL picks its driver when audio is
  // initialised. A null backend fails the assertion here, and gtest then skips the test body.
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    backend = SdlMixerBackend::Open();
    ASSERT_NE(backend, nullptr);
  }
  // Waits, within a generous limit, for the audio thread to get somewhere.
  template <typename Condition>
  bool Eventually(Condition condition) {
    // 300 rounds of 10 ms give the condition at least 3 seconds, but a condition that already
    // holds returns without sleeping.
    for (int i = 0; i < 300; ++i) {
      if (condition()) return true;
      std::this_thread::sleep_for(10ms);
    }
    return condition();
  }
  // Every sample has the same level, as only a clip's length matters to these tests.
  static AudioClipPtr Tone(const char* name, int frames) {
    return std::make_shared<AudioClip>(name, 1, std::vector<float>(frames, 0.25f));
  }
  std::shared_ptr<SdlMixerBackend> backend;
};

TEST_F(SdlMixerBackendTest, OpensOnTheDummyDriver) {
  EXPECT_TRUE(backend->IsDummyDriver());
  EXPECT_NE(backend->Name().find("dummy"), std::string_view::npos);
}

TEST_F(SdlMixerBackendTest, MusicIsPulledByTheAudioThreadUntilItEnds) {
  backend->PlayMusic(Tone("short", 2205), false);
  EXPECT_TRUE(backend->IsMusicPlaying());
  EXPECT_TRUE(Eventually([&] { return !backend->IsMusicPlaying(); })) << "the hook never rendered the stream";
  backend->Update();
}

TEST_F(SdlMixerBackendTest, LoopingMusicPlaysOnUntilStopped) {
  backend->PlayMusic(Tone("loop", 441), true);
  // At 44,100 frames a second, 441 frames last 10 ms, so a clip that did not loop would have run
  // out well within this wait.
  std::this_thread::sleep_for(100ms);
  EXPECT_TRUE(backend->IsMusicPlaying());
  backend->StopMusic();
  EXPECT_FALSE(backend->IsMusicPlaying());
  backend->PlayMusic(nullptr, false);
  EXPECT_FALSE(backend->IsMusicPlaying());
}

TEST_F(SdlMixerBackendTest, OneShotsBeyondTheChannelCountAreDroppedQuietly) {
  LogCapture log;
  backend->SetListener({0.f, 8.f, -10.f}, {0.f, -0.7f, 0.7f});
  const auto clip = Tone("shot", 44100);
  // The shots start far faster than such long clips can finish, so they pile up. Positions vary
  // with i: shot 20 lands at x = 2 - 4 = -2 and z = 4 - 8 = -4.
  for (int i = 0; i < 100; ++i) backend->PlayOneShot(clip, {float(i % 9) - 4.f, 0.f, float(i % 16) - 8.f}, 0.7f);
  backend->PlayOneShot(nullptr, {}, 1.f);
  backend->PlayOneShot(std::make_shared<AudioClip>("empty", 1, std::vector<float>{}), {}, 1.f);
  backend->PlayOneShot(Tone("loud", 10), {}, 5.f);
  EXPECT_FALSE(log.ContainsWarning("shot"));
}

TEST_F(SdlMixerBackendTest, ClosesAndOpensAgain) {
  // The loop is still playing when the backend is released, so closing has to cope with a busy
  // audio thread.
  backend->PlayMusic(Tone("a", 44100), true);
  backend.reset();
  backend = SdlMixerBackend::Open();
  ASSERT_NE(backend, nullptr);
  backend->PlayMusic(Tone("b", 441), false);
  EXPECT_TRUE(Eventually([&] { return !backend->IsMusicPlaying(); }));
}

// The window's way: the device opens on a worker thread while the game starts; music asked for
// before then starts once it is open, and effects meanwhile are skipped.
TEST_F(SdlMixerBackendTest, OpenedInTheBackgroundItPlaysOnceUpdateSeesTheDeviceOpen) {
  backend.reset();
  auto later = SdlMixerBackend::OpenInBackground();
  ASSERT_NE(later, nullptr);
  later->PlayMusic(Tone("waiting", 2205), false);
  later->PlayOneShot(Tone("early", 100), {}, 1.f);
  EXPECT_TRUE(later->IsMusicPlaying());
  // Update runs inside the polled condition because the finished open is expected to show only
  // through it.
  ASSERT_TRUE(Eventually([&] {
    later->Update();
    return later->IsOpen();
  }));
  EXPECT_TRUE(later->IsDummyDriver());
  EXPECT_NE(later->Name().find("dummy"), std::string_view::npos);
  EXPECT_TRUE(Eventually([&] { return !later->IsMusicPlaying(); })) << "the music never started";
  later->PlayOneShot(Tone("shot", 100), {}, 1.f);
}

TEST_F(SdlMixerBackendTest, GoneBeforeTheBackgroundOpenFinishedItClosesTheDevice) {
  backend.reset();
  // Each backend is released at the end of its round, with its music still waiting and its open
  // possibly unfinished.
  for (int i = 0; i < 3; ++i) {
    auto quick = SdlMixerBackend::OpenInBackground();
    quick->PlayMusic(Tone("never", 441), true);
  }
  // The device is free again.
  backend = SdlMixerBackend::Open();
  ASSERT_NE(backend, nullptr);
  EXPECT_TRUE(backend->IsOpen());
}

}  // namespace
}  // namespace engine::sdl
