// The one persistent record of a player, stored whole as gamesave.json in the data folder.
// Fields are in the save document's key order. Most are live; the stage, best rate, towers, upgrade
// ids and boost time mirror their controllers and are copied in when the profile is saved.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/utc_time.h"
#include "game/economy/currency_profile.h"
#include "game/persistence/lifetime_stats.h"
#include "game/persistence/save_writer.h"
#include "game/persistence/tower_profile.h"

namespace bastivor {

class BackupRotation;

class PlayerProfile {
 public:
  static constexpr const char* SAVE_NAME = "gamesave.json";
  static constexpr std::int32_t CurrentDataVersion = 2;

  // How LoadProfile came by its answer. Both kinds of "nothing" look the same to the game (it starts
  // fresh); the corrupt case has already logged what it moved aside and why.
  enum class LoadOutcome {
    Loaded,             // the save file read
    NoFile,             // nothing saved yet: nothing returned
    RecoveredBackup,    // the save file was unreadable and moved aside; a backup was loaded
    FreshAfterCorrupt,  // the save file was unreadable and moved aside; no backup read: nothing returned
  };

  // What a load that met an unreadable save did, for telling the player: the name the damaged file was
  // kept under (empty when it could not be moved and stays), and the backup loaded with its stamp.
  struct LoadReport {
    LoadOutcome outcome = LoadOutcome::NoFile;
    std::string damagedKeptAs;
    std::string backupLoaded;
    std::optional<std::string> backupSavedAt;
  };

  // A fresh profile; reads the configuration, when one is published, for the starting amounts and icons.
  PlayerProfile();

  // The stored profile, or nothing when there is none to be had. An unreadable save file is moved
  // aside (never deleted) and the newest backup that reads is returned instead.
  static std::optional<PlayerProfile> LoadProfile(LoadOutcome* outcome = nullptr, LoadReport* report = nullptr);
  // Stamps the save time, copies the mirrored state and writes the file atomically, then rotates the
  // run's backups. False, with a log line and the reason in `why`, when the profile holds a non-finite
  // number or the file could not be written; the file on disk is then the previous save, untouched.
  static bool SaveProfile(PlayerProfile& profile, BackupRotation& backups, std::string* why = nullptr);
  // SaveProfile's part on the asking thread: stamps the save time, copies the mirrored state and builds
  // the document, for a SaveWriter (job id 0). None, with a log line and the reason in `why`, when the
  // profile holds a non-finite number: nothing is written then.
  static std::optional<SaveWriter::Job> PrepareSave(PlayerProfile& profile, BackupRotation& backups,
                                                    std::string* why = nullptr);
  // DataVersion 1 becomes 2, and a newer one this game's own; nothing else changes.
  static PlayerProfile& ConvertVersion(PlayerProfile& profile);

  // Stamps the login time as now; the instant the stamp reads back as.
  engine::UtcTimePoint SetLoginTime();
  // Whole seconds of real time since the stamp; 0, with a warning, when the stamp does not parse, is
  // before 1970 or in the future, and for the login stamp when it is before the profile's creation.
  double GetSecondsSinceLogin() const;
  double GetSecondsSinceInstall() const;
  void ApplyPrestigeCurrency(bool doublePoints);
  void PrestigeAccount();

  std::int32_t DataVersion = CurrentDataVersion;
  std::optional<std::string> lastLoginTime;
  std::string creationTime;
  CurrencyProfile Gold;
  CurrencyProfile Premium;
  CurrencyProfile Prestige;
  std::int64_t currentLevel = 1;
  std::int64_t maximumLevel = 1;
  std::int64_t currentWorld = 1;
  double bestGPS = 0;
  std::int64_t bestGPSstage = 1;
  std::int32_t currentMap = 0;
  bool musicEnabled = false;
  bool sfxEnabled = true;
  bool sellEnabled = false;
  std::int64_t maxRewardedLevel = 0;
  float boostTimeRemaining = 0;
  std::vector<std::string> CompletedUpgradeIDs;
  std::vector<TowerProfile> TowerProfiles;
  std::vector<std::string> tutorialSteps;
  // Counted live where each thing happens; the first play is `creationTime`.
  LifetimeStats lifetimeStats;

 private:
  // Brings the fields the controllers own during play into the profile before it is written.
  void CopyMirroredState();
};

}  // namespace bastivor
