// The short tooltip a quick tap on a tray item shows: the tower's picture and name, faded in, punched
// and faded out again after a second. A new show waits until the last one is over.
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_handle.h"
#include "game/core/tower_template.h"

namespace engine {
class CanvasGroup;
class Text;
class UiImage;
}  // namespace engine

namespace bastivor {

class DragOutTooltipUI : public engine::Behaviour {
 public:
  static constexpr float kShowSeconds = 1.3f;

  engine::BehaviourHandle<engine::CanvasGroup> canvasGroup;
  engine::BehaviourHandle<engine::UiImage> towerImage;
  engine::BehaviourHandle<engine::Text> towerText;
  // Game time before which a new show is refused.
  double cooldownTime = 0;

  void Populate(const TowerTemplate& towerTemplate);

 protected:
  void Awake() override;
};

}  // namespace bastivor
