// The research list: the upgrades the player can buy next, cheapest first and at most ten at a time,
// with a marker when more exist. Players with more than 25 prestige points get a bulk-buy row on top;
// from 5 points on, premium-priced upgrades get rows too. Rebuilt after every purchase and after every
// prestige that resets the world.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene_handle.h"
#include "game/core/upgrade_template.h"

namespace bastivor {

class GlobalUpgradeUI;
class MultiBuyUpgradeUI;

class GlobalUpgradePanelUI : public engine::Behaviour {
 public:
  static constexpr std::size_t maxVisibleUpgrades = 10;
  static constexpr double kMultiBuyPrestige = 25;  // more than this many points shows the bulk-buy row
  static constexpr double kPremiumPrestige = 5;    // at least this many shows premium-priced rows

  // The templates: each makes one fresh row (or marker) as the last child of the container given.
  std::function<GlobalUpgradeUI*(engine::SceneObject& container)> upgradeUI;
  std::function<MultiBuyUpgradeUI*(engine::SceneObject& container)> multiBuyUI;
  std::function<engine::SceneObject*(engine::SceneObject& container)> upgradesHiddenUI;
  engine::SceneHandle container;

  // The upgrades the last Reset walked: the bulk purchase buys from these.
  std::vector<UpgradeTemplatePtr> visibleUpgrades;

  void Reset();
  void AddUpgrade(const UpgradeTemplatePtr& upgradeTemplate);
  void TryMultiBuy();

 protected:
  void OnEnable() override;

 private:
  bool enabledOnce_ = false;
  engine::Subscription hardPrestige_;
  engine::Subscription purchased_;
};

}  // namespace bastivor
