/*
 * Checks how the game's audio is put together and taken apart: AudioSetup::Create makes a backend
 * current, publishes the controller and connects the battle sound hook, and destroying the setup
 * undoes these. Two tests vary the way in, with clips made beforehand on another thread and with
 * no backend given. Most cases read what a silent backend recorded, while the last one runs a real
 * SDL mixer on a dummy driver. The controller, hooks, profile pointer and backend are
 * process-wide, so the fixture puts the profile pointers back after each test.
 */
#include "game/services/audio_setup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>

#include "engine/audio/audio.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/sdl/audio/sdl_mixer_backend.h"
#include "game/audio/interface_sounds.h"
#include "game/battle/battle_hooks.h"
#include "game/core/game_main.h"
#include "game/persistence/player_profile.h"
#include "support/committed_content.h"

namespace bastivor {
namespace {

class AudioSetupTest : public ::testing::Test {
 protected:
  // The global profile must point at the fixture's own before Create runs, because tests switch
  // music and effects through that object.
  void SetUp() override {
    previousProfile_ = GameMain::PlayerProfile;
    GameMain::PlayerProfile = &profile;
    engine::Random::InitState(5);
  }
  // The setup goes first, while the profile it works with is still installed. The controller's
  // static profile pointer is then cleared, as the fixture's profile dies with the test.
  void TearDown() override {
    setup.reset();
    GameMain::PlayerProfile = previousProfile_;
    AudioController::playerProfile = nullptr;
  }
  void Create(glm::vec3 position = glm::vec3(0.f)) {
    setup = AudioSetup::Create(testing_support::CommittedContent(), backend, position);
  }

  PlayerProfile profile;
  // The fixture keeps its own reference, so the recorded calls can still be read after the setup
  // is gone.
  std::shared_ptr<engine::SilentAudioBackend> backend = std::make_shared<engine::SilentAudioBackend>();
  std::unique_ptr<AudioSetup> setup;

