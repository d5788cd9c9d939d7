/*
 * Checks which reminders the game schedules when the player leaves, and that they are withdrawn on
 * return. A real headless session computes them from the best gold rate, the boost time left and
 * the profile's age, and a recording service keeps what was sent and what is still pending. Boot
 * must come before Leave, because Leave writes into controllers the session publishes. The manual
 * clock stands still unless a test advances it, so delays can be compared exactly.
 */
#include "game/services/notification_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/session/frame_stepper.h"
#include "app/session/game_session.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/storage.h"
#include "engine/core/time.h"
#include "engine/core/timers.h"
#include "engine/core/utc_time.h"
#include "engine/core/wall_clock.h"
#include "engine/services/recording_notification_service.h"
#include "game/battle/spawn_manager.h"
#include "game/core/game_main.h"
#include "game/rewards/reward_controller.h"
#include "support/temp_folder.h"

namespace bastivor {
namespace {

using namespace std::chrono_literals;
using Sent = engine::RecordingNotificationService::Sent;

// A headless game with a recording notification service, in a temporary folder, on a manual wall clock.
class NotificationManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Notifications::SetService(notifications_); }
  // The session is destroyed while the recording service is still installed, so whatever it does
  // on the way out still has a service to go to.
  void TearDown() override {
    session_.reset();
    engine::Notifications::SetService(nullptr);
    engine::Timers::CancelAll();
    engine::WallClock::UseSystem();
  }

  // A first start in an empty folder, every time.
  app::GameSession& Boot(std::vector<std::string> phrases = {"a fortune:"}) {
    // The old session must be gone before time, timers and the data folder are replaced beneath
    // it.
    session_.reset();
    engine::Time::Reset();
    engine::Timers::CancelAll();
    folder_ = std::make_unique<testing_support::TempFolder>();
    EXPECT_TRUE(engine::Storage::SetDataFolder(folder_->path()));
    // The date itself does not matter; a fixed start lets the profile's age be exactly what Leave
    // advances the clock by.
    engine::WallClock::SetManual(*engine::ParseUtcStamp("2026-12-22T12:00:00Z"));
    auto config = std::make_shared<GameConfigTemplate>();
    config->NotificationIcon = "icon_gold";
    config->NotificationImpressiveText = std::move(phrases);
    session_ = std::make_unique<app::GameSession>(config);
    // Config is filled in completely before Start, because the channel and the start-up clearing
    // belong to it.
    session_->Start();
    return *session_;
  }
  // The state a departure is computed from: best gold rate, boost left and the profile's age.
  void Leave(double bestGPS, float boost, std::chrono::seconds profileAge) {
    GameMain::SpawnManager->bestGPS = bestGPS;
    GameMain::RewardController->boostTimeRemaining = boost;
    // The profile was created at the boot time, so moving the clock on by this much makes it that
    // old. It must happen before scheduling, which reads the age.
    engine::WallClock::Advance(profileAge);
    session_->Main().notificationManager->ScheduleNotifications();
  }
  // Measured from the clock as it stands now, so it gives the scheduled delay only while the clock
  // has not moved since scheduling.
  double DelaySeconds(const Sent& s) const {
    return std::chrono::duration<double>(s.notification.fireTime - engine::WallClock::UtcNow()).count();
  }

  std::unique_ptr<testing_support::TempFolder> folder_;
  std::shared_ptr<engine::RecordingNotificationService> notifications_ =
      std::make_shared<engine::RecordingNotificationService>();
  std::unique_ptr<app::GameSession> session_;  // destroyed before its folder
  engine::LogCapture log_;
};

constexpr double kMinute = 60;
constexpr double kHour = 3600;
constexpr double kDay = 86400;

struct Expected {
  const char* title;
  double delaySeconds;
  const char* gold = nullptr;  // gold reminders: the amount as the text writes it
};

struct Situation {
  const char* name;
  double bestGPS;
  float boost;
  std::chrono::seconds profileAge;
  std::vector<Expected> schedule;
};

