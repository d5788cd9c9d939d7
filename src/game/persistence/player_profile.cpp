/*
 * Loads, stamps and saves the player's profile and carries out the two steps of a prestige.
 * LoadProfile tries the save file, then its readable backups, and returns nothing when the caller
 * has to start afresh. PrepareSave turns the profile into a job for a save writer, while
 * SaveProfile prepares and writes in one call. During play the controllers own part of the state,
 * so PrepareSave first copies it in through CopyMirroredState. The stamp set for each save is what
 * GetSecondsSinceLogin later measures from.
 */
#include "game/persistence/player_profile.h"

#include <chrono>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/storage.h"
#include "engine/core/utc_time.h"
#include "engine/core/wall_clock.h"
#include "game/battle/build_manager.h"
#include "game/battle/spawn_manager.h"
#include "game/core/game_main.h"
#include "game/economy/calc_utils.h"
#include "game/persistence/save_backups.h"
#include "game/persistence/save_document.h"
#include "game/persistence/save_writer.h"
#include "game/progression/upgrade_controller.h"
#include "game/rewards/reward_controller.h"

namespace bastivor {
namespace {

// Static defaults let this return a reference that stays valid when no config is published.
const GameConfigTemplate& Config() {
  static const GameConfigTemplate defaults{};
  const GameConfigTemplate* published = GameMain::GameConfig();
  return published ? *published : defaults;
}

std::filesystem::path SavePath() { return engine::Storage::PathFor(PlayerProfile::SAVE_NAME); }

// `createdAt`, when given, is the earliest the stamp may be.
double SecondsSince(const std::optional<std::string>& stamp, const char* field, const std::string* createdAt) {
  if (!stamp) return 0;  // a fresh profile before its first save
  const std::optional<engine::UtcTimePoint> then = engine::ParseUtcStamp(*stamp);
  if (!then) {
    engine::Log::Warning("{0} \"{1}\" is not a time stamp this game reads; counting 0 seconds since it", field, *stamp);
    return 0;
  }
  std::string why;
  // A creation stamp that does not parse sets no lower limit, so the time is still counted.
  const std::optional<engine::UtcTimePoint> earliest = createdAt ? engine::ParseUtcStamp(*createdAt) : std::nullopt;
  const std::int64_t seconds = engine::SecondsElapsed(*then, engine::WallClock::UtcNow(), earliest, why);
  if (!why.empty()) engine::Log::Warning("{0} \"{1}\" {2}; counting 0 seconds since it", field, *stamp, why);
  return static_cast<double>(seconds);
}

// Logs only repaired and ignored fields; a finding with another action passes silently.
void LogFindings(const std::filesystem::path& path, const SaveDocument::ReadResult& result) {
  for (const SaveFinding& f : result.findings) {
    if (f.action == SaveFinding::Action::Fix) {
      engine::Log::Warning("Save {0}: {1}: {2}", path.filename().string(), f.key, f.detail);
    } else if (f.action == SaveFinding::Action::Ignore) {
      engine::Log::Info("Save {0}: {1} ignored ({2})", path.filename().string(), f.key, f.detail);
    }
  }
}

// The profile a save file holds, logged as loaded; none when it does not read.
std::optional<PlayerProfile> LoadFrom(const std::filesystem::path& path, std::string* error) {
  const std::optional<std::string> text = engine::Storage::ReadAllText(path);
  if (!text) {
    *error = "the file cannot be read";
    return std::nullopt;
  }
  // Filled apart from the caller's data, so a failed read just drops it.
  PlayerProfile profile;
  const SaveDocument::ReadResult result = SaveDocument::Read(*text, profile);
  if (!result.readable) {
    *error = result.error;
    return std::nullopt;
  }
  LogFindings(path, result);
  engine::Log::Info("Game Loaded ({0})\nData: {1}", path.string(), *text);
  // Runs after the read, because it works on the version number the file supplied.
  PlayerProfile::ConvertVersion(profile);
  return profile;
}

}  // namespace

// The starting gold and premium come from Config(), so a profile built before a config is
// published gets the template's defaults. Prestige starts at 0 either way.
PlayerProfile::PlayerProfile()
    : creationTime(engine::FormatIsoUtc(engine::WallClock::UtcNow())),
      Gold(Config().startingGold, CurrencyType::Gold),
      Premium(Config().startingPremium, CurrencyType::Premium),
      Prestige(0, CurrencyType::Prestige) {}

std::optional<PlayerProfile> PlayerProfile::LoadProfile(LoadOutcome* outcome, LoadReport* report) {
  LoadOutcome ignored;
  LoadOutcome& result = outcome ? *outcome : ignored;
  LoadReport unused;
  LoadReport& told = report ? *report : unused;
  // Cleared first, so a reused report carries nothing over from an earlier load. A missing file or
  // an ordinary load leaves it that way.
  told = {};
  const std::filesystem::path path = SavePath();
  result = LoadOutcome::NoFile;
  if (!engine::Storage::Exists(path)) return std::nullopt;

  std::string error;
  if (auto profile = LoadFrom(path, &error)) {
    result = LoadOutcome::Loaded;
    return profile;
  }

  // The file is there but holds no profile. Keep it for whoever wants to look, out of the way of the next save.
  const auto moved = SaveBackups::MoveAside(path, engine::WallClock::UtcNow());
  if (moved) told.damagedKeptAs = moved->filename().string();
  const std::string what =
      moved ? "moved aside to " + moved->filename().string()
            : std::string("it could not be moved aside, so it stays and the game will not save over it");
  // Takes the first backup, in the order List gives them, that is marked readable and also loads;
  // one that fails here just passes the turn to the next.
  for (const SaveBackups::Backup& backup : SaveBackups::List(path)) {
    if (!backup.readable) continue;
    engine::Log::Warning("Save file {0} does not read ({1}); {2}. Loading the backup {3}, saved {4}.", path.string(),
                         error, what, backup.path.filename().string(),
                         backup.lastLoginTime.value_or("at no known time"));
    // Kept apart from `error`, which must go on naming what was wrong with the main file for the
    // later log lines.
    std::string backupError;
    if (auto profile = LoadFrom(backup.path, &backupError)) {
      result = told.outcome = LoadOutcome::RecoveredBackup;
      told.backupLoaded = backup.path.filename().string();
      told.backupSavedAt = backup.lastLoginTime;
      return profile;
    }
  }
  engine::Log::Warning("Save file {0} does not read ({1}); {2}. No backup reads: starting a fresh profile.",
                       path.string(), error, what);
  // The return value is empty here just as for a missing file; only the outcome tells a first
  // start from a lost save.
  result = told.outcome = LoadOutcome::FreshAfterCorrupt;
  return std::nullopt;
}

// Writes on the calling thread. False means either that the profile could not be saved at all or
// that the write failed, and `why`, when given, says which.
bool PlayerProfile::SaveProfile(PlayerProfile& profile, BackupRotation& backups, std::string* why) {
  const std::optional<SaveWriter::Job> job = PrepareSave(profile, backups, why);
  if (!job) return false;
  const SaveWriter::Completion done = SaveWriter::Write(*job);
  if (!done.saved && why) *why = done.why;
  return done.saved;
}

std::optional<SaveWriter::Job> PlayerProfile::PrepareSave(PlayerProfile& profile, BackupRotation& backups,
                                                          std::string* why) {
  SaveWriter::Job job;
  job.target = SavePath();
  // Stamped before the text is made, so the file's login time and the job's stamp are the same
  // instant.
  job.stamp = profile.SetLoginTime();
  // The job holds a bare pointer, so the rotation must outlive the writing of it.
  job.backups = &backups;
  // Must come before the check below, so that the values checked are the ones written.
  profile.CopyMirroredState();
  if (const auto bad = SaveDocument::FindNonFinite(profile)) {
    engine::Log::Error("Game not saved ({0}): {1}, which a save cannot hold; the file on disk is kept as it was",
                       job.target.string(), *bad);
    if (why) *why = *bad + ", which a save cannot hold";
    return std::nullopt;
  }
  // The text is complete here, so later changes to the profile do not reach this job.
  job.text = SaveDocument::Write(profile);
  return job;
}

// Changes only the version number, in place, and returns the same profile.
PlayerProfile& PlayerProfile::ConvertVersion(PlayerProfile& profile) {
  if (profile.DataVersion == 1) profile.DataVersion = 2;
  // What this game writes is its own format, whatever a newer version wrote (that file is copied aside
  // before the first save over it).
  if (profile.DataVersion > CurrentDataVersion) profile.DataVersion = CurrentDataVersion;
  return profile;
}

engine::UtcTimePoint PlayerProfile::SetLoginTime() {
  // The stamp holds whole seconds; the backups age by the same instant the file says.
  const engine::UtcTimePoint now = std::chrono::floor<std::chrono::seconds>(engine::WallClock::UtcNow());
  lastLoginTime = engine::FormatIsoUtc(now);
  return now;
}

double PlayerProfile::GetSecondsSinceLogin() const {
  // No login can precede the profile's creation, so the creation stamp serves as the earliest
  // limit.
  return SecondsSince(lastLoginTime, "lastLoginTime", &creationTime);
}

double PlayerProfile::GetSecondsSinceInstall() const { return SecondsSince(creationTime, "creationTime", nullptr); }

// The order matters: the points and the banked gold are both taken from the world's total, which
// the last line clears. Doubling affects the points only, and the gold balance stays. A second
// call would have no world gold left to bank.
void PlayerProfile::ApplyPrestigeCurrency(bool doublePoints) {
  double gain = CalcUtils::GetPrestigeCurrency(Gold.TotalGained());
  if (doublePoints) gain *= 2;
  Prestige.AddCurrency(gain);
  lifetimeStats.BankWorldGold(Gold.TotalGained(), Gold.maxValue());
  Gold.ResetWorldTotal();
}

// Starts the next world. Gold.Reset() also clears the world's total, so ApplyPrestigeCurrency must
// have run before this if that gold is to count. The premium and prestige accounts, maximumLevel
// and bestGPSstage are kept.
void PlayerProfile::PrestigeAccount() {
  Gold.Reset();
  bestGPS = 0;
  TowerProfiles.clear();
  CompletedUpgradeIDs.clear();
  // For the game's own profile the next save copies stage, towers and upgrades back from the
  // controllers, so they have to be reset as well or the old values return.
  currentLevel = 1;
  ++currentWorld;
}

void PlayerProfile::CopyMirroredState() {
  // The stage, roster, upgrade and reward controllers own these during play; without them the
  // profile's own values are the truth. A profile other than the game's own keeps its values.
  if (this != GameMain::PlayerProfile) return;
  if (const SpawnManager* spawner = GameMain::SpawnManager) {
    currentLevel = spawner->currentLevel;
    maximumLevel = spawner->maximumLevel;
    bestGPS = spawner->bestGPS;
    bestGPSstage = spawner->bestGPSstage;
  }
  // Replaces the whole list, so a tower the manager no longer reports leaves the profile too.
  if (const BuildManager* builder = GameMain::BuildManager) TowerProfiles = builder->GetTowerProfiles();
  if (const UpgradeController* upgrades = GameMain::UpgradeController) {
    CompletedUpgradeIDs = upgrades->GetCompletedUpgradeIDs();
  }
  if (const RewardController* rewards = GameMain::RewardController) boostTimeRemaining = rewards->boostTimeRemaining;
}

}  // namespace bastivor
