// One row of the research list: an upgrade's name, what it does, its icon and its price, and a button
// that buys it. A bought row goes away; the purchase also rebuilds the whole list.
#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_handle.h"
#include "game/core/upgrade_template.h"

namespace engine {
class Button;
class Text;
class UiImage;
}  // namespace engine

namespace bastivor {

class CurrencySensitiveButtonUI;

class GlobalUpgradeUI : public engine::Behaviour {
 public:
  engine::BehaviourHandle<engine::Text> upgradeName;
  engine::BehaviourHandle<engine::Text> description;
  engine::BehaviourHandle<CurrencySensitiveButtonUI> cost;
  engine::BehaviourHandle<engine::Button> purchaseButton;
  engine::BehaviourHandle<engine::UiImage> icon;

  void Populate(const UpgradeTemplatePtr& upgradeTemplate);
  void TryPurchase(const UpgradeTemplatePtr& upgradeTemplate);
  const UpgradeTemplatePtr& upgrade() const { return upgrade_; }

  // What the row says an upgrade does: "arrow damage increased x2", "All gold gains increased by x3".
  static std::string DescriptionFor(const UpgradeTemplate& upgradeTemplate);

 private:
  UpgradeTemplatePtr upgrade_;
  engine::Subscription click_;
};

}  // namespace bastivor
