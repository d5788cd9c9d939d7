/*
 * Schedules reminders for a player who is about to be away: one per gold reminder time, with the
 * gold earned by then, and one about the boost. ScheduleNotifications cancels the earlier batch
 * and builds a new one from the current state. Everything goes through Send, which turns a delay
 * into a UTC fire time and does nothing when there is no notification service.
 */
#include "game/services/notification_manager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/utc_time.h"
#include "engine/core/wall_clock.h"
#include "engine/services/notification_service.h"
#include "game/core/game_main.h"
#include "game/economy/calc_utils.h"
#include "game/persistence/player_profile.h"
#include "game/rewards/reward_controller.h"

namespace bastivor {
namespace {

const engine::Color kGreen{0.f, 1.f, 0.f, 1.f};

// Seconds of 2x boost the player leaves with.
float BoostSecondsLeft() { return GameMain::RewardController ? GameMain::RewardController->boostTimeRemaining : 0.f; }

void Send(const std::string& title, const std::string& text, std::chrono::duration<double> delay) {
  engine::NotificationService* service = engine::Notifications::Service();
  if (!service) return;
  engine::Notification n;
  n.title = title;
  n.text = text;
  if (const GameConfigTemplate* config = GameMain::GameConfig()) n.smallIcon = config->NotificationIcon;
  // A delay past any sensible schedule (a corrupt boost time, say) would overflow the clock's range.
  constexpr double kLongest = 10 * 365 * 24 * 3600.0;
  // NaN is caught before the clamp, whose comparisons would all be false and let it through; it
  // then means no delay.
  const double seconds = std::isnan(delay.count()) ? 0 : std::clamp(delay.count(), -kLongest, kLongest);
  const engine::UtcTimePoint now = engine::WallClock::UtcNow();
  // If the sum cannot be represented, the notification is due now.
  n.fireTime = engine::AddSeconds(now, seconds).value_or(now);
  n.color = kGreen;
  service->SendNotification(n, NotificationManager::channelId);
}

std::string RandomPhrase() {
  const GameConfigTemplate* config = GameMain::GameConfig();
  if (!config || config->NotificationImpressiveText.empty()) return "";
  const auto& phrases = config->NotificationImpressiveText;
  return phrases[static_cast<std::size_t>(engine::Random::Range(0, static_cast<std::int32_t>(phrases.size())))];
}

}  // namespace

// Registers the channel under the same channelId that Send later passes with each notification.
NotificationManager::NotificationManager() {
  engine::NotificationService* service = engine::Notifications::Service();
  if (!service) return;
  engine::NotificationChannel channel;
  channel.id = channelId;
  channel.name = "All Notifications";
  channel.description = "Notifications for gold gains and boost reminders";
  channel.importance = engine::NotificationImportance::Default;
  service->RegisterChannel(channel);
}

void NotificationManager::ClearNotifications() {
  if (engine::NotificationService* service = engine::Notifications::Service()) service->CancelAllNotifications();
}

void NotificationManager::ScheduleNotifications() {
  const float boostTime = BoostSecondsLeft();
  // Cancelling first keeps repeated calls from piling up duplicates with outdated amounts.
  if (engine::NotificationService* service = engine::Notifications::Service()) service->CancelAllNotifications();
  for (const int minutes : GoldReminderMinutes) AddNotification(minutes);
  AddBoostNotification(boostTime);
}

void NotificationManager::AddNotification(int minutes) {
  // The reminder states the gold for exactly its own delay: 30 minutes asks for 1800 seconds and
  // fires 30 minutes from now.
  const double amount = CalcUtils::GetOfflineGold(minutes * 60.0, true, true);
  // Written as a negation so that a NaN amount is dropped too. Exactly 100 gold sends nothing.
  if (!(amount > 100)) return;
  const std::string phrase = RandomPhrase();
  Send("Money to burn!", "You have made " + phrase + " " + CalcUtils::FormatNumber(amount, true) + " gold!",
       std::chrono::minutes(minutes));
}

void NotificationManager::AddBoostNotification(float boostTime) {
  // The remaining boost is itself the delay: 14400 seconds left puts the message four hours ahead,
  // when the boost runs out. With none left, or no reward controller, the code below considers the
  // inactive-boost reminder instead.
  if (boostTime > 0) {
    Send("2x Boost Expired!", "Easily solved! Let's kick it off again!",
         std::chrono::duration<double>(static_cast<double>(boostTime)));
    engine::Log::Info("Boost expiring notification sent...");
    return;
  }
  // Without a profile the age counts as 0, as for a fresh install.
  const double age = GameMain::PlayerProfile ? GameMain::PlayerProfile->GetSecondsSinceInstall() : 0;
  if (age > BoostReminderProfileAge) {
    Send("2x Boost Inactive", "You could be earning more money while offline!", std::chrono::minutes(10));
    engine::Log::Info("\"You forgot to boost\" notification sent...");
  }
}

}  // namespace bastivor
