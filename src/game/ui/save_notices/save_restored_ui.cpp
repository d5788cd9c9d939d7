/*
 * Tells the player how an unreadable save was dealt with, in one pass from Start. TitleFor turns
 * the load outcome into a heading, and an empty heading ends the pass with the dialog untouched.
 * Otherwise the backup's age is worked out, MessageFor builds the text around it, and the dialog
 * is filled and then opened.
 */
#include "game/ui/save_notices/save_restored_ui.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/utc_time.h"
#include "engine/core/wall_clock.h"
#include "engine/scene/scene_object.h"
#include "game/core/game_main.h"

namespace bastivor {

using Outcome = PlayerProfile::LoadOutcome;

std::string SaveRestoredUI::TitleFor(const PlayerProfile::LoadReport& report) {
  if (report.outcome == Outcome::RecoveredBackup) return "Save restored";
  if (report.outcome == Outcome::FreshAfterCorrupt) return "Save could not be read";
  return "";
}

// Picks the largest unit that fits and rounds down: 7199 seconds are just under 2 hours and read
// "1 hour", while 172800 read "2 days".
std::string SaveRestoredUI::Age(double seconds) {
  const auto count = [](double n, const char* one, const char* many) {
    const auto whole = static_cast<long long>(std::floor(n));
    return fmt::format("{} {}", whole, whole == 1 ? one : many);
  };
  // Negated so that NaN ends here too, along with the negative age of a backup stamped later than
  // the clock.
  if (!(seconds >= 60.0)) return "under a minute";
  if (seconds < 3600.0) return count(seconds / 60.0, "minute", "minutes");
  if (seconds < 86400.0) return count(seconds / 3600.0, "hour", "hours");
  return count(seconds / 86400.0, "day", "days");
}

std::string SaveRestoredUI::MessageFor(const PlayerProfile::LoadReport& report, double backupAgeSeconds) {
  // Both outcomes end with this sentence; an empty name stands for a damaged file that could not
  // be moved.
  const std::string kept = report.damagedKeptAs.empty()
                               ? "The damaged file could not be moved,\nso the game will not save over it."
                               : "The damaged file is kept as\n" + report.damagedKeptAs;
  if (report.outcome == Outcome::RecoveredBackup) {
    const std::string age = report.backupSavedAt ? "of " + Age(backupAgeSeconds) + " ago" : "of an unknown time";
    return fmt::format("Your save file could not be read, so\nthe backup {} was loaded.\n{}", age, kept);
  }
  if (report.outcome == Outcome::FreshAfterCorrupt) {
    return "Neither your save nor a backup could\nbe read, so a new game has begun.\n" + kept;
  }
  return "";
}

void SaveRestoredUI::Start() {
  const GameMain* game = GameMain::Instance;
  if (!game) return;
  const PlayerProfile::LoadReport& report = game->loadReport();
  const std::string heading = TitleFor(report);
  // TitleFor gives an empty heading for outcomes other than the two it names, so this is the
  // ordinary way out.
  if (heading.empty()) return;
  double age = 0.0;
  if (report.backupSavedAt) {
    if (const auto stamp = engine::ParseUtcStamp(*report.backupSavedAt)) {
      // Both times are UTC, so the player's time zone does not shift the age.
      age = static_cast<double>(engine::UnixSeconds(engine::WallClock::UtcNow()) - engine::UnixSeconds(*stamp));
    }
  }
  if (engine::Text* t = title.Get()) t->SetText(heading);
  if (engine::Text* t = message.Get()) t->SetText(MessageFor(report, age));
  if (PopupDialogUI* d = dialog.Get()) {
    d->sceneObject().SetActive(true);
    d->Populate();
  }
}

}  // namespace bastivor
