// Local notifications: channels, cancelling everything scheduled, and scheduling a notification for a
// fire time. Fire-and-forget, as on a phone: the game checks no answers. Backends:
// RecordingNotificationService (tests) and DesktopNotificationService (the game program).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/utc_time.h"

namespace engine {

enum class NotificationImportance { None = 0, Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  NotificationImportance importance = NotificationImportance::Default;
  bool canBypassDnd = false;
  bool canShowBadge = false;
  bool enableLights = false;
  bool enableVibration = false;
  std::int32_t lockScreenVisibility = 0;
  std::vector<std::int64_t> vibrationPattern{};  // the braces let a shorter brace list leave it out
};

// Every field the game does not set stays at its zero value.
struct Notification {
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  UtcTimePoint fireTime{};
  Color color{0.f, 0.f, 0.f, 0.f};
  bool shouldAutoCancel = false;
  double repeatIntervalSeconds = 0;  // 0: once
  std::string group;
};

class NotificationService {
 public:
  virtual ~NotificationService() = default;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  virtual void CancelAllNotifications() = 0;
  // Schedules the notification for its fire time on the channel; returns its id.
  virtual std::int32_t SendNotification(const Notification& notification, const std::string& channelId) = 0;
  // Called once per frame on the main thread; delivery of what falls due happens here.
  virtual void Update() {}
};

// The process's notification service, installed by the program (or a test) before the game starts.
class Notifications {
 public:
  static void SetService(std::shared_ptr<NotificationService> service) { service_ = std::move(service); }
  static NotificationService* Service() { return service_.get(); }

 private:
  static inline std::shared_ptr<NotificationService> service_;
};

}  // namespace engine
