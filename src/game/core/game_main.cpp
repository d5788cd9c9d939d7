#include "game/core/game_main.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/storage.h"
#include "engine/core/store_sync.h"
#include "engine/core/time.h"
#include "engine/core/utc_time.h"
#include "engine/core/wall_clock.h"
#include "engine/services/analytics.h"
#include "game/battle/build_manager.h"
#include "game/battle/spawn_manager.h"
#include "game/economy/calc_utils.h"
#include "game/economy/multi_buy_controller.h"
#include "game/persistence/backup_rotation.h"
#include "game/persistence/player_profile.h"
#include "game/persistence/save_writer.h"
#include "game/progression/upgrade_controller.h"
#include "game/rewards/reward_controller.h"
#include "game/services/monetisation_manager.h"
#include "game/services/notification_manager.h"

namespace bastivor {

namespace {
constexpr double kAutoSaveSeconds = 60.0;
}

GameMain::GameMain(std::shared_ptr<const GameConfigTemplate> config, std::string uiSceneName)
    : uiScene(std::move(uiSceneName)),
      gameConfig(std::move(config)),
      backups_(std::make_unique<BackupRotation>()),
      saveWriter_(SaveWriter::Create()) {}

GameMain::~GameMain() {
  // The last save lands before anything goes; a game ended without quitting keeps its last save too.
  saveWriter_.reset();
  if (autosaveTimer_) engine::Timers::Cancel(autosaveTimer_);
  upgradeSubscription_.Reset();
  notificationManager.reset();
  monetisationManager_.reset();
  rewardController_.reset();
  upgradeController_.reset();
  // The stage controller goes first: the roster's towers still hold handles into its enemies.
  spawnManager_.reset();
  buildManager_.reset();
  // Leave no registry entry pointing at what this object owned.
  if (Instance == this) {
    Instance = nullptr;
    PlayerProfile = nullptr;
    MultiBuyController = nullptr;
    SpawnManager = nullptr;
    BuildManager = nullptr;
    UpgradeController = nullptr;
    RewardController = nullptr;
    MonetisationManager = nullptr;
    configPtr_ = nullptr;
  }
}

void GameMain::Create() {
  if (created_) return;
  created_ = true;

  focusBuffer = engine::Time::time() + 1.0f;
  Instance = this;
  configPtr_ = gameConfig.get();

  // A save cut short by a crash left its temporary file; the save itself is whole (the rename never came).
  engine::Storage::RemoveStaleTempFiles();
  if (auto loaded = ::bastivor::PlayerProfile::LoadProfile(nullptr, &loadReport_)) {
    profile_ = std::make_unique<::bastivor::PlayerProfile>(std::move(*loaded));
  } else {
    engine::Log::Info("Fresh profile...");
    profile_ = std::make_unique<::bastivor::PlayerProfile>();
    freshProfile_ = true;
  }
  PlayerProfile = profile_.get();

  buildManager_ = std::make_unique<::bastivor::BuildManager>();
  BuildManager = buildManager_.get();

  LoadUI();

  multiBuy_ = std::make_unique<::bastivor::MultiBuyController>();
  MultiBuyController = multiBuy_.get();

  spawnManager_ = std::make_unique<::bastivor::SpawnManager>(*PlayerProfile);
  SpawnManager = spawnManager_.get();

  upgradeController_ = std::make_unique<::bastivor::UpgradeController>(*PlayerProfile);
  UpgradeController = upgradeController_.get();
  // Standing towers take a bought attack-speed factor into their cooldown at once.
  upgradeSubscription_ = ::bastivor::UpgradeController::OnUpgradePurchased.Subscribe([] {
    if (GameMain::BuildManager) GameMain::BuildManager->RefreshTowerStats();
  });

  rewardController_ = std::make_unique<::bastivor::RewardController>(*PlayerProfile);
  RewardController = rewardController_.get();

  monetisationManager_ = std::make_unique<::bastivor::MonetisationManager>();
  MonetisationManager = monetisationManager_.get();

  autosaveTimer_ = engine::Timers::InvokeRepeating([this] { AutoSave(); }, kAutoSaveSeconds, kAutoSaveSeconds);

  if (!freshProfile_) {
    // Read before anything else touches the profile: the save below stamps a new login time.
    const double seconds = UnplayedSeconds();
    // The towers stand again before the absence is paid; the first one starts the current stage.
    BuildManager->LoadTowerProfiles(PlayerProfile->TowerProfiles);
    startingUp_ = true;
    CatchUp(seconds);
    startingUp_ = false;
  }

  notificationManager = std::make_unique<::bastivor::NotificationManager>();
  notificationManager->ClearNotifications();

  Save();
}

void GameMain::Update() {
  if (!created_) return;
  CollectSaveOutcomes();
  // The real time this frame stood for, clamped as the clock clamps it: a frame that stalled for an
  // hour (the machine asleep) simulated a third of a second, and the rest is still owed.
  const double played = std::min(engine::Time::unscaledDeltaTime(), engine::Time::maximumDeltaTime());
  playedSinceStamp_ += played;
  PlayerProfile->lifetimeStats.AddPlayTime(played);
  SpawnManager->Tick();
  BuildManager->Tick();
  RewardController->Tick(static_cast<double>(engine::Time::deltaTime()));
}

void GameMain::LoadUI() {
  // The interface is built beside the battlefield by the app once start-up is done; remember the request
  // so it happens exactly once.
  uiLoadRequested_ = true;
}

void GameMain::CatchUp(double secondsPassed) {
  const double gold = CalcUtils::GetOfflineGold(secondsPassed, true, true);
  // Read before the tick below spends the boost on the absence.
  const CalcUtils::OfflineGoldInputs inputs = CalcUtils::GetOfflineGoldInputs(true, true);
  engine::Log::Info("Catch up seconds: {0} for {1} gold", secondsPassed, gold);
  PlayerProfile->Gold.AddCurrency(gold);
  PlayerProfile->lifetimeStats.AddOfflineGold(gold, PlayerProfile->Gold.maxValue());
  // Paid first, then the boost runs down by the whole absence.
  RewardController->Tick(secondsPassed);

  CatchUpPayout payout;
  payout.secondsAway = secondsPassed > 0 ? secondsPassed : 0;
  payout.gold = gold;
  payout.goldPerSecond = inputs.goldPerSecond;
  payout.boostedSeconds = std::clamp(inputs.boostSeconds, 0.0, payout.secondsAway);
  payout.goldMultiplier = inputs.goldMultiplier;
  if (startingUp_) startUpCatchUp_ = payout;
  OnCatchUpPaid.Raise(payout);
}

void GameMain::DoPrestige(bool keepWorld) {
  if (!created_) return;
  ::bastivor::PlayerProfile& profile = *PlayerProfile;
  if (profile.Gold.TotalGained() < CalcUtils::MinimumPrestigeCurrency) return;

  // Named for the world that is ending and the points held before this prestige.
  engine::Analytics::CustomEvent(
      "Prestige", {{"World Count", profile.currentWorld}, {"Prestige Points", profile.Prestige.Amount()}});
  profile.lifetimeStats.CountPrestige(keepWorld);
  profile.ApplyPrestigeCurrency(false);
  if (!keepWorld) {
    profile.PrestigeAccount();
    SpawnManager->PrestigeAccount();
    BuildManager->PrestigeAccount();
    UpgradeController->PrestigeAccount();
    RewardController->PrestigeAccount();
    OnHardPrestige.Raise();
  }
  // The damage multipliers carry the prestige factor.
  UpgradeController->RefreshUpgrades();
  OnSoftPrestige.Raise();
  Save();
}

bool GameMain::LoadWorld(::bastivor::PlayerProfile profile) {
  if (!created_) return false;
  *profile_ = std::move(profile);
  ::bastivor::PlayerProfile::ConvertVersion(*profile_);
  // Each controller is made anew in its own place, in the start-up order, so that what holds its
  // address (the interface does) sees the new world rather than a dangling one. The stage controller
  // goes first, as on leaving: the towers still hold handles into its enemies.
  std::destroy_at(rewardController_.get());
  std::destroy_at(upgradeController_.get());
  std::destroy_at(spawnManager_.get());
  std::destroy_at(buildManager_.get());
  std::construct_at(buildManager_.get());
  std::construct_at(spawnManager_.get(), *profile_);
  std::construct_at(upgradeController_.get(), *profile_);
  std::construct_at(rewardController_.get(), *profile_);
  OnHardPrestige.Raise();
  BuildManager->LoadTowerProfiles(profile_->TowerProfiles);
  UpgradeController->RefreshUpgrades();
  OnSoftPrestige.Raise();
  // As at start-up: the whole time since the stamp is the absence, none of it played here.
  playedSinceStamp_ = 0;
  CatchUp(UnplayedSeconds());
  return Save();
}

void GameMain::AutoSave() {
  engine::Log::Info("Auto-save! Saving...");
  Save();
}

bool GameMain::Save() {
  if (!profile_) return false;
  const engine::UtcTimePoint before = engine::WallClock::UtcNow();
  const std::uint64_t id = ++savesAsked_;
  std::string why;
  std::optional<SaveWriter::Job> job = ::bastivor::PlayerProfile::PrepareSave(*profile_, *backups_, &why);
  if (job) {
    job->id = id;
    saveWriter_->Submit(std::move(*job));
  } else {
    TellSaveOutcome(id, false, why);
  }
  // The profile holds a new stamp, saved or not; what the frames play from here is measured from it.
  // The stamp keeps whole seconds, so the dropped fraction counts as played already.
  const auto stamp = profile_->lastLoginTime ? engine::ParseUtcStamp(*profile_->lastLoginTime) : std::nullopt;
  playedSinceStamp_ = stamp ? std::max(std::chrono::duration<double>(before - *stamp).count(), 0.0) : 0.0;
  // The outcome is taken in by the next frame (or a wait), whichever the writer: the same either way.
  return job.has_value();
}

void GameMain::WaitForSaves() {
  saveWriter_->WaitIdle();
  CollectSaveOutcomes();
}

void GameMain::CollectSaveOutcomes() {
  if (!saveWriter_->HasCompletions()) return;
  for (const SaveWriter::Completion& done : saveWriter_->TakeCompletions())
    TellSaveOutcome(done.id, done.saved, done.why);
}

std::optional<std::string> GameMain::LastSaveFailure() const {
  // The write's own failure first: the copy carries only what was written.
  if (lastSaveFailure_) return lastSaveFailure_;
  return engine::StoreSync::Failure();
}

void GameMain::TellSaveOutcome(std::uint64_t id, bool saved, const std::string& why) {
  // A later save refused at once outranks an earlier one that lands after it.
  if (id < saveTold_) return;
  saveTold_ = id;
  if (saved) {
    lastSaveFailure_.reset();
  } else {
    lastSaveFailure_ = why.empty() ? std::string("unknown reason") : why;
  }
}

double GameMain::UnplayedSeconds() const {
  if (!profile_) return 0;
  const double unplayed = profile_->GetSecondsSinceLogin() - playedSinceStamp_;
  // Less than a second is the frame clock and the UTC clock disagreeing, not an absence; beyond that,
  // whole milliseconds, so that rounding in either clock does not show in the log.
  if (!(unplayed >= 1.0)) return 0;
  return std::round(unplayed * 1000.0) / 1000.0;
}

void GameMain::OnApplicationFocus(bool focus) {
  if (!created_ || focusBuffer > engine::Time::time()) return;
  if (focus) {
    engine::Log::Info("Gained focus! Skipping...");
    // Only the time no frame played: paying the whole time since the save would pay a desktop window,
    // which plays on unfocused, twice for the same minutes and spend their boost twice.
    CatchUp(UnplayedSeconds());
    notificationManager->ClearNotifications();
  } else {
    engine::Log::Info("Lost focus! Saving...");
    Save();
    notificationManager->ScheduleNotifications();
  }
}

void GameMain::OnApplicationQuit() {
  if (!created_) return;
  engine::Log::Info("Quitting! Saving...");
  Save();
  // Whatever ends the process next, the last state is on disk and its outcome told.
  WaitForSaves();
  notificationManager->ScheduleNotifications();
}

}  // namespace bastivor
