// The bulk-buy row at the top of the research list, offered to players with many prestige points: it
// shows the price of the cheapest listed upgrade and buys every listed upgrade the balances cover.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_handle.h"
#include "game/core/upgrade_template.h"

namespace engine {
class Button;
class UiImage;
}  // namespace engine

namespace bastivor {

class CurrencySensitiveButtonUI;
class GlobalUpgradePanelUI;

class MultiBuyUpgradeUI : public engine::Behaviour {
 public:
  engine::BehaviourHandle<CurrencySensitiveButtonUI> cost;
  engine::BehaviourHandle<engine::Button> purchaseButton;
  engine::BehaviourHandle<engine::UiImage> icon;
  engine::BehaviourHandle<GlobalUpgradePanelUI> owner;

  void Populate(const UpgradeTemplatePtr& upgradeTemplate, GlobalUpgradePanelUI* panel);
  void TryPurchase();

 private:
  engine::Subscription click_;
};

}  // namespace bastivor
