// A notification service that only remembers: the channels registered, what is pending after the last
// cancel, everything ever sent, and how often everything was cancelled. For tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/services/notification_service.h"

namespace engine {

class RecordingNotificationService : public NotificationService {
 public:
  struct Sent {
    std::int32_t id;
    std::string channelId;
    Notification notification;
  };

  void RegisterChannel(const NotificationChannel& channel) override { channels.push_back(channel); }
  void CancelAllNotifications() override {
    pending.clear();
    ++cancelAllCount;
  }
  std::int32_t SendNotification(const Notification& notification, const std::string& channelId) override {
    const Sent entry{++lastId_, channelId, notification};
    pending.push_back(entry);
    sent.push_back(entry);
    return entry.id;
  }

  std::vector<NotificationChannel> channels;
  std::vector<Sent> pending;
  std::vector<Sent> sent;
  int cancelAllCount = 0;

 private:
  std::int32_t lastId_ = 0;
};

}  // namespace engine
