/*
 * Runs the audio controller against a silent backend that records every music start and every
 * effect instead of playing them. Music is driven by frames: a test ends the current track, calls
 * Update, and reads from the record which track came next. Effects go through the static
 * PlayAudio, which depends on the player's switches, the stored volumes and the published
 * controller. Much of this state is static, so the fixture sets it up before each test and
 * restores it afterwards.
 */
#include "game/services/audio_controller.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/storage.h"
#include "game/core/game_main.h"
#include "game/persistence/device_settings.h"
#include "game/persistence/player_profile.h"
#include "game/ui/options/options_screen_ui.h"
#include "support/temp_folder.h"

namespace bastivor {
namespace {

// The opener returns no stream, so a track is just a name and a length to these tests. It ends
// when the backend is told to finish it.
engine::AudioClipPtr Track(const std::string& name) {
  return std::make_shared<engine::AudioClip>(
      name, [] { return std::unique_ptr<engine::AudioStream>(); }, 60.0);
}
// Holds two samples, because a clip without samples counts as empty.
engine::AudioClipPtr Effect(const std::string& name) {
  return std::make_shared<engine::AudioClip>(name, 1, std::vector<float>{0.5f, -0.5f});
}

// Seeds the game's generator so that the controller's random starting index comes out as `index`.
void SeedForStartIndex(int index, int tracks) {
  // Tries seeds until the first draw gives the wanted index, then seeds again because the trial
  // draw has moved the generator on. An index outside the range would keep the loop running.
  for (std::int32_t seed = 1;; ++seed) {
    engine::Random::InitState(seed);
    if (engine::Random::Range(0, tracks) == index) {
      engine::Random::InitState(seed);
      return;
    }
  }
}

class AudioControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Kept so that TearDown can put back the global pointer before this fixture's own profile is
    // destroyed.
    previousProfile_ = GameMain::PlayerProfile;
    GameMain::PlayerProfile = &profile;
    profile.musicEnabled = true;
    profile.sfxEnabled = true;
    engine::Audio::SetBackend(backend);
    // Settings saved by a test land in a temporary folder. Forgetting the cached settings
    // afterwards makes them be read from there.
    ASSERT_TRUE(engine::Storage::SetDataFolder(folder.path()));
    DeviceSettings::Forget();
  }
  void TearDown() override {
    DeviceSettings::Forget();
    // The controller goes while the backend is still installed, and the static fields are reset
    // after it.
    controller.reset();
    engine::Audio::SetBackend(nullptr);
    GameMain::PlayerProfile = previousProfile_;
    AudioController::playerProfile = nullptr;
    AudioController::sfxVolume = 1.f;
    AudioController::myPosition = glm::vec3(0.f);
  }

  void Enable(std::vector<engine::AudioClipPtr> music, int startIndex = 0) {
    // Seeds first, because the controller's own draw must be the next one taken from the
    // generator.
    SeedForStartIndex(startIndex, static_cast<int>(music.size()));
    // The new controller is built before the assignment destroys an earlier one. OnEnable
    // therefore has to come after it, to publish over what the old one cleared.
    controller = std::make_unique<AudioController>();
    controller->music = std::move(music);
    controller->OnEnable();
  }
  // The current track plays to its end and the frames after it run.
  void TrackEnds(int frames = 1) {
    // Ending the track starts nothing by itself; the controller notices in Update and moves on.
    backend->FinishMusic();
    for (int i = 0; i < frames; ++i) controller->Update();
  }
  const std::vector<std::string>& Played() const { return backend->MusicStarts(); }

  testing_support::TempFolder folder;
  PlayerProfile profile;
  std::shared_ptr<engine::SilentAudioBackend> backend = std::make_shared<engine::SilentAudioBackend>();
  std::unique_ptr<AudioController> controller;

 private:
  PlayerProfile* previousProfile_ = nullptr;
};

TEST_F(AudioControllerTest, ThreeTracksFromRandomIndexTwoPlayInOrderAndWrap) {
  engine::LogCapture log;
  // The controller steps forward before it plays, so starting index 2 of three tracks wraps round
  // and t0 is heard first.
  Enable({Track("t0"), Track("t1"), Track("t2")}, 2);
  EXPECT_EQ(AudioController::Instance, controller.get());
  EXPECT_EQ(AudioController::playerProfile, &profile);
  controller->Update();  // still playing: nothing moves
  EXPECT_EQ(Played(), (std::vector<std::string>{"t0"}));
  for (int i = 0; i < 4; ++i) TrackEnds();
  EXPECT_EQ(Played(), (std::vector<std::string>{"t0", "t1", "t2", "t0", "t1"}));
  EXPECT_TRUE(log.Contains("Now playing: t0"));
  EXPECT_EQ(log.Count("Now playing: t1"), 2u);
}

