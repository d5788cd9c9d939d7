/*
 * Keeps the options controls in step with the profile, the device settings and the running game.
 * The first OnEnable copies stored values into the toggles, listens for changes, gives the
 * statistics lines their pictures and starts a timer. After that, toggles write straight to the
 * profile or the device settings, UpdateStats refreshes the multipliers on the timer, and Update
 * rewrites the two offline lines each frame.
 */
#include "game/ui/options/options_screen_ui.h"

#include <string>

#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/battle/spawn_manager.h"
#include "game/core/game_main.h"
#include "game/economy/calc_utils.h"
#include "game/persistence/device_settings.h"
#include "game/persistence/player_profile.h"
#include "game/progression/upgrade_controller.h"
#include "game/rewards/reward_controller.h"
#include "game/ui/options/multiplier_stats_display_ui.h"
#include "game/ui/tray/tray_sprites.h"
#include "game/ui/widgets/currency_icon_art.h"
#include "game/ui/widgets/factor_text.h"

namespace bastivor {
namespace {

const std::vector<TowerTemplatePtr>& Towers() {
  // The function returns a reference, so the empty list for a missing configuration has to outlive
  // the call.
  static const std::vector<TowerTemplatePtr> none;
  return GameMain::GameConfig() ? GameMain::GameConfig()->towerTemplates : none;
}

}  // namespace

void OptionsScreenUI::OnEnable() {
  if (enabledOnce_) return;
  enabledOnce_ = true;
  playerProfile = GameMain::PlayerProfile;

  // The stored value first, then the listener, so that mirroring the profile changes nothing.
  const auto bind = [this](engine::BehaviourHandle<engine::Toggle>& handle, bool stored, auto onChange) {
    engine::Toggle* toggle = handle.Get();
    if (!toggle) return;
    toggle->SetIsOnWithoutNotify(stored);
    toggleChanges_.push_back(toggle->onValueChanged.Subscribe(onChange));
  };
  // Without a profile these three toggles stay unbound; the 60-frames option below is bound
  // regardless, as it belongs to the device.
  if (playerProfile) {
    bind(musicToggle, playerProfile->musicEnabled, [this](bool value) { MusicToggle(value); });
    bind(sfxToggle, playerProfile->sfxEnabled, [this](bool value) {
      if (playerProfile) playerProfile->sfxEnabled = value;
    });
    bind(sellToggle, playerProfile->sellEnabled, [this](bool value) {
      if (playerProfile) playerProfile->sellEnabled = value;
    });
  }
  bind(sixtyFPSToggle, DeviceSettings::Current().sixtyFramesPerSecond, [this](bool value) { ToggleFPS(value); });

  const GameConfigTemplate* config = GameMain::GameConfig();
  if (!statsDisplays.empty()) {
    if (MultiplierStatsDisplayUI* line = statsDisplays[0].Get()) {
      const CurrencyType type =
          config && !config->CurrencyIcons.empty() ? config->CurrencyIcons.front().currencyType : CurrencyType::Gold;
      // The empty text leaves the label alone, so this sets only the picture; UpdateStats below
      // writes the number.
      line->Populate(CurrencyIconArt::For(type), "");
    }
  }
  // The panel may start before the tray has made the tower pictures; whoever shows them first makes them.
  if (config) TraySprites::MakeFor(*config);
  const auto& towers = Towers();
  // Both bounds are checked because the lines were made when the panel was built, apart from this
  // reading of the towers.
  for (std::size_t k = 1; k < statsDisplays.size() && k - 1 < towers.size(); ++k) {
    if (MultiplierStatsDisplayUI* line = statsDisplays[k].Get()) line->Populate(*towers[k - 1], "");
  }
  // Called directly as well, since the timer first fires only after kStatsSeconds.
  UpdateStats();
  statsTimer_ = engine::Timers::InvokeRepeating([this] { UpdateStats(); }, kStatsSeconds, kStatsSeconds);
}

// The timer's callback holds `this`, so it must not outlive the object.
void OptionsScreenUI::OnDestroy() { engine::Timers::Cancel(statsTimer_); }

void OptionsScreenUI::MusicToggle(bool result) {
  if (playerProfile) playerProfile->musicEnabled = result;
  // Raised even when there is no profile to store the value in.
  OnMusicToggle.Raise();
}

void OptionsScreenUI::ToggleFPS(bool toggle) {
  engine::Log::Info("{}", toggle);
  DeviceSettings::SetSixtyFramesPerSecond(toggle);
}

void OptionsScreenUI::UpdateStats() {
  if (!statsDisplays.empty()) {
    double m = UpgradeController::GoldMultiplier;
    // Doubles only the local copy while a boost runs: a multiplier of 1.5 is shown as 3.
    if (GameMain::RewardController && GameMain::RewardController->boostTimeRemaining > 0) m *= 2;
    // 'x' as a char: g++ 12 warns falsely (-Wrestrict) on "x" + a temporary string.
    if (MultiplierStatsDisplayUI* line = statsDisplays[0].Get()) line->SetText('x' + FactorText::Multiplier(m));
  }
  const auto& towers = Towers();
  const ::bastivor::UpgradeController* upgrades = GameMain::UpgradeController;
  for (std::size_t k = 1; k < statsDisplays.size() && k - 1 < towers.size(); ++k) {
    MultiplierStatsDisplayUI* line = statsDisplays[k].Get();
    if (!line || !upgrades) continue;
    line->SetText('x' + FactorText::Multiplier(upgrades->GetUpgradeStat(*towers[k - 1])));
  }
}

void OptionsScreenUI::Update() {
  if (engine::Text* t = offlineGoldText.Get()) {
    t->SetText(CalcUtils::FormatNumber(CalcUtils::GetOfflineGold(1, true, true), true) + "/s");
  }
  if (engine::Text* t = offlineGoldStageText.Get()) {
    const ::bastivor::SpawnManager* spawner = GameMain::SpawnManager;
    // Until there is a positive best rate, the line is blank and names no stage.
    if (!spawner || spawner->bestGPS <= 0) {
      t->SetText("");
    } else {
      t->SetText("Stage " + std::to_string(spawner->bestGPSstage));
    }
  }
}

}  // namespace bastivor
