/*
 * Checks a notification service that keeps its schedule in a JSON file and shows what falls due
 * through a notifier, but only while the game is unfocused. Most tests plug in a fake notifier,
 * move a manual wall clock and call Update, then look at the calls, the log and the file. Building
 * another service on the same file plays the part of the next run, so it reveals what was really
 * written. Failures are covered too: a notifier that cannot show anything, a library that does not
 * load, and a damaged file.
 */
#include "engine/services/desktop_notification_service.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/storage.h"
#include "engine/core/utc_time.h"
#include "engine/core/wall_clock.h"
#include "engine/services/libnotify_notifier.h"
#include "support/temp_folder.h"

namespace {

using namespace std::chrono_literals;
using engine::DesktopNotificationService;
using engine::Notification;

// Shows by remembering, or fails the way a desktop without a notification daemon does.
class FakeNotifier : public engine::DesktopNotifier {
 public:
  // Counts the call before deciding, so failed attempts are seen as well. On failure only the
  // error text is set and nothing is remembered as shown.
  bool Show(const std::string& title, const std::string&, const std::string& icon, std::string& error) override {
    ++calls;
    if (failWith) {
      error = failWith;
      return false;
    }
    shown.push_back(title + " [" + icon + "]");
    return true;
  }
  // Null means that showing succeeds; otherwise this is the reason handed back.
  const char* failWith = nullptr;
  int calls = 0;
  std::vector<std::string> shown;
};

class DesktopNotificationServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::WallClock::SetManual(*engine::ParseUtcStamp("2026-12-22T18:00:00Z")); }
  // The manual clock is global and would otherwise stay frozen for later tests.
  void TearDown() override { engine::WallClock::UseSystem(); }

  // Starts a service on the fixture's file. The service owns the notifier, so the pointer handed
  // out is good only as long as that service lives.
  std::unique_ptr<DesktopNotificationService> Make(FakeNotifier** notifierOut = nullptr) {
    auto notifier = std::make_unique<FakeNotifier>();
    if (notifierOut) *notifierOut = notifier.get();
    return std::make_unique<DesktopNotificationService>(file_, std::move(notifier));
  }
  static Notification Note(const std::string& title, std::chrono::seconds delay) {
    Notification n;
    n.title = title;
    n.text = "text of " + title;
    n.smallIcon = "icon_gold";
    // Counted from the manual clock, so a delay of 4h from 18:00 gives exactly 22:00, the time
    // checked after reading back.
    n.fireTime = engine::WallClock::UtcNow() + delay;
    n.color = {0.f, 1.f, 0.f, 1.f};
    return n;
  }
  std::vector<std::filesystem::path> FolderEntries() const {
    std::vector<std::filesystem::path> entries;
    // The order of a directory listing is unspecified, so compare only listings of a single entry
    // or sort them first.
    for (const auto& e : std::filesystem::directory_iterator(temp_.path())) entries.push_back(e.path().filename());
    return entries;
  }

  testing_support::TempFolder temp_;
  std::filesystem::path file_ = temp_.path() / DesktopNotificationService::kFileName;
  engine::LogCapture log_;
};

