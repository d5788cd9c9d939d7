// The one persistent record of a player, stored whole as gamesave.json in the data folder.
// Fields are in the save document's key order. Most are live; the stage, best rate, towers, upgrade
// ids and boost time mirror their controllers and are copied in when the profile is saved.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/economy/currency_profile.h"
#include "game/persistence/tower_profile.h"

namespace bastivor {

class PlayerProfile {
 public:
  static constexpr const char* SAVE_NAME = "gamesave.json";
  static constexpr std::int32_t CurrentDataVersion = 2;

  // A fresh profile; needs the configuration for the starting amounts and the currency icons.
  PlayerProfile();

  // The stored profile, or none when there is no save file. An unreadable file is moved aside and
  // the newest readable backup is used instead; with none, a fresh profile (logged).
  static std::optional<PlayerProfile> LoadProfile();
  // Stamps the save time, copies the mirrored state and writes the file atomically, rotating backups.
  // False, with a log line, when the document could not be written; the old file is then intact.
  static bool SaveProfile(PlayerProfile& profile);
  static PlayerProfile& ConvertVersion(PlayerProfile& profile);

  void SetLoginTime();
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
};

}  // namespace bastivor
