// Calls the player back while they are away: on leaving, eight reminders of the gold piling up (four
// hours to a year out) and one about the 2x boost, on one channel of the local notification service.
// Returning cancels them: amounts computed at departure are stale once the player is back.
#pragma once

namespace bastivor {

class NotificationManager {
 public:
  static constexpr const char* channelId = "defaultChannel";
  // Delays of the gold reminders, in minutes: 4 h, 8 h, 1, 2, 3, 7, 28 and 365 days.
  static constexpr int GoldReminderMinutes[] = {240, 480, 1440, 2880, 4320, 10080, 40320, 525600};
  // A profile older than this with no boost left is reminded to boost.
  static constexpr double BoostReminderProfileAge = 144000;

  // Registers the channel, on every launch.
  NotificationManager();

  void ClearNotifications();
  void ScheduleNotifications();
  void AddNotification(int minutes);
  void AddBoostNotification(float boostTime);
};

}  // namespace bastivor