TEST_F(AudioControllerTest, OneTrackRepeatsEveryTimeItEnds) {
  Enable({Track("only")});
  TrackEnds();
  TrackEnds();
  EXPECT_EQ(Played(), (std::vector<std::string>{"only", "only", "only"}));
  // The repeat comes from the controller starting the track again and not from the player's loop
  // flag.
  EXPECT_FALSE(controller->player.loop);
}

TEST_F(AudioControllerTest, TheStartingTrackIsEquallyLikelyToBeAnyOfThem) {
  std::map<std::string, int> firsts;
  // 600 seeds over three tracks should give about 200 each. The seeds are fixed, so the counts are
  // the same on every run.
  for (std::int32_t seed = 0; seed < 600; ++seed) {
    engine::Random::InitState(seed);
    backend->Clear();
    AudioController c;
    c.music = {Track("a"), Track("b"), Track("c")};
    c.OnEnable();
    ASSERT_EQ(Played().size(), 1u);
    ++firsts[Played()[0]];
  }
  // A track that never came first would be missing from the map, and the loop below would not
  // notice it.
  ASSERT_EQ(firsts.size(), 3u);
  for (const auto& [name, count] : firsts) EXPECT_NEAR(count, 200, 50) << name;
}

TEST_F(AudioControllerTest, AnEmptyEntryPlaysNothingAndTheNextFrameMovesOn) {
  engine::LogCapture log;
  // Index 3 of four wraps to "a". The list holds both kinds of empty entry, a null pointer and a
  // clip without samples.
  Enable({Track("a"), nullptr, Track("c"), std::make_shared<engine::AudioClip>("blank", 1, std::vector<float>{})}, 3);
  EXPECT_EQ(Played(), (std::vector<std::string>{"a"}));
  TrackEnds();  // index 1: empty
  EXPECT_EQ(Played().size(), 1u);
  // An empty entry uses up one frame: the index stays on it until the next Update.
  EXPECT_EQ(controller->index, 1);
  controller->Update();
  EXPECT_EQ(Played(), (std::vector<std::string>{"a", "c"}));
  TrackEnds(2);  // the blank clip, then wrap to a
  EXPECT_EQ(Played(), (std::vector<std::string>{"a", "c", "a"}));
  // One message for each of the three starts, a, c and a.
  EXPECT_EQ(log.Lines().size(), 3u) << "empty entries are skipped without a message";
}

TEST_F(AudioControllerTest, MusicSwitchStartsSkipsAndStops) {
  profile.musicEnabled = false;
  Enable({Track("t0"), Track("t1"), Track("t2")}, 0);
  controller->Update();
  EXPECT_TRUE(Played().empty()) << "music off: nothing at start-up or on later frames";

  profile.musicEnabled = true;
  OptionsScreenUI::OnMusicToggle.Raise();
  // While music was off neither the start nor the frame moved the index from 0, so the first track
  // heard is the one at index 1.
  EXPECT_EQ(Played(), (std::vector<std::string>{"t1"}));
  OptionsScreenUI::OnMusicToggle.Raise();  // raised again while a track plays: skip to the next
  EXPECT_EQ(Played(), (std::vector<std::string>{"t1", "t2"}));
  EXPECT_TRUE(controller->player.isPlaying());

  profile.musicEnabled = false;
  OptionsScreenUI::OnMusicToggle.Raise();
  EXPECT_FALSE(controller->player.isPlaying());
  EXPECT_FALSE(backend->IsMusicPlaying());
  // A later frame must not take the stopped player for a finished track and start the next one.
  controller->Update();
  EXPECT_EQ(Played().size(), 2u);
}

TEST_F(AudioControllerTest, NoProfileOrNoTracksPlaysNothing) {
  GameMain::PlayerProfile = nullptr;
  Enable({Track("t0")});
  controller->Update();
  AudioController::PlayAudio(Effect("click"));
  EXPECT_TRUE(Played().empty());
  EXPECT_EQ(backend->OneShotCount(), 0u);

  GameMain::PlayerProfile = &profile;
  // The seeding loop draws from an empty range here and needs that draw to give 0 in order to end.
  Enable({});
  controller->Update();
  EXPECT_TRUE(Played().empty());
}

TEST_F(AudioControllerTest, DestroyingTheControllerStopsListeningAndUnpublishesIt) {
  Enable({Track("t0")});
  // Compared relative to this count, so other listeners of the event do not matter.
  const std::size_t listeners = OptionsScreenUI::OnMusicToggle.ListenerCount();
  controller.reset();
  EXPECT_EQ(OptionsScreenUI::OnMusicToggle.ListenerCount(), listeners - 1);
  EXPECT_EQ(AudioController::Instance, nullptr);
  EXPECT_EQ(AudioController::playerProfile, nullptr);
  EXPECT_FALSE(backend->IsMusicPlaying());
  // Raising the event now would reach a destroyed controller if it were still subscribed. The
  // count of starts stays at 1.
  OptionsScreenUI::OnMusicToggle.Raise();
  EXPECT_EQ(Played().size(), 1u);
  AudioController::PlayAudio(Effect("click"));
  EXPECT_EQ(backend->OneShotCount(), 0u) << "effects after the controller is gone play nothing";
}