// Covers the edges of each rule. The inactive reminder needs more than 40 hours: 144000 s gives
// nothing, 144001 s gives one after ten minutes. A gold reminder needs more than 100 gold: at four
// hours, (14400 + 11200) / 256 is exactly 100 and is dropped, while (14400 + 11456) / 256 is 101
// and is kept.
TEST_F(NotificationManagerTest, TheScheduleFollowsGoldRateBoostAndProfileAge) {
  // Rate 1/256 gold per second is exact in binary, so the amounts below are exact: with boost b the
  // absence of T seconds pays (T + b) / 256 while T > b.
  const double r = 1.0 / 256;
  // Expected amounts are cut off, not rounded: 8 hours with boost 11200 gives 40000 / 256 =
  // 156.25, written 156, and 31,536,000 is written 31.53M. Where the boost outlasts the absence
  // the whole time counts twice, so 4 hours at rate 1 with boost 43200 pays 2 x 14400 = 28,800.
  const std::vector<Situation> situations = {
      {"new player without a gold rate", 0, 0, 0s, {}},
      {"no gold rate, boost left", 0, 100, 0s, {{"2x Boost Expired!", 100}}},
      {"an absurd boost time fires in ten years", 0, 3e38f, 0s, {{"2x Boost Expired!", 3650 * kDay}}},
      {"boost exactly 0, profile exactly 40 hours old", 0, 0, 144000s, {}},
      {"no boost, profile older than 40 hours", 0, 0, 144001s, {{"2x Boost Inactive", 10 * kMinute}}},
      {"boost spent, a young profile: gold only",
       1,
       0,
       1000s,
       {{"Money to burn!", 4 * kHour, "14,400"},
        {"Money to burn!", 8 * kHour, "28,800"},
        {"Money to burn!", 1 * kDay, "86,400"},
        {"Money to burn!", 2 * kDay, "172,800"},
        {"Money to burn!", 3 * kDay, "259,200"},
        {"Money to burn!", 7 * kDay, "604,800"},
        {"Money to burn!", 28 * kDay, "2.41M"},
        {"Money to burn!", 365 * kDay, "31.53M"}}},
      {"the four-hour amount is exactly 100: left out",
       r,
       11200,
       0s,
       {{"Money to burn!", 8 * kHour, "156"},
        {"Money to burn!", 1 * kDay, "381"},
        {"Money to burn!", 2 * kDay, "718"},
        {"Money to burn!", 3 * kDay, "1,056"},
        {"Money to burn!", 7 * kDay, "2,406"},
        {"Money to burn!", 28 * kDay, "9,493"},
        {"Money to burn!", 365 * kDay, "123,231"},
        {"2x Boost Expired!", 11200}}},
      {"the four-hour amount is 101: kept",
       r,
       11456,
       0s,
       {{"Money to burn!", 4 * kHour, "101"},
        {"Money to burn!", 8 * kHour, "157"},
        {"Money to burn!", 1 * kDay, "382"},
        {"Money to burn!", 2 * kDay, "719"},
        {"Money to burn!", 3 * kDay, "1,057"},
        {"Money to burn!", 7 * kDay, "2,407"},
        {"Money to burn!", 28 * kDay, "9,494"},
        {"Money to burn!", 365 * kDay, "123,232"},
        {"2x Boost Expired!", 11456}}},
      {"a boost covering the first delays doubles them whole",
       1,
       43200,
       200000s,
       {{"Money to burn!", 4 * kHour, "28,800"},
        {"Money to burn!", 8 * kHour, "57,600"},
        {"Money to burn!", 1 * kDay, "129,600"},
        {"Money to burn!", 2 * kDay, "216,000"},
        {"Money to burn!", 3 * kDay, "302,400"},
        {"Money to burn!", 7 * kDay, "648,000"},
        {"Money to burn!", 28 * kDay, "2.46M"},
        {"Money to burn!", 365 * kDay, "31.57M"},
        {"2x Boost Expired!", 43200}}},
  };
  for (const Situation& s : situations) {
    SCOPED_TRACE(s.name);
    Boot();
    Leave(s.bestGPS, s.boost, s.profileAge);
    const auto& pending = notifications_->pending;
    // The recorder is shared by all situations, so this count also shows that nothing pending from
    // the previous one survived the new start-up. It is fatal because the loop below indexes the
    // expected list by position.
    ASSERT_EQ(pending.size(), s.schedule.size());
    for (std::size_t i = 0; i < pending.size(); ++i) {
      SCOPED_TRACE(i);
      // Order matters here: gold reminders come by rising delay, with the boost reminder after
      // them.
      EXPECT_EQ(pending[i].notification.title, s.schedule[i].title);
      EXPECT_EQ(DelaySeconds(pending[i]), s.schedule[i].delaySeconds);
      // Boost reminders leave the amount null, and their wording is checked in a separate test.
      if (s.schedule[i].gold) {
        EXPECT_EQ(pending[i].notification.text,
                  std::string("You have made a fortune: ") + s.schedule[i].gold + " gold!");
      }
    }
  }
}

