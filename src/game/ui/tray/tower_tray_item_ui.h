// One tower type in the tray: its picture and the price of its next tower, hidden while the type
// stands as often as the configuration allows. Its gesture is the tray's scroll until the finger
// leaves the tray for the play area; from then on it is a tower drag, handed to the build manager,
// with the preview following the finger on the ground, until release. A press held still opens the
// type's info card instead.
#pragma once

#include <cstdint>

#include "engine/core/event.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_handle.h"
#include "engine/ui/pointer_handlers.h"
#include "game/core/tower_template.h"

namespace engine {
class UiImage;
}

namespace bastivor {

class CurrencySensitiveButtonUI;
class TowerTrayUI;

class TowerTrayItemUI : public engine::Behaviour,
                        public engine::IPointerDownHandler,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler,
                        public engine::IPointerUpHandler {
 public:
  enum class DragPhrase : std::int32_t { None = 0, PointerInScroll = 1, PointerInWorld = 2 };
  // A press and release at most this far apart, with no drag begun, is a tap.
  static constexpr double kTapSeconds = 0.2;
  // A press held this long without moving past the drag threshold opens the info card.
  static constexpr double kHoldSeconds = 0.5;

  engine::BehaviourHandle<engine::UiImage> heroImage;
  engine::BehaviourHandle<CurrencySensitiveButtonUI> currencyButton;
  engine::BehaviourHandle<TowerTrayUI> towerTray;
  TowerTemplatePtr towerTemplate;
  DragPhrase dragPhrase = DragPhrase::None;
  // Game time of the last press; after a release without a drag, the press duration.
  double tapTime = 0;

  void Populate(const TowerTemplatePtr& type, TowerTrayUI* tray);
  void RefreshCost(const TowerTemplatePtr& refreshedTower);
  void OnPrestige();

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;

 protected:
  void Update() override;

 private:
  void ShowCost();
  // Moves the dragged tower to where the finger points on the ground, through the battlefield camera.
  static void DragPreviewTo(glm::vec2 screenPoint);

  bool pressed_ = false;      // from a press until its release or the start of a drag
  bool heldOpen_ = false;     // this press opened the info card: nothing else comes of it
  double pressRealtime_ = 0;  // real seconds at the press: a hold is the player's time, not the game's
  engine::Subscription deploy_;
  engine::Subscription sell_;
  engine::Subscription prestige_;
};

}  // namespace bastivor
