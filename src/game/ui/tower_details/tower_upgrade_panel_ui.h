// The tower details: name, description, picture and level of the tapped tower, its damage, speed and
// damage-per-second lines with the gain of the next purchase, an upgrade button that buys the current
// buy quantity of levels while it is held, and the sell button with its confirmation or error dialog.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_handle.h"
#include "game/core/tower_template.h"

namespace engine {
class Button;
class Text;
class Transform;
class UiImage;
}  // namespace engine

namespace bastivor {

class CurrencySensitiveButtonUI;
class PopupDialogUI;
class RepeatingButtonUI;
class SellTowerUI;
class StatsDisplayUI;
class Tower;

class TowerUpgradePanelUI : public engine::Behaviour {
 public:
  engine::BehaviourHandle<CurrencySensitiveButtonUI> currencyUpgradeButton;
  engine::BehaviourHandle<RepeatingButtonUI> UpgradeButton;
  engine::BehaviourHandle<engine::Text> towerNameText;
  engine::BehaviourHandle<engine::Text> descriptionText;
  engine::BehaviourHandle<engine::Text> levelText;
  engine::BehaviourHandle<engine::UiImage> towerImage;
  engine::BehaviourHandle<StatsDisplayUI> damageStat;
  engine::BehaviourHandle<StatsDisplayUI> speedStat;
  engine::BehaviourHandle<StatsDisplayUI> dpsStat;
  engine::BehaviourHandle<engine::Button> sellButton;
  engine::BehaviourHandle<PopupDialogUI> sellError;
  engine::BehaviourHandle<SellTowerUI> sellTowerDialog;
  TowerTemplatePtr towerTemplate;

  // The shown tower while it stands; none before the first Populate and once it is gone.
  Tower* tower() const;

  void Populate(Tower* shown);
  void Refresh();
  // One pulse of the upgrade button.
  void PurchaseUpgrade();
  void SellTower();

  // The price of one purchase: the buy quantity's levels, or only those left below the maximum.
  static double PurchaseCost(const Tower& tower);
  // "0.##": at most two decimals, no trailing zeros, no thousands separator.
  static std::string FormatSpeed(double attacksPerSecond);
  // "Level {0:N0}".
  static std::string LevelText(std::int32_t level);

 protected:
  void OnEnable() override;

 private:
  static void Punch(engine::Transform& t, float size, float delay);

  std::optional<std::uint64_t> towerId_;
  bool enabledOnce_ = false;
  engine::Subscription multiplier_;
  engine::Subscription research_;
  engine::Subscription hold_;
  engine::Subscription sellClick_;
};

}  // namespace bastivor
