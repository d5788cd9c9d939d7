// Shows what a payout paid: a "+X" that pops under its currency's counter in the top bar, and a few
// coins (or gems) that fly from where it was paid to that counter, which gives a little punch as they
// land. Cheap: a fixed pool of at most kMaxCoins images, on real-time tweens so a paused or scaled
// game clock does not hold them.
#pragma once

#include <array>
#include <glm/vec2.hpp>

#include "engine/core/event.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_handle.h"
#include "engine/scene/scene_handle.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/core/config_types.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace bastivor {

class PayoutFeedbackUI : public engine::Behaviour {
 public:
  static constexpr int kMaxCoins = 8;
  static constexpr int kCoinsPerPayout = 6;
  static constexpr float kCoinSize = 26.f;
  static constexpr float kStaggerSeconds = 0.07f;  // between two coins' starts
  static constexpr float kFlightSeconds = 0.6f;
  static constexpr float kAmountHoldSeconds = 1.2f;  // the "+X" stays, then fades
  static constexpr float kAmountFadeSeconds = 0.4f;

  // Where one currency's payouts go: its counter's icon (the coins' goal) and the "+X" under it.
  struct Counter {
    engine::BehaviourHandle<engine::UiImage> icon;
    engine::BehaviourHandle<engine::Text> amountText;
    engine::BehaviourHandle<engine::CanvasGroup> amountGroup;  // on the "+X"'s backing
  };
  Counter gold;
  Counter premium;
  std::array<engine::BehaviourHandle<engine::UiImage>, kMaxCoins> coins;  // hidden between flights

  // A payout of `amount` from the screen point `from`.
  static inline engine::Event<CurrencyType, double, glm::vec2> OnPayout;
  // Raises OnPayout from the centre of `from` on screen; from the counter itself when it is null.
  static void Announce(CurrencyType type, double amount, const engine::SceneObject* from);

  void Show(CurrencyType type, double amount, glm::vec2 fromScreen);
  int CoinsInFlight() const;

 protected:
  void Start() override;

 private:
  struct Flight {
    glm::vec2 from{0.f};
    glm::vec2 bend{0.f};  // the curve's control point: the coins burst apart before they gather
    glm::vec2 to{0.f};
    float progress = 0.f;
  };
  Counter* CounterFor(CurrencyType type);
  void Place(int coin, float progress);
  void Land(int coin, Counter& counter);
  void PopAmount(Counter& counter, double amount);
  // A screen point as a position in this layer: canvas pixels from its top-left corner, where the
  // coins and the "+X" labels are anchored.
  glm::vec2 LayerPoint(glm::vec2 screen) const;

  std::array<Flight, kMaxCoins> flights_{};
  engine::Subscription payout_;
};

}  // namespace bastivor
