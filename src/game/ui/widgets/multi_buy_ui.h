// The buy-quantity button: each tap moves the quantity of tower levels one purchase buys to the next of
// x1, x10, x25 and x100, and its label names the quantity in use.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_handle.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace bastivor {

class MultiBuyUI : public engine::Behaviour {
 public:
  engine::BehaviourHandle<engine::Text> label;
  engine::BehaviourHandle<engine::Button> button;

  void OnTap();
  void Refresh();

 protected:
  void OnEnable() override;

 private:
  bool enabledOnce_ = false;
  engine::Subscription click_;
  // Another quantity button, or anything else calling Next, changes what this one should say.
  engine::Subscription changed_;
};

}  // namespace bastivor
