// The battle's sounds reach the sound device through the audio controller, named by the tower record.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/silent_audio_backend.h"
#include "engine/core/random.h"
#include "game/battle/battle_fixture.h"
#include "game/services/audio_setup.h"
#include "support/committed_content.h"

namespace bastivor::testing_battle {
namespace {

class AudioBattleTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    tower->fireSFX = "sfx_arrow_fire";
    tower->hitSFX = "sfx_arrow_hit";
    config->soundEffects = testing_support::CommittedContent().soundEffects;
    engine::Random::InitState(3);
    Boot();
    audio = AudioSetup::Create(*config, backend);
  }
  void TearDown() override {
    audio.reset();
    BattleTest::TearDown();
  }
  std::size_t Count(const std::string& clip) const {
    const auto& shots = backend->OneShots();
    return static_cast<std::size_t>(
        std::count_if(shots.begin(), shots.end(), [&](const auto& s) { return s.clip == clip; }));
  }

  std::shared_ptr<engine::SilentAudioBackend> backend = std::make_shared<engine::SilentAudioBackend>();
  std::unique_ptr<AudioSetup> audio;
};

TEST_F(AudioBattleTest, PlacingAndHittingPlayWhereTheyHappen) {
  Place(tower, 1);
  ASSERT_EQ(backend->OneShots().size(), 1u);
  EXPECT_EQ(backend->OneShots()[0].clip, audio->controller().towerDownSFX->name());
  EXPECT_EQ(backend->OneShots()[0].position, AudioController::myPosition);

  RunSeconds(16);  // the first enemies walk 8 units into range
  // Shots are heard leaving only from a tower with a view (none here, headless); their hits always.
  EXPECT_GT(Count("sfx_arrow_hit"), 2u);
  for (const auto& shot : backend->OneShots()) {
    if (shot.clip != "sfx_arrow_hit") continue;
    EXPECT_NEAR(shot.position.z, 0.f, 0.5f) << "hits land on the path, along z = 0";
    EXPECT_FLOAT_EQ(shot.volume, 1.f);
  }
}

TEST_F(AudioBattleTest, WithSoundEffectsOffTheBattleIsSilent) {
  Profile().sfxEnabled = false;
  int kills = 0;
  auto sub = SpawnManager::OnEnemyKilled.Subscribe([&](auto&&...) { ++kills; });
  Place(tower, 1);
  RunSeconds(16);  // the first enemies walk 8 units into range
  EXPECT_GT(kills, 0) << "the tower fired and hit";
  EXPECT_EQ(backend->OneShotCount(), 0u);
}

TEST_F(AudioBattleTest, ATowerNamingAnUnknownSoundIsReportedAtStartUp) {
  audio.reset();
  tower->hitSFX = "sfx_trombone";
  audio = AudioSetup::Create(*config, backend);
  EXPECT_TRUE(log.ContainsWarning("Tower 'arrow': hitSFX 'sfx_trombone'"));
  EXPECT_FALSE(log.ContainsWarning("fireSFX"));
}

}  // namespace
}  // namespace bastivor::testing_battle
