/*
 * Steps one shared index through the buy quantities, wrapping after the last, then tells
 * listeners.
 */
#include "game/economy/multi_buy_controller.h"

namespace bastivor {

MultiBuyController::MultiBuyController() { index = 0; }

void MultiBuyController::Next() {
  ++index;
  if (index >= static_cast<std::int32_t>(multipliers.size())) index = 0;
  OnNewMultiplier.Raise();
}

}  // namespace bastivor
