// The whole authored configuration: global numbers, the lists of towers, enemies, maps and upgrades, and
// the recipes of the sound effects and music.
// Loaded once from data/ and published as GameMain::GameConfig(); never changed while the game runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "game/audio/music_track.h"
#include "game/audio/sound_effect_recipe.h"
#include "game/core/config_types.h"
#include "game/core/enemy_template.h"
#include "game/core/map_template.h"
#include "game/core/time_warp_template.h"
#include "game/core/tower_template.h"
#include "game/core/upgrade_template.h"
#include "game/progression/generated_upgrade_template.h"

namespace bastivor {

struct CurrencyIcons {
  ::bastivor::CurrencyType currencyType = ::bastivor::CurrencyType::Gold;
  std::string currencyIcon;  // image id
};

// Settings the platform services read.
struct ServiceSettings {
  std::string adGameId;
  float adVideoSeconds = 5;
  std::string websiteUrl;  // empty hides the website button
};

struct GameConfigTemplate {
  float spawnerDelayBeweenWaves = 0;
  std::string buildNode;  // visual template id
  std::vector<EnemyIntroductions> enemyTemplates;
  std::vector<MapTemplatePtr> mapTemplates;
  std::string deathParticles;  // visual template id
  std::int64_t maximumStage = 15000;
  double startingGold = 100;
  double startingPremium = 10;
  std::int32_t MaximumCountPerTower = 3;
  std::vector<TowerTemplatePtr> towerTemplates;
  std::vector<UpgradeTemplatePtr> upgradeTemplates;
  GeneratedUpgradeTemplate GeneratedUpgrades;
  std::string upgradeGoldIcon;    // image id
  std::string upgradeDamageIcon;  // image id
  std::string goldNumberUI;       // visual template id
  std::vector<::bastivor::CurrencyIcons> CurrencyIcons;
  engine::Color CurrencyBarColourReady;
  engine::Color CurrencyBarColourFilling;
  engine::Color CurrencyTextColourReady;
  engine::Color CurrencyTextColourFilling;
  std::string NotificationIcon;
  std::vector<std::string> NotificationImpressiveText;
  std::int32_t PrestigePremiumCost = 30;
  bool showInGameUI = true;
  bool showGoldNumbersUI = true;
  bool showInGameUpgradeModels = true;
  ServiceSettings services;
  std::vector<TimeWarpTemplate> timeWarps;  // the shop's offers, in the order shown
  std::vector<SoundEffectRecipe> soundEffects;
  std::vector<MusicTrack> musicTracks;  // the playlist, in order

  float SpawnerDelayBetweenWaves() const { return spawnerDelayBeweenWaves; }
  const std::vector<EnemyIntroductions>& EnemyTemplates() const { return enemyTemplates; }
  const std::vector<MapTemplatePtr>& MapTemplates() const { return mapTemplates; }
  double StartingGold() const { return startingGold; }
  double StartingPremium() const { return startingPremium; }
  const std::vector<TowerTemplatePtr>& TowerTemplates() const { return towerTemplates; }
  const std::vector<UpgradeTemplatePtr>& UpgradeTemplates() const { return upgradeTemplates; }
  const std::string& GoldNumberUI() const { return goldNumberUI; }

  // The tower type with this UniqueID, or none.
  TowerTemplatePtr FindTower(const std::string& uniqueId) const;
};

}  // namespace bastivor
