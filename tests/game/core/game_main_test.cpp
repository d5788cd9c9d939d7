#include "game/core/game_main.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/session/frame_stepper.h"
#include "app/session/game_session.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/storage.h"
#include "engine/core/time.h"
#include "engine/core/timers.h"
#include "engine/core/utc_time.h"
#include "engine/core/wall_clock.h"
#include "game/battle/spawn_manager.h"
#include "game/persistence/player_profile.h"
#include "game/rewards/reward_controller.h"
#include "support/temp_folder.h"

namespace bastivor {
namespace {

using namespace std::chrono_literals;

std::shared_ptr<const GameConfigTemplate> TestConfig() {
  auto config = std::make_shared<GameConfigTemplate>();
  config->startingGold = 250;
  return config;
}

// A headless game in a temporary data folder with the wall clock in the test's hands.
class GameMainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    engine::Timers::CancelAll();
    ASSERT_TRUE(engine::Storage::SetDataFolder(folder_.path()));
    engine::WallClock::SetManual(*engine::ParseUtcStamp("2026-12-22T12:00:00Z"));
  }
  void TearDown() override {
    session_.reset();
    engine::Timers::CancelAll();
    engine::WallClock::UseSystem();
  }

  app::GameSession& Boot() {
    session_ = std::make_unique<app::GameSession>(TestConfig());
    session_->Start();
    return *session_;
  }
  void RunSeconds(app::GameSession& s, double seconds) {
    app::FrameStepper frame(s.Main());
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) frame.Step(0.1);
  }
  // Frames of 0.1 s with the UTC clock keeping pace, as in a window that plays on.
  void PlaySeconds(app::GameSession& s, double seconds) {
    app::FrameStepper frame(s.Main());
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
      engine::WallClock::Advance(100ms);
      frame.Step(0.1);
    }
  }
  // Writes a save as a previous run would have left it, `secondsAgo` before now.
  void SeedSave(double bestGPS, std::chrono::seconds secondsAgo) {
    engine::WallClock::Advance(-secondsAgo);
    {
      auto config = TestConfig();
      app::GameSession earlier(config);
      earlier.Start();
      // The stage controller owns the best rate while the game runs; saving copies it into the profile.
      GameMain::SpawnManager->bestGPS = bestGPS;
      ASSERT_TRUE(earlier.Main().Save());
    }
    engine::Timers::CancelAll();
    engine::Time::Reset();
    engine::WallClock::Advance(secondsAgo);
  }

  testing_support::TempFolder folder_;
  engine::LogCapture log_;
  std::unique_ptr<app::GameSession> session_;
};

TEST_F(GameMainTest, FirstStartMakesAFreshProfileAndSavesIt) {
  auto& s = Boot();
  EXPECT_TRUE(s.Main().IsFreshProfile());
  EXPECT_TRUE(log_.Contains("Fresh profile..."));
  EXPECT_FALSE(log_.Contains("Catch up seconds"));
  // The start-up save is written beside the frames; waiting for it shows it landed.
  s.Main().WaitForSaves();
  EXPECT_TRUE(engine::Storage::Exists(engine::Storage::PathFor("gamesave.json")));
  ASSERT_NE(GameMain::PlayerProfile, nullptr);
  EXPECT_EQ(GameMain::PlayerProfile->Gold.Amount(), 250);
  EXPECT_EQ(GameMain::GameConfig()->startingGold, 250);
  EXPECT_NE(GameMain::MultiBuyController, nullptr);
  EXPECT_TRUE(s.Main().UILoadRequested());
}

TEST_F(GameMainTest, ReturningProfileIsPaidForTheAbsence) {
  SeedSave(10.0, 300s);
  log_.Clear();
  Boot();
  EXPECT_FALSE(log_.Contains("Fresh profile..."));
  EXPECT_TRUE(log_.Contains("Catch up seconds: 300 for 3000 gold")) << "rate 10/s for 300 s, no boost";
  EXPECT_DOUBLE_EQ(GameMain::PlayerProfile->Gold.Amount(), 250 + 3000);
}

