// One time warp of the shop: for its premium price it pays at once the gold that an absence of its
// length would earn now (best rate, boost left and gold research counted). The amount shown is
// refreshed four times a second, and whenever the row is shown.
#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/timers.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_handle.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace bastivor {

class CurrencySensitiveButtonUI;

class TimeWarpUI : public engine::Behaviour {
 public:
  static constexpr double kRefreshSeconds = 0.25;
  // The confirmation's words, under the gold the warp paid.
  static constexpr const char* kDialogMessage = "The gold of the hours ahead\nis in your purse.";
  static std::string PaidMessage(double gold);

  double timeSpanInSeconds = 3600;  // the length of time whose gold is granted
  double cost = 10;                 // premium price
  engine::BehaviourHandle<engine::Text> goldLabel;
  engine::BehaviourHandle<engine::Button> button;
  engine::BehaviourHandle<CurrencySensitiveButtonUI> currencySensitive;
  double boostAmount = 0;  // the gold the warp grants now, as last computed

  void GetBoostAmount();
  void BuyTimeWarp();

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  bool enabledOnce_ = false;
  engine::Subscription click_;
  engine::Timers::Id refresh_ = 0;
};

}  // namespace bastivor
