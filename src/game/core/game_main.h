// The one object that starts the game and drives it: publishes the configuration, loads or creates the
// profile, creates the controllers in their fixed order (the registry below), steps them every frame,
// saves every 60 s, on losing focus and on quitting (the document built here, written by a SaveWriter,
// whose outcomes each frame collects), and pays catch-up gold for time it did not play.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/timers.h"
#include "game/core/game_config_template.h"
#include "game/persistence/player_profile.h"
#include "game/rewards/catch_up_payout.h"

namespace bastivor {

class PlayerProfile;
class BackupRotation;
class SaveWriter;
class MultiBuyController;
class SpawnManager;
class BuildManager;
class UpgradeController;
class RewardController;
class MonetisationManager;
class NotificationManager;

class GameMain {
 public:
  explicit GameMain(std::shared_ptr<const GameConfigTemplate> config, std::string uiSceneName = "UI");
  ~GameMain();
  GameMain(const GameMain&) = delete;
  GameMain& operator=(const GameMain&) = delete;

  // Engine callbacks.
  void Create();  // the start-up sequence
  void Update();  // the frame step
  void OnApplicationFocus(bool focus);
  // The process is ending: save and schedule notifications as losing focus would, ignoring the
  // start-up focus buffer, since nothing else tells a desktop game it is about to end. Returns once
  // the last save is written (or has failed).
  void OnApplicationQuit();

  void LoadUI();
  void CatchUp(double secondsPassed);
  // Seconds since the profile's save stamp that no frame played: the time the game was truly stopped
  // (asleep, suspended, closed). A desktop window plays on while unfocused, so that time is not here.
  double UnplayedSeconds() const;
  // The catch-up paid during start-up, before any interface existed to hear OnCatchUpPaid.
  const std::optional<CatchUpPayout>& StartUpCatchUp() const { return startUpCatchUp_; }
  void AutoSave();
  // Builds the save of the profile as it stands now and hands it to the writer, with this run's
  // backups. False when it was refused at once (a non-finite number; logged, and LastSaveFailure
  // says so). How the write went shows through LastSaveFailure from the next frame after it, or
  // after WaitForSaves.
  bool Save();
  // Waits for the writer to finish what it has, then takes in the outcomes.
  void WaitForSaves();
  // Why the last save asked for failed ("No space left on device"), as far as the outcomes taken in
  // tell; none when it succeeded or none was tried. Where the data folder is copied on to a lasting
  // store (a browser's), a written save whose copy failed is a failed save too (engine::StoreSync).
  std::optional<std::string> LastSaveFailure() const;
  // A prestige: grants the points earned in this world and, unless the world is kept, resets it.
  // Below the minimum gold earned in the world nothing at all happens.
  void DoPrestige(bool keepWorld);

  // Makes `profile` the game, as a start-up from its save would: every controller starts over from
  // it on its map, its absence since its save stamp is paid, and it is saved. The caller keeps the
  // save it replaces first (an imported save code does). Raises both prestige events, after which
  // the interface shows the new world as it shows a fresh one.
  bool LoadWorld(::bastivor::PlayerProfile profile);

  static const GameConfigTemplate* GameConfig() { return configPtr_; }
  bool IsFreshProfile() const { return freshProfile_; }
  // How start-up came by its profile when the save file did not read (a backup, or a fresh one).
  const ::bastivor::PlayerProfile::LoadReport& loadReport() const { return loadReport_; }
  bool UILoadRequested() const { return uiLoadRequested_; }

  // The controller registry.
  static inline GameMain* Instance = nullptr;
  static inline ::bastivor::PlayerProfile* PlayerProfile = nullptr;
  static inline ::bastivor::MultiBuyController* MultiBuyController = nullptr;
  static inline ::bastivor::SpawnManager* SpawnManager = nullptr;
  static inline ::bastivor::BuildManager* BuildManager = nullptr;
  static inline ::bastivor::UpgradeController* UpgradeController = nullptr;
  static inline ::bastivor::RewardController* RewardController = nullptr;
  static inline ::bastivor::MonetisationManager* MonetisationManager = nullptr;

  static inline engine::Event<> OnSoftPrestige;
  static inline engine::Event<> OnHardPrestige;
  // After every catch-up payout, once the boost has run down by the absence.
  static inline engine::Event<const CatchUpPayout&> OnCatchUpPaid;

  std::string uiScene;
  std::shared_ptr<const GameConfigTemplate> gameConfig;
  float focusBuffer = std::numeric_limits<float>::infinity();
  std::unique_ptr<::bastivor::NotificationManager> notificationManager;

 private:
  static inline const GameConfigTemplate* configPtr_ = nullptr;

  // Takes in the writer's outcomes; an outcome older than one already told changes nothing.
  void CollectSaveOutcomes();
  void TellSaveOutcome(std::uint64_t id, bool saved, const std::string& why);

  std::unique_ptr<::bastivor::PlayerProfile> profile_;
  std::unique_ptr<BackupRotation> backups_;
  // After the backups: it writes into them until it ends.
  std::unique_ptr<SaveWriter> saveWriter_;
  std::unique_ptr<::bastivor::BuildManager> buildManager_;
  std::unique_ptr<::bastivor::MultiBuyController> multiBuy_;
  std::unique_ptr<::bastivor::SpawnManager> spawnManager_;
  std::unique_ptr<::bastivor::UpgradeController> upgradeController_;
  std::unique_ptr<::bastivor::RewardController> rewardController_;
  std::unique_ptr<::bastivor::MonetisationManager> monetisationManager_;
  engine::Subscription upgradeSubscription_;
  engine::Timers::Id autosaveTimer_ = 0;
  // Frame seconds played since the profile's save stamp, counting the part of a second the stamp drops.
  double playedSinceStamp_ = 0;
  std::optional<std::string> lastSaveFailure_;
  // Saves asked for, and the newest of them whose outcome lastSaveFailure_ tells.
  std::uint64_t savesAsked_ = 0;
  std::uint64_t saveTold_ = 0;
  bool freshProfile_ = false;
  ::bastivor::PlayerProfile::LoadReport loadReport_;
  bool uiLoadRequested_ = false;
  bool created_ = false;
  bool startingUp_ = false;
  std::optional<CatchUpPayout> startUpCatchUp_;
};

}  // namespace bastivor