// A crash between writing the temporary file and the rename leaves the save whole and the .tmp behind.
TEST_F(GameMainTest, StartUpRemovesTheTemporaryFileOfAWriteCutShort) {
  SeedSave(10.0, 300s);
  const auto save = engine::Storage::PathFor("gamesave.json");
  const std::string whole = *engine::Storage::ReadAllText(save);
  std::ofstream(engine::Storage::PathFor("gamesave.json.tmp")) << "{\"DataVersion\": 2, \"Gol";
  std::ofstream(engine::Storage::PathFor("notes.tmp")) << "not ours";
  log_.Clear();
  Boot();
  EXPECT_FALSE(engine::Storage::Exists(engine::Storage::PathFor("gamesave.json.tmp")));
  EXPECT_TRUE(engine::Storage::Exists(engine::Storage::PathFor("notes.tmp"))) << "only our own temporary files";
  EXPECT_TRUE(log_.ContainsWarning("Removed gamesave.json.tmp, left half-written by an earlier run"));
  EXPECT_TRUE(log_.Contains("Catch up seconds: 300 for 3000 gold")) << "the whole save was loaded";
}

TEST_F(GameMainTest, FocusInTheFirstSecondIsIgnored) {
  SeedSave(10.0, 100s);
  auto& s = Boot();
  log_.Clear();
  app::FrameStepper(s.Main()).Step(0.5);
  engine::WallClock::Advance(50s);
  engine::Application::OnFocusChanged.Raise(true);
  engine::Application::OnFocusChanged.Raise(false);
  EXPECT_FALSE(log_.Contains("Gained focus! Skipping..."));
  EXPECT_FALSE(log_.Contains("Lost focus! Saving..."));
}

TEST_F(GameMainTest, FocusLostSavesAndFocusGainedPaysTheGapSinceThatSave) {
  SeedSave(4.0, 10s);
  auto& s = Boot();
  RunSeconds(s, 2);
  const double goldBefore = GameMain::PlayerProfile->Gold.Amount();
  log_.Clear();
  engine::Application::OnFocusChanged.Raise(false);
  EXPECT_TRUE(log_.Contains("Lost focus! Saving..."));
  engine::WallClock::Advance(120s);
  engine::Application::OnFocusChanged.Raise(true);
  EXPECT_TRUE(log_.Contains("Gained focus! Skipping..."));
  EXPECT_TRUE(log_.Contains("Catch up seconds: 120 for 480 gold"));
  EXPECT_DOUBLE_EQ(GameMain::PlayerProfile->Gold.Amount(), goldBefore + 480);
}

// A desktop window keeps playing while unfocused: the battle pays for that time as it goes, so regaining
// focus pays nothing more, and the boost runs down once. A stretch no frame played (the machine asleep,
// the window suspended: one frame standing for far more real time than the clock takes) is still paid.
TEST_F(GameMainTest, RegainingFocusPaysOnlyForTimeNoFramePlayed) {
  struct Case {
    const char* what;
    double playedSeconds;  // frames run while unfocused, the UTC clock keeping pace
    double stalledFrame;   // then one frame of this much real time (0: none)
    double paidSeconds;    // catch-up expected: the UTC time since the save that no frame played
    double paidGold;       // 4 a second, doubled by the boost, whole gold
  };
  const Case cases[] = {
      {"played on while unfocused", 30, 0, 0, 0},
      {"asleep for ten minutes after 5 s", 5, 600, 600 - 1.0 / 3.0, 4797},
      {"suspended for an hour at once", 0, 3600, 3600 - 1.0 / 3.0, 28797},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SeedSave(4.0, 10s);
    auto& s = Boot();
    GameMain::RewardController->boostTimeRemaining = 0;  // plain rate: 4 gold a second of absence
    RunSeconds(s, 2);
    engine::Application::OnFocusChanged.Raise(false);
    GameMain::RewardController->boostTimeRemaining = 5000;
    PlaySeconds(s, c.playedSeconds);
    if (c.stalledFrame > 0) {
      engine::WallClock::Advance(
          std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(c.stalledFrame)));
      app::FrameStepper(s.Main()).Step(c.stalledFrame);
    }
    const double goldBefore = GameMain::PlayerProfile->Gold.Amount();
    const float boostBefore = GameMain::RewardController->boostTimeRemaining;
    log_.Clear();
    engine::Application::OnFocusChanged.Raise(true);
    EXPECT_TRUE(log_.Contains("Gained focus! Skipping..."));
    // Doubled by the boost held (5000 s, more than any absence here).
    EXPECT_DOUBLE_EQ(GameMain::PlayerProfile->Gold.Amount() - goldBefore, c.paidGold);
    // The frames spent the boost for the time they played; the catch-up only for the rest. (A float of
    // about 5000 loses a little at each of the 300 frames.)
    EXPECT_NEAR(boostBefore - GameMain::RewardController->boostTimeRemaining, c.paidSeconds, 0.01);
    EXPECT_NEAR(5000 - GameMain::RewardController->boostTimeRemaining, c.playedSeconds + c.stalledFrame, 0.05)
        << "the boost runs down once for the whole time";
    session_.reset();
    engine::Timers::CancelAll();
    engine::Time::Reset();
  }
}

