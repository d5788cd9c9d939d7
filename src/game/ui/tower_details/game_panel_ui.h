// The battle screen's bottom panels: swaps the build panel (the tower tray) for the tower details when
// a placed tower is tapped, and back on the close button, a tap on the ground, a change of tab, a sale
// or a soft prestige. The tower view listens to the closing to hide the range circle it showed.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/event.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_handle.h"
#include "game/core/tower_template.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine

namespace bastivor {

class Tower;
class TowerUpgradePanelUI;
class TowerView;

class GamePanelUI : public engine::Behaviour {
 public:
  static constexpr float kFadeSeconds = 0.25f;

  engine::BehaviourHandle<engine::CanvasGroup> buildPanel;
  engine::BehaviourHandle<engine::CanvasGroup> upgradePanel;
  engine::BehaviourHandle<engine::Button> closeUpgradePanelButton;
  engine::BehaviourHandle<TowerUpgradePanelUI> upgradePanelUI;

  // The last tower whose details were opened, while it stands; none before the first opening and
  // after it was sold or cleared away by a prestige.
  Tower* currentTower() const;
  bool detailsShown() const { return detailsShown_; }

  void OpenTowerDetails(Tower* tower, TowerView* towerView);
  void CloseTowerDetails();
  void CloseTowerDetails(const TowerTemplatePtr& ignored);
  void CloseUpgradePanelClick();
  void CloseUpgradePanel();

  // Raised whenever the details panel closes (also when it was closed already), with the tower it
  // showed; a tower that no longer stands is passed as none, so no listener meets a freed tower.
  static inline engine::Event<Tower*> OnCloseUpgradePanel;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  static void Show(engine::CanvasGroup* group);
  static void Hide(engine::CanvasGroup* group);
  static void Set(engine::CanvasGroup* group, bool shown);
  static void Fade(engine::CanvasGroup* group, bool shown);

  std::optional<std::uint64_t> currentTowerId_;
  bool detailsShown_ = false;
  bool enabledOnce_ = false;
  engine::Subscription closeClick_;
  engine::Subscription open_;
  engine::Subscription close_;
  engine::Subscription changeTab_;
  engine::Subscription sell_;
  engine::Subscription softPrestige_;
};

}  // namespace bastivor