 private:
  PlayerProfile* previousProfile_ = nullptr;
};

TEST_F(AudioSetupTest, BuildsTheControllerWithItsSoundsAndPlaylist) {
  profile.musicEnabled = true;
  Create({0.f, 1.f, -9.f});
  EXPECT_EQ(&engine::Audio::Backend(), backend.get());
  AudioController& c = setup->controller();
  EXPECT_EQ(AudioController::Instance, &c);
  EXPECT_EQ(AudioController::myPosition, glm::vec3(0.f, 1.f, -9.f));
  EXPECT_EQ(backend->ListenerPosition(), AudioController::myPosition) << "interface sounds are heard where they play";
  ASSERT_NE(c.clickSFX, nullptr);
  ASSERT_NE(c.purchaseSFX, nullptr);
  ASSERT_NE(c.towerDownSFX, nullptr);
  EXPECT_GE(c.music.size(), 3u);
  for (const auto& track : c.music) EXPECT_TRUE(track->IsStreamed()) << track->name();
  // Creating the setup with music enabled starts one track straight away, with no Update needed.
  ASSERT_EQ(backend->MusicStarts().size(), 1u);
  EXPECT_NE(BattleHooks::Installed().audio, nullptr);
}

TEST_F(AudioSetupTest, BattleSoundsAreFoundByIdAndFollowTheSfxSwitch) {
  Create();
  engine::LogCapture log;
  ASSERT_NE(BattleHooks::Installed().audio, nullptr);
  BattleAudioHook& battle = *BattleHooks::Installed().audio;
  battle.PlayAudio("sfx_mortar_blast", {1.f, 0.f, 2.f});
  battle.PlayTowerDown();
  // One-shots are recorded in the order played, so index 0 is the mortar and index 1 the fallen
  // tower.
  ASSERT_EQ(backend->OneShots().size(), 2u);
  EXPECT_EQ(backend->OneShots()[0].clip, "sfx_mortar_blast");
  EXPECT_EQ(backend->OneShots()[0].position, glm::vec3(1.f, 0.f, 2.f));
  EXPECT_EQ(backend->OneShots()[1].clip, setup->controller().towerDownSFX->name());

  battle.PlayAudio("sfx_kazoo", {});
  battle.PlayAudio("sfx_kazoo", {});
  EXPECT_EQ(log.Count("sfx_kazoo"), 1u) << "an unknown id is reported once";
  EXPECT_EQ(backend->OneShotCount(), 2u);

  // The switch is flipped after the hook was fetched, so it has to be read at each play and not
  // once at creation. The count stays at the 2 recorded earlier.
  profile.sfxEnabled = false;
  battle.PlayAudio("sfx_arrow_fire", {});
  battle.PlayAudio("sfx_arrow_hit", {});
  battle.PlayTowerDown();
  EXPECT_EQ(backend->OneShotCount(), 2u) << "no effect plays with sfx off, tower fire and hit included";
}

TEST_F(AudioSetupTest, UpdateMovesThePlaylistOnAndTeardownDisconnectsEverything) {
  profile.musicEnabled = true;
  Create();
  // Ending the track does not start the next one by itself; the following Update does, which takes
  // the starts from 1 to 2.
  backend->FinishMusic();
  setup->Update();
  EXPECT_EQ(backend->MusicStarts().size(), 2u);
  setup.reset();
  EXPECT_EQ(AudioController::Instance, nullptr);
  EXPECT_EQ(BattleHooks::Installed().audio, nullptr);
  EXPECT_FALSE(backend->IsMusicPlaying());
  EXPECT_NE(&engine::Audio::Backend(), backend.get());
}

// The window has the sounds made on another thread while it starts; they are the same clips.
TEST_F(AudioSetupTest, SoundsMadeAheadOnAnotherThreadAreTheOnesItUses) {
  engine::LogCapture log;
  const auto& content = testing_support::CommittedContent();
  // The async policy forces a separate thread, and get() waits for it, so the captured content
  // reference outlives its use and nothing overlaps with Create.
  auto made = std::async(std::launch::async, [&content] { return AudioSetup::Make(content); }).get();
  const auto click = made.sounds.Find(InterfaceSounds::kClick);
  ASSERT_NE(click, nullptr);
  // Count and first track are noted now because made is moved from below.
  const std::size_t effects = made.sounds.Clips().size();
  const auto firstTrack = made.music.at(0);
  setup = AudioSetup::Create(content, backend, glm::vec3(0.f), std::move(made));
  // Comparing pointers, not names, shows that the clips were handed over and not made a second
  // time.
  EXPECT_EQ(setup->controller().clickSFX, click);
  EXPECT_EQ(setup->sounds().Clips().size(), effects);
  EXPECT_EQ(setup->controller().music.at(0), firstTrack);
  EXPECT_TRUE(log.Contains(fmt::format("{} effects synthesised", effects)));
}

TEST_F(AudioSetupTest, WithoutABackendItRunsOnTheSilentOne) {
  setup = AudioSetup::Create(testing_support::CommittedContent());
  EXPECT_EQ(engine::Audio::Backend().Name(), "silent");
  AudioController::PlayAudio(setup->controller().clickSFX);
}

// The whole chain on SDL's dummy driver: the playlist's first track is generated in the mixer's
// callback while the game thread goes on.
TEST_F(AudioSetupTest, TheMixerPlaysTheGeneratedMusic) {
  // SDL reads this variable when audio is opened, so it must be set before Open. It stays set for
  // the rest of the process.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto mixer = engine::sdl::SdlMixerBackend::Open();
  ASSERT_NE(mixer, nullptr);
  profile.musicEnabled = true;
  setup = AudioSetup::Create(testing_support::CommittedContent(), mixer);
  mixer.reset();  // the setup holds the device now
  // The mixer's callback runs on real time, not on game frames, so the test has to wait on the
  // real clock.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  setup->Update();
  EXPECT_TRUE(setup->controller().player.isPlaying());
  AudioController::PlayAudio(setup->controller().purchaseSFX, {2.f, 0.f, 3.f}, 0.8f);
  profile.musicEnabled = false;
  // The profile flag is already off here, and the music must have stopped by the time the call
  // returns, with no Update between.
  setup->controller().MusicToggle();
  EXPECT_FALSE(engine::Audio::Backend().IsMusicPlaying());
  setup.reset();
  EXPECT_EQ(engine::Audio::Backend().Name(), "silent");
}

}  // namespace
}  // namespace bastivor