// The numbers a damaged or edited save holds out of range never reach the battle: the game starts on the
// defaults (or the clamped values), warns naming each key, and a prestige carries on from there.
TEST_F(GameMainTest, ASaveWithNumbersOutOfRangeStartsAGameThatPlaysOn) {
  std::filesystem::copy_file(std::filesystem::path(BASTIVOR_TEST_FIXTURES) / "saves" / "out_of_range.json",
                             engine::Storage::PathFor("gamesave.json"));
  Boot();
  for (const char* key : {"Gold.amount", "Prestige.amount", "maximumLevel", "currentWorld", "currentMap"}) {
    EXPECT_TRUE(log_.ContainsWarning(std::string("gamesave.json: ") + key + ":")) << key;
  }
  const PlayerProfile& profile = *GameMain::PlayerProfile;
  EXPECT_EQ(profile.Prestige.Amount(), 0);
  EXPECT_EQ(GameMain::SpawnManager->maximumLevel, 15000);
  EXPECT_EQ(GameMain::SpawnManager->currentLevel, 120);
  EXPECT_EQ(profile.currentWorld, 1);
  GameMain::Instance->DoPrestige(false);
  EXPECT_EQ(profile.currentWorld, 2);
  EXPECT_GT(profile.Prestige.Amount(), 0);
  EXPECT_EQ(GameMain::SpawnManager->currentLevel, 1);
}

TEST_F(GameMainTest, AutoSavesEverySixtySecondsOfGameTime) {
  auto& s = Boot();
  RunSeconds(s, 59.5);
  EXPECT_EQ(log_.Count("Auto-save! Saving..."), 0u);
  RunSeconds(s, 1);
  EXPECT_EQ(log_.Count("Auto-save! Saving..."), 1u);
  RunSeconds(s, 60);
  EXPECT_EQ(log_.Count("Auto-save! Saving..."), 2u);
}

TEST_F(GameMainTest, QuittingSavesEvenInsideTheFocusBuffer) {
  auto& s = Boot();
  GameMain::PlayerProfile->Gold.AddCurrency(1234);
  s.Quit();
  session_.reset();
  auto reloaded = PlayerProfile::LoadProfile();
  ASSERT_TRUE(reloaded.has_value());
  EXPECT_DOUBLE_EQ(reloaded->Gold.Amount(), 250 + 1234);
}

TEST_F(GameMainTest, RegistryIsClearedWhenTheGameEnds) {
  Boot();
  session_.reset();
  EXPECT_EQ(GameMain::Instance, nullptr);
  EXPECT_EQ(GameMain::PlayerProfile, nullptr);
  EXPECT_EQ(GameMain::GameConfig(), nullptr);
}

}  // namespace
}  // namespace bastivor
