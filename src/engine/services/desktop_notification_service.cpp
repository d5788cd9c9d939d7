/*
 * Keeps channels and pending notifications in memory, mirrors them to a file, and shows the due
 * ones while the application is unfocused. The constructor loads the file and then follows focus
 * changes; registering, sending and cancelling change the lists and write them out again. Update
 * takes due entries from the front of the list sorted by time and saves what remains.
 */
#include "engine/services/desktop_notification_service.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/storage.h"
#include "engine/core/wall_clock.h"

namespace engine {

DesktopNotificationService::DesktopNotificationService(std::filesystem::path file,
                                                       std::unique_ptr<DesktopNotifier> notifier)
    : file_(std::move(file)), notifier_(std::move(notifier)) {
  Load();
  // The callback captures `this`, so the object must stay at the same address while subscribed.
  focus_ = Application::OnFocusChanged.Subscribe([this](bool focused) { focused_ = focused; });
}

void DesktopNotificationService::Load() {
  const auto text = Storage::ReadAllText(file_);
  if (!text) return;
  std::string problem;
  std::vector<std::string> skipped;
  auto contents = NotificationScheduleFile::Read(*text, problem, skipped);
  if (!contents) {
    // Keep the file for whoever wants to look at it, out of the way of the next write.
    const auto aside = file_.string() + ".unreadable-" + FormatIsoUtc(WallClock::UtcNow());
    Log::Warning("{0}: not a notification schedule ({1}); moved aside to {2}, starting with none pending",
                 file_.string(), problem, aside);
    Storage::Move(file_, aside);
    return;
  }
  // A bad entry costs only itself. It is not kept in memory, so the next Write drops it from the
  // file.
  for (const auto& what : skipped) Log::Warning("{0}: skipped {1}", file_.string(), what);
  channels_ = std::move(contents->channels);
  pending_ = std::move(contents->pending);
  lastId_ = contents->lastId;
}

bool DesktopNotificationService::Write() const {
  return Storage::WriteAllTextAtomic(file_, NotificationScheduleFile::Write({channels_, pending_, lastId_}));
}

void DesktopNotificationService::RegisterChannel(const NotificationChannel& channel) {
  // Registering an id again replaces that channel in place, which keeps one entry per id and the
  // order of the list.
  const auto same = std::find_if(channels_.begin(), channels_.end(),
                                 [&](const NotificationChannel& c) { return c.id == channel.id; });
  if (same != channels_.end()) {
    *same = channel;
  } else {
    channels_.push_back(channel);
  }
  Write();
}

void DesktopNotificationService::CancelAllNotifications() {
  // lastId_ is left alone, so ids of cancelled notifications are not handed out again.
  pending_.clear();
  Write();
}

std::int32_t DesktopNotificationService::SendNotification(const Notification& notification,
                                                          const std::string& channelId) {
  // The counter rises before use: with lastId_ at 0 the first id is 1. Write saves it along with
  // the entry, so numbering goes on after a restart.
  pending_.push_back({++lastId_, channelId, notification});
  Write();
  return lastId_;
}

void DesktopNotificationService::Update() {
  // While the player is in the game nothing needs calling back; what falls due waits for focus loss
  // (or is cancelled when the player returns).
  if (focused_ || !available_ || pending_.empty()) return;
  const UtcTimePoint now = WallClock::UtcNow();
  bool changed = false;
  // Earliest first, so a long absence delivers reminders in the order the player would have seen them.
  std::stable_sort(pending_.begin(), pending_.end(),
                   [](const auto& a, const auto& b) { return a.notification.fireTime < b.notification.fireTime; });
  // The list is sorted, so the first entry that is not yet due ends the loop.
  while (!pending_.empty() && pending_.front().notification.fireTime <= now) {
    // Refers into the front element, so it must not be used after the erase below.
    const Notification& n = pending_.front().notification;
    std::string error;
    if (!notifier_ || !notifier_->Show(n.title, n.text, n.smallIcon, error)) {
      if (!notifier_) error = "no desktop notifier";
      available_ = false;
      Log::Warning("Desktop notifications are not available ({0}); the schedule stays in {1}", error, file_.string());
      // The entry that failed stays pending. Leaving the loop instead of returning lets the
      // entries shown before it still be saved as delivered.
      break;
    }
    pending_.erase(pending_.begin());
    ++delivered_;
    changed = true;
  }
  if (changed) Write();
}

}  // namespace engine
