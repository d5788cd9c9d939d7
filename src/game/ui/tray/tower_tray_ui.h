// The strip of the build panel from which towers are placed: one item per tower type of the
// configuration, in its order, each showing the type's picture and the price of its next tower. The
// items hand their gestures to the tray's scroll view until one leaves the tray for the play area
// above it; a quick tap on an affordable item shows the tooltip, a press and hold the info card.
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_handle.h"
#include "engine/scene/scene_handle.h"
#include "game/core/tower_template.h"

namespace engine {
class RectTransform;
class SceneObject;
class ScrollRect;
}  // namespace engine

namespace bastivor {

class DragOutTooltipUI;
class TowerInfoCardUI;
class TowerTrayItemUI;

class TowerTrayUI : public engine::Behaviour {
 public:
  // Makes one item under the container; the tray populates it.
  using ItemFactory = std::function<TowerTrayItemUI*(engine::SceneObject& container)>;

  engine::BehaviourHandle<engine::ScrollRect> ScrollRect;
  engine::BehaviourHandle<engine::RectTransform> RectPlayArea;
  engine::BehaviourHandle<DragOutTooltipUI> dragTooltip;
  engine::BehaviourHandle<TowerInfoCardUI> infoCard;
  ItemFactory heroPanelItemTemplate;
  engine::BehaviourHandle<engine::RectTransform> container;
  // Shown instead of an empty tray while every type is at its cap: what to do instead.
  engine::SceneHandle allPlacedNotice;

  // Clears the container's placeholders and makes the items; only once, later calls do nothing.
  void BuildItems();
  void OnTapped(const TowerTemplatePtr& towerTemplate);
  // Opens the info card of the type, affordable or not: knowing comes before buying.
  void OnHeld(const TowerTemplatePtr& towerTemplate);
  // The play-area test of a drag: left and top edges inside, right and bottom outside.
  bool IsInPlayArea(glm::vec2 screenPoint) const;

  const std::vector<engine::BehaviourHandle<TowerTrayItemUI>>& items() const { return items_; }

 protected:
  void Start() override { BuildItems(); }
  void Update() override;

 private:
  bool built_ = false;
  std::vector<engine::BehaviourHandle<TowerTrayItemUI>> items_;
};

}  // namespace bastivor
