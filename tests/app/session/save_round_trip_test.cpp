// Saving and loading on the game's own content plays on as the game would have without the save: the
// auto-player builds up to the start of stage 4, the game is saved there (the wall clock held, so the
// load pays no catch-up), and the same span of frames is played on by the running game and by a game
// loaded from that save, each with the same scripted player. Loading restarts the stage and keeps no
// timers, so the save is taken at a stage's start, before its first enemy, and nothing after it
// depends on unsaved timers (no gold bonus is collected, the player counts frames since the save).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/content/content_loader.h"
#include "app/session/frame_stepper.h"
#include "app/session/game_session.h"
#include "app/sim/auto_player.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/storage.h"
#include "engine/core/time.h"
#include "engine/core/timers.h"
#include "engine/core/utc_time.h"
#include "engine/core/wall_clock.h"
#include "game/battle/build_manager.h"
#include "game/battle/spawn_manager.h"
#include "game/battle/tower.h"
#include "game/battle/tower_level_purchase.h"
#include "game/core/game_main.h"
#include "game/persistence/player_profile.h"
#include "support/temp_folder.h"

namespace bastivor::app {
namespace {

namespace fs = std::filesystem;

constexpr double kDt = 1.0 / 60;
constexpr std::int64_t kSavedStage = 4;

// What a span of play leaves: compared between the two runs.
struct Outcome {
  double gold = 0;
  std::int64_t stage = 0;
  std::int64_t highestStage = 0;
  std::vector<TowerProfile> towers;
};

Outcome Now() {
  return {GameMain::PlayerProfile->Gold.Amount(), GameMain::SpawnManager->currentLevel,
          GameMain::SpawnManager->maximumLevel, GameMain::BuildManager->GetTowerProfiles()};
}

class SaveRoundTripTest : public ::testing::Test {
 protected:
  void SetUp() override {
    content_ = LoadContent(BASTIVOR_SOURCE_DATA_DIR);
    ASSERT_TRUE(content_.config);
    // Held for both runs: the loaded game finds no time passed since the save.
    engine::WallClock::SetManual(*engine::ParseUtcStamp("2026-12-22T12:00:00Z"));
  }
  void TearDown() override {
    engine::Timers::CancelAll();
    engine::WallClock::UseSystem();
  }

  void Use(const fs::path& folder) {
    engine::Time::Reset();
    engine::Timers::CancelAll();
    ASSERT_TRUE(engine::Storage::SetDataFolder(folder));
  }
  // `seconds` of frames from here, with a player whose every move follows from the frames played
  // since it began: each few seconds a level for every tower that gold allows, the oldest first.
  static void PlayOn(GameSession& session, double seconds) {
    int frame = 0;
    FrameStepper stepper(session.Main(), [&frame] {
      if (++frame % 300 != 0) return;
      for (const auto& tower : BuildManager::AllTowers) {
        TowerLevelPurchase::TryBuy(*tower, 1, GameMain::PlayerProfile->Gold);
      }
    });
    for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5); ++i) stepper.Step(kDt);
  }

  testing_support::TempFolder running_;
  testing_support::TempFolder loaded_;
  engine::LogCapture log_;
  ContentResult content_;
};

TEST_F(SaveRoundTripTest, ALoadAtAStagesStartPlaysOnAsTheRunningGameDoes) {
  constexpr double kPlayOn = 480;  // stages won, with towers levelled on the way
  Outcome saved, goneOn;
  {
    Use(running_.path());
    engine::Random::InitState(1);
    GameSession session(content_.config);
    session.Start();
    AutoPlayerOptions options;
    options.seed = 5;
    options.prestige = false;
    options.goldBonus = false;
    AutoPlayer player(options);
    bool atSavedStage = false;
    auto started = SpawnManager::OnChangeStage.Subscribe(
        [&](std::int64_t stage, std::int64_t) { atSavedStage = atSavedStage || stage == kSavedStage; });
    FrameStepper building(session.Main(), [&player] { player.Update(); });
    for (int i = 0; i < 60 * 60 * 10 && !atSavedStage; ++i) building.Step(kDt);
    ASSERT_TRUE(atSavedStage) << "stage " << kSavedStage << " not reached in ten minutes";
    ASSERT_TRUE(GameMain::SpawnManager->activeEnemies().empty());
    ASSERT_FALSE(BuildManager::AllTowers.empty());
    ASSERT_TRUE(session.Main().Save());
    session.Main().WaitForSaves();
    saved = Now();
    // Taken now: the running game's autosaves would overwrite it.
    fs::copy_file(running_.path() / PlayerProfile::SAVE_NAME, loaded_.path() / PlayerProfile::SAVE_NAME);

    PlayOn(session, kPlayOn);
    goneOn = Now();
  }

  Use(loaded_.path());
  log_.Clear();
  GameSession session(content_.config);
  session.Start();
  EXPECT_FALSE(log_.Contains("Fresh profile..."));
  const Outcome load = Now();
  EXPECT_EQ(load.gold, saved.gold);
  EXPECT_EQ(load.stage, kSavedStage);
  EXPECT_EQ(load.towers, saved.towers);
  PlayOn(session, kPlayOn);
  const Outcome loaded = Now();

  EXPECT_GT(goneOn.stage, kSavedStage) << "the span should cover more than the saved stage";
  EXPECT_EQ(loaded.gold, goneOn.gold);
  EXPECT_EQ(loaded.stage, goneOn.stage);
  EXPECT_EQ(loaded.highestStage, goneOn.highestStage);
  EXPECT_EQ(loaded.towers, goneOn.towers);
}

}  // namespace
}  // namespace bastivor::app
