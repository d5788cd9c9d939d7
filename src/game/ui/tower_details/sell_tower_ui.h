// The sale confirmation: the tower's picture and the gold the sale pays; confirming sells the tower,
// and the fallback, close and cancel buttons close the dialog without selling.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/event.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_handle.h"

namespace engine {
class Button;
class Text;
class UiImage;
}  // namespace engine

namespace bastivor {

class Tower;

class SellTowerUI : public engine::Behaviour {
 public:
  engine::BehaviourHandle<engine::Button> fallback;
  engine::BehaviourHandle<engine::Button> closeButton;
  engine::BehaviourHandle<engine::Button> cancelButton;
  engine::BehaviourHandle<engine::Button> sellButton;
  engine::BehaviourHandle<engine::UiImage> towerIcon;
  engine::BehaviourHandle<engine::Text> salePrice;

  // The tower offered for sale while it stands.
  Tower* currentTower() const;

  void Populate(Tower* towerToSell);
  void ClickSell();
  void ClickClose();
  void CloseDialog();

 protected:
  void OnEnable() override;

 private:
  std::optional<std::uint64_t> towerId_;
  bool enabledOnce_ = false;
  engine::Subscription clicks_[4];
};

}  // namespace bastivor
