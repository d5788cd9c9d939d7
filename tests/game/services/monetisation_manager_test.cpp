/*
 * Boots a whole game session against a scripted ad service and follows the ad controller from
 * start-up to shutdown. The configured game id must reach both the controller and the service, a
 * rewarded video must be answered through the frame loop, and ending the session must withdraw the
 * controller and its listener.
 */
#include "game/services/monetisation_manager.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/session/frame_stepper.h"
#include "app/session/game_session.h"
#include "engine/core/log.h"
#include "engine/core/storage.h"
#include "engine/core/time.h"
#include "engine/core/timers.h"
#include "engine/core/utc_time.h"
#include "engine/core/wall_clock.h"
#include "engine/services/scripted_ad_service.h"
#include "game/core/game_main.h"
#include "support/temp_folder.h"

namespace bastivor {
namespace {

TEST(MonetisationManagerTest, StartUpPublishesTheControllerWithTheConfiguredGameId) {
  testing_support::TempFolder folder;
  engine::LogCapture log;
  engine::Time::Reset();
  engine::Timers::CancelAll();
  ASSERT_TRUE(engine::Storage::SetDataFolder(folder.path()));
  engine::WallClock::SetManual(*engine::ParseUtcStamp("2026-12-22T12:00:00Z"));
  auto ads = std::make_shared<engine::ScriptedAdService>();
  // The service has to be in place before the session starts, since initialisation happens during
  // Start.
  engine::Ads::SetService(ads);
  auto config = std::make_shared<GameConfigTemplate>();
  config->services.adGameId = "1234567";
  {
    app::GameSession session(config);
    session.Start();
    app::FrameStepper frame(session.Main());
    ASSERT_NE(GameMain::MonetisationManager, nullptr);
    ASSERT_NE(MonetisationManager::VideoAdController, nullptr);
    EXPECT_EQ(MonetisationManager::VideoAdController->gameId, "1234567");
    ASSERT_EQ(ads->InitializeCalls().size(), 1u);
    EXPECT_EQ(ads->InitializeCalls()[0].gameId, "1234567");

    // The frame loop delivers the service's answers.
    AdShowResult result = AdShowResult::Failed;
    // The result starts as Failed, so reading Finished after one frame proves that the callback
    // ran.
    MonetisationManager::VideoAdController->ShowRewardedVideo(PlacementID::ExtendBoost,
                                                              [&](AdShowResult r) { result = r; });
    frame.Step(1.0 / 60);
    EXPECT_EQ(result, AdShowResult::Finished);
  }
  // The session ended with the inner scope, which is why the static pointer is null and no
  // listener remains.
  EXPECT_EQ(MonetisationManager::VideoAdController, nullptr);
  EXPECT_EQ(ads->ListenerCount(), 0u);
  // Service, timers and clock are process-wide and would carry over into later tests.
  engine::Ads::SetService(nullptr);
  engine::Timers::CancelAll();
  engine::WallClock::UseSystem();
}

}  // namespace
}  // namespace bastivor
