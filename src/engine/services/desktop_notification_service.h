// Local notifications on the desktop. The pending schedule lives in a JSON file in the data folder,
// rewritten atomically on every change, so it survives the process and can be read by tools. While the
// game runs unfocused, Update (once per frame) shows what has fallen due through a DesktopNotifier and
// drops it from the schedule. When the notifier fails (no library, no bus, no daemon) notifications are
// "not available": that is logged once, delivery stops for the run and the schedule file is kept.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/services/desktop_notifier.h"
#include "engine/services/notification_schedule_file.h"
#include "engine/services/notification_service.h"

namespace engine {

class DesktopNotificationService : public NotificationService {
 public:
  static constexpr const char* kFileName = "notifications.json";

  // Reads the schedule the file holds (an unreadable file is moved aside and the schedule starts empty).
  // Follows the application's focus from here on; starts focused.
  DesktopNotificationService(std::filesystem::path file, std::unique_ptr<DesktopNotifier> notifier);

  void RegisterChannel(const NotificationChannel& channel) override;
  void CancelAllNotifications() override;
  std::int32_t SendNotification(const Notification& notification, const std::string& channelId) override;
  void Update() override;

  const std::vector<ScheduledNotification>& PendingNotifications() const { return pending_; }
  const std::vector<NotificationChannel>& Channels() const { return channels_; }
  const std::filesystem::path& File() const { return file_; }
  bool Available() const { return available_; }
  bool Focused() const { return focused_; }
  void SetFocused(bool focused) { focused_ = focused; }
  std::size_t DeliveredCount() const { return delivered_; }

 private:
  void Load();
  bool Write() const;

  std::filesystem::path file_;
  std::unique_ptr<DesktopNotifier> notifier_;
  std::vector<NotificationChannel> channels_;
  std::vector<ScheduledNotification> pending_;
  std::int32_t lastId_ = 0;
  bool available_ = true;
  bool focused_ = true;
  std::size_t delivered_ = 0;
  Subscription focus_;
};

}  // namespace engine
