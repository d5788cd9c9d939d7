// The battle fixture with research in it: two tower types and helpers that make upgrade records and
// boot the game afresh (an empty data folder) or again on the save the last run left.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/battle_fixture.h"
#include "game/progression/upgrade_controller.h"
#include "game/rewards/reward_controller.h"

namespace bastivor::testing_progression {

inline std::shared_ptr<UpgradeTemplate> MakeUpgrade(const std::string& id, UpgradeType type, double value,
                                                    TowerTemplatePtr tower = nullptr, double cost = 100) {
  auto u = std::make_shared<UpgradeTemplate>();
  u->name = id;
  u->UpgradeName = "Upgrade " + id;
  u->UpgradeType = type;
  u->UpgradeValue = value;
  u->AffectedTower = std::move(tower);
  u->Cost = cost;
  return u;
}

class ProgressionTest : public testing_battle::BattleTest {
 protected:
  ProgressionTest() {
    other = testing_battle::MakeTower("cannon");
    config->towerTemplates = {tower, other};
    config->startingGold = 1e6;
  }

  // Ends any running game and empties the data folder, so the next boot starts fresh.
  void ClearSaves() {
    game.reset();
    engine::Timers::CancelAll();
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      std::filesystem::remove_all(entry.path());
    }
  }
  void FreshBoot() {
    ClearSaves();
    Boot();
  }
  // Ends this run the way quitting does and boots again on its save.
  void Reboot() {
    game->OnApplicationQuit();
    game.reset();
    engine::Timers::CancelAll();
    Boot();
  }
  UpgradeController& Upgrades() { return *GameMain::UpgradeController; }
  RewardController& Rewards() { return *GameMain::RewardController; }
  // The upgrade of this id among the controller's records.
  UpgradeTemplatePtr Find(const std::string& id) { return Upgrades().UpgradeTemplatesById().at(id); }
  double Damage(const TowerTemplatePtr& t) { return UpgradeController::TowerDamageMultipliers.at(t.get()); }
  double Speed(const TowerTemplatePtr& t) { return UpgradeController::TowerSpeedMultipliers.at(t.get()); }

  std::shared_ptr<TowerTemplate> other;
};

}  // namespace bastivor::testing_progression