TEST_F(AudioControllerTest, EffectsPlayOnceWherePlacedScaledBySfxVolume) {
  controller = std::make_unique<AudioController>();
  controller->worldPosition = {2.f, 0.f, -6.f};
  controller->OnEnable();
  // Scales every effect: the default volume of 1 becomes 0.5, and the 0.6 passed below becomes
  // 0.3.
  AudioController::sfxVolume = 0.5f;
  const auto click = Effect("click");
  AudioController::PlayAudio(click);
  AudioController::PlayAudio(click, {1.f, 0.f, 3.f});
  AudioController::PlayAudio(click, {-1.f, 0.f, 4.f}, 0.6f);
  // A null clip is ignored, so three effects are recorded and not four.
  AudioController::PlayAudio(nullptr, {}, 1.f);
  ASSERT_EQ(backend->OneShots().size(), 3u);
  EXPECT_EQ(backend->OneShots()[0].position, glm::vec3(2.f, 0.f, -6.f))
      << "position-less effects play at the controller";
  EXPECT_FLOAT_EQ(backend->OneShots()[0].volume, 0.5f);
  EXPECT_EQ(backend->OneShots()[1].position, glm::vec3(1.f, 0.f, 3.f));
  EXPECT_FLOAT_EQ(backend->OneShots()[1].volume, 0.5f);
  EXPECT_EQ(backend->OneShots()[2].position, glm::vec3(-1.f, 0.f, 4.f));
  EXPECT_FLOAT_EQ(backend->OneShots()[2].volume, 0.3f);
}

TEST_F(AudioControllerTest, TheVolumeSlidersSetTheGainOfEffectsAndMusic) {
  struct GainCase {
    int percent;
    float gain;
  };
  // Squared, so the slider's middle sounds about half as loud.
  for (const GainCase& c :
       std::vector<GainCase>{{0, 0.f}, {50, 0.25f}, {80, 0.64f}, {100, 1.f}, {-5, 0.f}, {120, 1.f}}) {
    // Percentages are held to 0 to 100 before squaring: 80 gives 0.8 * 0.8 = 0.64, while -5 counts
    // as 0 and 120 as 100.
    EXPECT_FLOAT_EQ(AudioController::GainOf(c.percent), c.gain) << c.percent;
  }

  ASSERT_TRUE(DeviceSettings::SetMusicVolume(50));
  ASSERT_TRUE(DeviceSettings::SetEffectsVolume(80));
  Enable({Track("t0")});
  EXPECT_FLOAT_EQ(backend->MusicVolume(), 0.25f) << "the stored volumes are in force from the start";
  const auto click = Effect("click");
  AudioController::PlayAudio(click, {}, 0.5f);
  ASSERT_EQ(backend->OneShots().size(), 1u);
  // The 0.5 passed in times the gain of 0.64 for a slider at 80.
  EXPECT_FLOAT_EQ(backend->OneShots()[0].volume, 0.32f);

  DeviceSettings::SetMusicVolume(100, false);  // a slider being dragged
  // No Update runs in between, so the change reaches the playing track straight from the setting.
  EXPECT_FLOAT_EQ(backend->MusicVolume(), 1.f) << "heard while dragged";
  DeviceSettings::SetEffectsVolume(0);
  AudioController::PlayAudio(click);
  EXPECT_EQ(backend->OneShotCount(), 1u) << "an effect at no volume is not played at all";
  EXPECT_TRUE(backend->IsMusicPlaying());
}

TEST_F(AudioControllerTest, ASwitchedOffSoundStaysOffWhateverItsVolume) {
  ASSERT_TRUE(DeviceSettings::SetMusicVolume(100));
  profile.musicEnabled = false;
  profile.sfxEnabled = false;
  Enable({Track("t0")});
  AudioController::PlayAudio(Effect("click"));
  EXPECT_TRUE(Played().empty());
  EXPECT_EQ(backend->OneShotCount(), 0u);
  // Raising the volume while the switch is off must not bring effects back.
  DeviceSettings::SetEffectsVolume(100);
  AudioController::PlayAudio(Effect("click"));
  EXPECT_EQ(backend->OneShotCount(), 0u);
  EXPECT_FALSE(backend->IsMusicPlaying());
}

TEST_F(AudioControllerTest, SfxSwitchRefusesNewEffectsAndLeavesMusicAlone) {
  Enable({Track("t0")});
  profile.sfxEnabled = false;
  AudioController::PlayAudio(Effect("purchase"), {0.f, 0.f, 1.f}, 1.f);
  EXPECT_EQ(backend->OneShotCount(), 0u);
  EXPECT_TRUE(backend->IsMusicPlaying());
  // No event is raised for this switch, so the flag has to be read each time an effect is played.
  profile.sfxEnabled = true;
  AudioController::PlayAudio(Effect("purchase"));
  EXPECT_EQ(backend->OneShotCount(), 1u);
}

}  // namespace
}  // namespace bastivor