TEST_F(NotificationManagerTest, EveryNotificationCarriesTheIconTheGreenAndTheChannel) {
  Boot();
  Leave(1, 50, 0s);
  // Eight gold reminders and one for the expiring boost, so both kinds pass through the loop.
  ASSERT_EQ(notifications_->pending.size(), 9u);
  for (const Sent& s : notifications_->pending) {
    SCOPED_TRACE(s.notification.title);
    EXPECT_EQ(s.channelId, "defaultChannel");
    EXPECT_EQ(s.notification.smallIcon, "icon_gold");
    EXPECT_EQ(s.notification.color, (engine::Color{0.f, 1.f, 0.f, 1.f}));
    EXPECT_TRUE(s.notification.largeIcon.empty());
    EXPECT_FALSE(s.notification.shouldAutoCancel);
    EXPECT_EQ(s.notification.repeatIntervalSeconds, 0);
  }
}

TEST_F(NotificationManagerTest, EachKindOfReminderHasItsTextAndTheSendingOnesTellTheLog) {
  struct Case {
    const char* kind;
    double bestGPS;
    float boost;
    std::chrono::seconds profileAge;
    std::size_t index;  // of the reminder in the schedule
    const char* title;
    const char* text;
    const char* logLine;  // none for the gold reminders
  };
  // The gold text is built from the configured phrase, colon included, and the amount: 14400 s at
  // rate 1 plus 50 s of boost gives 14,450. Index 8 is the boost reminder, behind the eight gold
  // ones at 0 to 7.
  const std::vector<Case> cases = {
      {"gold", 1, 50, 0s, 0, "Money to burn!", "You have made a fortune: 14,450 gold!", nullptr},
      {"boost expired", 1, 50, 0s, 8, "2x Boost Expired!", "Easily solved! Let's kick it off again!",
       "Boost expiring notification sent..."},
      {"boost inactive", 0, 0, 144001s, 0, "2x Boost Inactive", "You could be earning more money while offline!",
       "\"You forgot to boost\" notification sent..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Boot();
    // Cleared after boot, so that a line from an earlier case or from start-up cannot satisfy the
    // check.
    log_.Clear();
    Leave(c.bestGPS, c.boost, c.profileAge);
    const auto& pending = notifications_->pending;
    ASSERT_LT(c.index, pending.size());
    EXPECT_EQ(pending[c.index].notification.title, c.title);
    EXPECT_EQ(pending[c.index].notification.text, c.text);
    if (c.logLine) {
      EXPECT_TRUE(log_.Contains(c.logLine));
    }
  }
}

TEST_F(NotificationManagerTest, EachGoldReminderDrawsItsOwnPhrase) {
  const std::vector<std::string> phrases = {"a tidy",  "a princely",  "an absurd",  "a heroic",
                                            "a royal", "a shameless", "a whopping", "a vulgar"};
  engine::Random::InitState(7);
  Boot(phrases);
  // No boost and a new profile leave only gold reminders, so every text examined below should
  // begin with a phrase.
  Leave(1, 0, 0s);
  std::set<std::string> seen;
  for (const Sent& s : notifications_->pending) {
    const std::string& text = s.notification.text;
    const auto phrase = std::find_if(phrases.begin(), phrases.end(), [&](const std::string& p) {
      // The space after the phrase makes sure the whole phrase was used and not just the beginning
      // of a longer word.
      return text.starts_with("You have made " + p + " ");
    });
    ASSERT_NE(phrase, phrases.end()) << text;
    seen.insert(*phrase);
  }
  // A loose bound on purpose of the draw being random: repeats are fine, but one phrase shared by
  // all eight reminders fails.
  EXPECT_GT(seen.size(), 1u);
}

TEST_F(NotificationManagerTest, TheChannelIsRegisteredAtStartUp) {
  Boot();
  ASSERT_EQ(notifications_->channels.size(), 1u);
  const engine::NotificationChannel& c = notifications_->channels[0];
  EXPECT_EQ(c.id, "defaultChannel");
  EXPECT_EQ(c.name, "All Notifications");
  EXPECT_EQ(c.description, "Notifications for gold gains and boost reminders");
  EXPECT_EQ(c.importance, engine::NotificationImportance::Default);
  // The flags are joined, so a failure here tells that one of them is set but not which.
  EXPECT_FALSE(c.canBypassDnd || c.canShowBadge || c.enableLights || c.enableVibration);
  EXPECT_EQ(c.lockScreenVisibility, 0);
  EXPECT_TRUE(c.vibrationPattern.empty());
}

TEST_F(NotificationManagerTest, LeavingSchedulesReturningCancelsAndOnlyTheLastDepartureCounts) {
  auto& s = Boot();
  EXPECT_EQ(notifications_->cancelAllCount, 1) << "start-up clears what the last run left";
  GameMain::SpawnManager->bestGPS = 1;
  app::FrameStepper frame(s.Main());
  // Twenty steps of 0.1 s come to 2 s of game time; without them the focus changes below would be
  // ignored.
  for (int i = 0; i < 20; ++i) frame.Step(0.1);  // past the start-up focus buffer

  engine::Application::OnFocusChanged.Raise(false);
  EXPECT_EQ(notifications_->pending.size(), 8u);
  engine::Application::OnFocusChanged.Raise(true);
  EXPECT_TRUE(notifications_->pending.empty()) << "amounts computed at departure are stale on return";

  engine::Application::OnFocusChanged.Raise(false);
  engine::WallClock::Advance(1h);
  // No return came between, so the first set is still pending here and has to be replaced, not
  // added to.
  engine::Application::OnFocusChanged.Raise(false);
  EXPECT_EQ(notifications_->pending.size(), 8u) << "a second departure replaces the first";
  // Three departures of eight reminders each. Sent keeps the cancelled ones too, unlike pending.
  EXPECT_EQ(notifications_->sent.size(), 24u);
  // Ids keep counting across departures: 16 were used by the first two, so the third begins at 17.
  EXPECT_EQ(notifications_->pending[0].id, 17);

  // Emptied by hand so that the eight counted after Quit can only come from quitting.
  notifications_->pending.clear();
  s.Quit();
  EXPECT_EQ(notifications_->pending.size(), 8u) << "quitting schedules as leaving does";
}

TEST_F(NotificationManagerTest, FocusInTheFirstSecondSchedulesNothing) {
  Boot();
  // With a gold rate a departure would normally produce eight reminders, so an empty result is due
  // to the timing alone.
  GameMain::SpawnManager->bestGPS = 1;
  engine::Application::OnFocusChanged.Raise(false);
  // Checks sent and not pending, so reminders that were scheduled and then cancelled would be
  // noticed as well.
  EXPECT_TRUE(notifications_->sent.empty());
}

}  // namespace
}  // namespace bastivor
