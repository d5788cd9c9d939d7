// The desktop notification schedule as a JSON document: the channels, the pending notifications with
// their fire times as UTC stamps, and the last id handed out. Reading names every problem it skips.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/notification_service.h"

namespace engine {

struct ScheduledNotification {
  std::int32_t id = 0;
  std::string channelId;
  Notification notification;
};

class NotificationScheduleFile {
 public:
  struct Contents {
    std::vector<NotificationChannel> channels;
    std::vector<ScheduledNotification> pending;
    std::int32_t lastId = 0;
  };

  static std::string Write(const Contents& contents);
  // Nothing when the text is not a schedule at all (`problem` says why). A bad entry inside a good
  // document is skipped and named in `skipped` ("pending[2].fireTime: ...").
  static std::optional<Contents> Read(std::string_view text, std::string& problem, std::vector<std::string>& skipped);
};

}  // namespace engine
