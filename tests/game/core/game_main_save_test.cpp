// The game's saves through its writer: a frame never waits for the disk, a failure is told on the
// main thread in a frame after the write, a refusal outranks an older write, and quitting waits for
// the last write. The in-place writer is held to the same.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <thread>

#include "app/session/frame_stepper.h"
#include "app/session/game_session.h"
#include "engine/core/log.h"
#include "engine/core/storage.h"
#include "engine/core/time.h"
#include "engine/core/timers.h"
#include "engine/core/utc_time.h"
#include "engine/core/wall_clock.h"
#include "game/battle/spawn_manager.h"
#include "game/core/game_main.h"
#include "game/persistence/player_profile.h"
#include "game/persistence/save_writer.h"
#include "support/held_writes.h"
#include "support/storage_faults.h"
#include "support/temp_folder.h"

namespace bastivor {
namespace {

using namespace std::chrono_literals;
using Kind = SaveWriter::Kind;

class GameMainSaveFixture : public ::testing::Test {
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
  // Started and its first save landed, with the writer of `kind`.
  GameMain& Boot(Kind kind) {
    ::testing_support::SaveWriterKind chosen(kind);
    auto config = std::make_shared<GameConfigTemplate>();
    config->startingGold = 250;
    session_ = std::make_unique<app::GameSession>(config);
    session_->Start();
    session_->Main().WaitForSaves();
    return session_->Main();
  }
  void Frames(int count) {
    app::FrameStepper frame(session_->Main());
    for (int i = 0; i < count; ++i) frame.Step(0.1);
  }
  double GoldOnDisk() {
    auto loaded = PlayerProfile::LoadProfile();
    EXPECT_TRUE(loaded.has_value());
    return loaded ? loaded->Gold.Amount() : -1;
  }

  testing_support::TempFolder folder_;
  engine::LogCapture log_;
  std::unique_ptr<app::GameSession> session_;
};

class GameMainSaveTest : public GameMainSaveFixture, public ::testing::WithParamInterface<Kind> {};

TEST_P(GameMainSaveTest, QuittingWaitsForTheLastWrite) {
  GameMain& game = Boot(GetParam());
  GameMain::PlayerProfile->Gold.AddCurrency(1234);
  {
    // A slow disk: had quitting not waited, the file would still hold the start-up save.
    ::testing_support::SlowWrites slow(PlayerProfile::SAVE_NAME, 150ms);
    session_->Quit();
    EXPECT_FALSE(game.LastSaveFailure());
    EXPECT_DOUBLE_EQ(GoldOnDisk(), 250 + 1234);
  }
  EXPECT_TRUE(log_.Contains("Quitting! Saving..."));
}

TEST_P(GameMainSaveTest, AFailedLastSaveIsToldWhenQuittingReturns) {
  GameMain& game = Boot(GetParam());
  {
    ::testing_support::FailingWrites readOnly(PlayerProfile::SAVE_NAME, EROFS);
    session_->Quit();
  }
  ASSERT_TRUE(game.LastSaveFailure());
  EXPECT_EQ(*game.LastSaveFailure(), "Read-only file system");
}

INSTANTIATE_TEST_SUITE_P(BothWriters, GameMainSaveTest, ::testing::Values(Kind::Threaded, Kind::InPlace),
                         [](const auto& info) { return info.param == Kind::Threaded ? "Threaded" : "InPlace"; });

TEST_F(GameMainSaveFixture, ThreadedAFailedWriteIsToldOnTheMainThreadInAFrameAfterIt) {
  GameMain& game = Boot(Kind::Threaded);
  ::testing_support::HeldWrites held(PlayerProfile::SAVE_NAME, ENOSPC);
  EXPECT_TRUE(game.Save());  // asked for; the outcome is the writer's to find
  ASSERT_TRUE(held.WaitUntilHeld());
  // The disk is stuck, and the frames go on, with nothing told.
  Frames(20);
  EXPECT_FALSE(game.LastSaveFailure());
  held.Release();
  // Only a frame (or a wait) takes the outcome in; nothing changes it from the writer's thread.
  int frames = 0;
  for (; frames < 5000 && !game.LastSaveFailure(); ++frames) {
    std::this_thread::sleep_for(1ms);
    Frames(1);
  }
  ASSERT_TRUE(game.LastSaveFailure()) << "no outcome after " << frames << " frames";
  EXPECT_EQ(*game.LastSaveFailure(), "No space left on device");
  game.WaitForSaves();
}

TEST_F(GameMainSaveFixture, ThreadedASaveRefusedAtOnceOutranksAnEarlierOneStillBeingWritten) {
  GameMain& game = Boot(Kind::Threaded);
  ::testing_support::HeldWrites held(PlayerProfile::SAVE_NAME);
  EXPECT_TRUE(game.Save());
  ASSERT_TRUE(held.WaitUntilHeld());
  GameMain::SpawnManager->bestGPS = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(game.Save());
  ASSERT_TRUE(game.LastSaveFailure());
  held.Release();
  game.WaitForSaves();
  // The earlier save landed, but the newest asked for was not saved: that is what the player is told.
  ASSERT_TRUE(game.LastSaveFailure());
  EXPECT_EQ(*game.LastSaveFailure(), "bestGPS is nan, which a save cannot hold");
  EXPECT_EQ(held.Held(), 1);
}

// Written before Save returns, but told as the threaded writer's outcome is: by the next frame.
TEST_F(GameMainSaveFixture, InPlaceWriterTellsAFailureInTheNextFrame) {
  GameMain& game = Boot(Kind::InPlace);
  ::testing_support::FailingWrites full(PlayerProfile::SAVE_NAME, ENOSPC);
  EXPECT_TRUE(game.Save());
  EXPECT_TRUE(log_.Contains("Game not saved"));
  EXPECT_FALSE(game.LastSaveFailure());
  Frames(1);
  ASSERT_TRUE(game.LastSaveFailure());
  EXPECT_EQ(*game.LastSaveFailure(), "No space left on device");
}

}  // namespace
}  // namespace bastivor