TEST_F(DesktopNotificationServiceTest, TheScheduleIsWrittenWholeAndReadBackByTheNextRun) {
  {
    // This service ends with the block, so the next one can know the schedule only from the file.
    auto service = Make();
    service->RegisterChannel({"defaultChannel", "All Notifications", "Gold and boosts"});
    service->SendNotification(Note("Money to burn!", 4h), "defaultChannel");
    service->SendNotification(Note("2x Boost Expired!", 100s), "defaultChannel");
    // Only the file itself: every write went through a temporary file that was renamed over it.
    EXPECT_EQ(FolderEntries(), (std::vector<std::filesystem::path>{DesktopNotificationService::kFileName}));
  }
  auto again = Make();
  ASSERT_EQ(again->PendingNotifications().size(), 2u);
  // Pending notifications keep the order in which they were sent: this one fires in four hours,
  // yet comes before the one due in 100 seconds.
  const auto& first = again->PendingNotifications()[0];
  EXPECT_EQ(first.id, 1);
  EXPECT_EQ(first.channelId, "defaultChannel");
  EXPECT_EQ(first.notification.title, "Money to burn!");
  EXPECT_EQ(first.notification.text, "text of Money to burn!");
  EXPECT_EQ(first.notification.smallIcon, "icon_gold");
  EXPECT_EQ(first.notification.fireTime, *engine::ParseUtcStamp("2026-12-22T22:00:00Z"));
  EXPECT_EQ(first.notification.color, (engine::Color{0.f, 1.f, 0.f, 1.f}));
  ASSERT_EQ(again->Channels().size(), 1u);
  EXPECT_EQ(again->Channels()[0].name, "All Notifications");
  // The channel was registered without an importance, so this is the default surviving the trip
  // through the file.
  EXPECT_EQ(again->Channels()[0].importance, engine::NotificationImportance::Default);
  // Ids 1 and 2 went to the notifications of the earlier service, so numbering has to continue
  // from the file.
  EXPECT_EQ(again->SendNotification(Note("later", 1h), "defaultChannel"), 3) << "ids never repeat across runs";

  again->CancelAllNotifications();
  EXPECT_TRUE(Make()->PendingNotifications().empty()) << "cancelling is written too";
  // The first service started with no file at all, and that is a normal start which logs nothing.
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(DesktopNotificationServiceTest, DeliversWhatFallsDueOnlyWhileUnfocused) {
  FakeNotifier* notifier = nullptr;
  auto service = Make(&notifier);
  // Sent out of time order, so that delivery in the order sent would fail the comparison below.
  service->SendNotification(Note("in an hour", 1h), "defaultChannel");
  service->SendNotification(Note("in ten minutes", 10min), "defaultChannel");
  service->SendNotification(Note("in a day", 24h), "defaultChannel");

  // Two of the three are now overdue, and the third has 22 hours left.
  engine::WallClock::Advance(2h);
  service->Update();
  EXPECT_EQ(notifier->calls, 0) << "a focused game calls nobody back";

  // Goes through the application's event rather than SetFocused, which shows that the service
  // subscribes to it by itself.
  engine::Application::OnFocusChanged.Raise(false);
  EXPECT_FALSE(service->Focused());
  service->Update();
  EXPECT_EQ(notifier->shown, (std::vector<std::string>{"in ten minutes [icon_gold]", "in an hour [icon_gold]"}))
      << "earliest first, and only what is due";
  ASSERT_EQ(service->PendingNotifications().size(), 1u);
  // A second service reads the file while the first is still alive, so the removal must have been
  // written during Update and not at shutdown.
  EXPECT_EQ(Make()->PendingNotifications().size(), 1u) << "delivered ones leave the file";

  service->Update();
  EXPECT_EQ(notifier->calls, 2) << "nothing is shown twice";
  engine::Application::OnFocusChanged.Raise(true);
  // The last notification is overdue as well now, but focus has returned, so the count of calls
  // must stay at two.
  engine::WallClock::Advance(24h);
  service->Update();
  EXPECT_EQ(notifier->calls, 2);
}

TEST_F(DesktopNotificationServiceTest, ANotifierThatFailsIsLoggedOnceAndTheScheduleKept) {
  FakeNotifier* notifier = nullptr;
  auto service = Make(&notifier);
  notifier->failWith = "Cannot autolaunch D-Bus without X11 $DISPLAY";
  service->SendNotification(Note("first", 1min), "defaultChannel");
  service->SendNotification(Note("second", 2min), "defaultChannel");
  service->SetFocused(false);
  engine::WallClock::Advance(1h);
  // Two notifications are due on each of the five updates. A single call in total means that the
  // first failure ends the round as well as later attempts.
  for (int frame = 0; frame < 5; ++frame) service->Update();

  EXPECT_FALSE(service->Available());
  EXPECT_EQ(notifier->calls, 1) << "an unavailable service is not asked again every frame";
  EXPECT_EQ(log_.Count("Desktop notifications are not available"), 1u);
  EXPECT_TRUE(log_.ContainsWarning("Cannot autolaunch D-Bus"));
  // Neither notification was shown, so both must still be in the file for a later run.
  EXPECT_EQ(Make()->PendingNotifications().size(), 2u);
}

TEST_F(DesktopNotificationServiceTest, AMissingLibnotifyIsNotAvailable) {
  // Uses the real notifier with a library name that cannot be found, so the loading failure itself
  // is exercised on machines with or without libnotify.
  auto service = std::make_unique<DesktopNotificationService>(
      file_, std::make_unique<engine::LibnotifyNotifier>("Bastivor", "libbastivor-no-such-notify.so.4"));
  service->SendNotification(Note("due", 1min), "defaultChannel");
  service->SetFocused(false);
  engine::WallClock::Advance(1h);
  service->Update();
  // Scheduling still works after the service has turned unavailable. The second due notification
  // adds to the pending list but must not add a second warning.
  service->SendNotification(Note("due as well", 1min), "defaultChannel");
  engine::WallClock::Advance(1h);
  service->Update();

  EXPECT_FALSE(service->Available());
  EXPECT_EQ(log_.Count("Desktop notifications are not available"), 1u);
  EXPECT_TRUE(log_.ContainsWarning("cannot load libbastivor-no-such-notify.so.4"));
  EXPECT_EQ(service->PendingNotifications().size(), 2u);
}

TEST_F(DesktopNotificationServiceTest, AnUnreadableFileIsMovedAsideNotOverwritten) {
  // Valid JSON up to a point and then cut off in the middle of a word, as an interrupted write
  // would leave it.
  ASSERT_TRUE(engine::Storage::WriteAllTextAtomic(file_, "{\"version\": 1, \"pending\": [tru"));
  auto service = Make();
  EXPECT_TRUE(service->PendingNotifications().empty());
  EXPECT_TRUE(log_.ContainsWarning("not a notification schedule (not valid JSON); moved aside"));
  // Reading the damaged file moves it away and writes no replacement, so nothing is left under the
  // usual name.
  EXPECT_FALSE(engine::Storage::Exists(file_));
  const auto entries = FolderEntries();
  ASSERT_EQ(entries.size(), 1u);
  // Only the start of the name is checked, as the part after the dash is left open here.
  EXPECT_TRUE(entries[0].string().starts_with("notifications.json.unreadable-")) << entries[0];
  // The content must be kept byte for byte, so that whatever was in it can still be recovered by
  // hand.
  EXPECT_EQ(engine::Storage::ReadAllText(temp_.path() / entries[0]), "{\"version\": 1, \"pending\": [tru");
}

}  // namespace
