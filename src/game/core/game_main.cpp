#include "game/core/game_main.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/battle/build_manager.h"
#include "game/battle/spawn_manager.h"
#include "game/economy/calc_utils.h"
#include "game/economy/multi_buy_controller.h"
#include "game/persistence/player_profile.h"

namespace bastivor {

namespace {
constexpr double kAutoSaveSeconds = 60.0;
}

GameMain::GameMain(std::shared_ptr<const GameConfigTemplate> config, std::string uiSceneName)
    : uiScene(std::move(uiSceneName)), gameConfig(std::move(config)) {}

GameMain::~GameMain() {
  if (autosaveTimer_) engine::Timers::Cancel(autosaveTimer_);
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
    configPtr_ = nullptr;
  }
}

void GameMain::Create() {
  if (created_) return;
  created_ = true;

  focusBuffer = engine::Time::time() + 1.0f;
  Instance = this;
  configPtr_ = gameConfig.get();

  if (auto loaded = ::bastivor::PlayerProfile::LoadProfile()) {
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

  autosaveTimer_ = engine::Timers::InvokeRepeating([this] { AutoSave(); }, kAutoSaveSeconds, kAutoSaveSeconds);

  if (!freshProfile_) {
    // Read before anything else touches the profile: the save below stamps a new login time.
    const double seconds = PlayerProfile->GetSecondsSinceLogin();
    // The towers stand again before the absence is paid; the first one starts the current stage.
    BuildManager->LoadTowerProfiles(PlayerProfile->TowerProfiles);
    CatchUp(seconds);
  }

  ::bastivor::PlayerProfile::SaveProfile(*PlayerProfile);
}

void GameMain::Update() {
  if (!created_) return;
  SpawnManager->Tick();
  BuildManager->Tick();
}

void GameMain::LoadUI() {
  // The interface is built beside the battlefield by the app once start-up is done; remember the request
  // so it happens exactly once.
  uiLoadRequested_ = true;
}

void GameMain::CatchUp(double secondsPassed) {
  const double gold = CalcUtils::GetOfflineGold(secondsPassed, true, true);
  engine::Log::Info("Catch up seconds: {0} for {1} gold", secondsPassed, gold);
  PlayerProfile->Gold.AddCurrency(gold);
}

void GameMain::AutoSave() {
  engine::Log::Info("Auto-save! Saving...");
  ::bastivor::PlayerProfile::SaveProfile(*PlayerProfile);
}

void GameMain::OnApplicationFocus(bool focus) {
  if (!created_ || focusBuffer > engine::Time::time()) return;
  if (focus) {
    engine::Log::Info("Gained focus! Skipping...");
    CatchUp(PlayerProfile->GetSecondsSinceLogin());
  } else {
    engine::Log::Info("Lost focus! Saving...");
    ::bastivor::PlayerProfile::SaveProfile(*PlayerProfile);
  }
}

void GameMain::OnApplicationQuit() {
  if (!created_) return;
  engine::Log::Info("Quitting! Saving...");
  ::bastivor::PlayerProfile::SaveProfile(*PlayerProfile);
}

}  // namespace bastivor
