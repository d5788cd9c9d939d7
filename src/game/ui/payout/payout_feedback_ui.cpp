/*
 * Shows a payout as a "+X" label under its counter and coins flying to the counter's icon.
 * Announce turns the paying object into a screen point and raises OnPayout; Show hears it once
 * Start has subscribed, pops the label and sends coins from the pool. A tween per coin calls Place
 * as it advances and Land when it is done. One index ties a coin to its flight and spread
 * direction, and a coin that is active counts as taken.
 */
#include "game/ui/payout/payout_feedback_ui.h"

#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/tween/motion.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/economy/calc_utils.h"
#include "game/ui/widgets/currency_icon_art.h"

namespace bastivor {

namespace {

engine::RectTransform* RectOf(const engine::SceneObject* object) {
  return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

glm::vec2 ScreenCentre(const engine::RectTransform& rect) {
  const engine::ScreenRect r = rect.screenRect();
  return {r.x + r.width / 2.f, r.y + r.height / 2.f};
}

// Spread directions for the burst, fixed so no random draw of the game is spent on looks.
constexpr std::array<glm::vec2, PayoutFeedbackUI::kMaxCoins> kSpread{{{-1.f, -0.6f},
                                                                      {0.9f, -0.8f},
                                                                      {-0.3f, -1.f},
                                                                      {1.f, 0.2f},
                                                                      {-1.f, 0.4f},
                                                                      {0.4f, -1.f},
                                                                      {0.f, 0.9f},
                                                                      {-0.7f, -0.9f}}};
// Scales a direction into the burst offset: {-1, -0.6} gives 70 to the left and 42 up, as y grows
// downwards here.
constexpr float kSpreadPixels = 70.f;
constexpr glm::vec2 kAmountOffset{36.f, 3.f};  // from the counter box's lower-left corner

}  // namespace

void PayoutFeedbackUI::Announce(CurrencyType type, double amount, const engine::SceneObject* from) {
  // With nobody listening, the source's place need not be worked out.
  if (OnPayout.ListenerCount() == 0) return;
  // A source that is hidden, itself or through a parent, counts as no source.
  const engine::RectTransform* rect = from && from->activeInHierarchy() ? RectOf(from) : nullptr;
  // NaN marks "no source": the counter shows its "+X" without coins.
  OnPayout.Raise(type, amount, rect ? ScreenCentre(*rect) : glm::vec2(std::nanf("")));
}

void PayoutFeedbackUI::Start() {
  // Coins have to start inactive, because Show passes over an active one as still flying.
  for (const auto& coin : coins) {
    if (engine::UiImage* image = coin.Get()) image->sceneObject().SetActive(false);
  }
  for (Counter* counter : {&gold, &premium}) {
    if (engine::CanvasGroup* group = counter->amountGroup.Get()) group->sceneObject().SetActive(false);
  }
  payout_ = OnPayout.Subscribe([this](CurrencyType type, double amount, glm::vec2 from) { Show(type, amount, from); });
}

// Gives the address of a member, which a coin's landing callback keeps for the whole flight.
// Prestige has no counter here and gives null.
PayoutFeedbackUI::Counter* PayoutFeedbackUI::CounterFor(CurrencyType type) {
  switch (type) {
    case CurrencyType::Gold:
      return &gold;
    case CurrencyType::Premium:
      return &premium;
    case CurrencyType::Prestige:
      break;
  }
  return nullptr;
}

glm::vec2 PayoutFeedbackUI::LayerPoint(glm::vec2 screen) const {
  const auto* rect = sceneObject().GetComponent<engine::RectTransform>();
  if (!rect) return screen;
  const engine::ScreenRect local = rect->localRect();
  // The local point is counted from the rect's own origin; taking off its corner makes it count
  // from the corner the coins and labels are anchored to. With a local.x of -400, a local x of 100
  // becomes 500.
  return rect->ScreenToLocalPoint(screen) - glm::vec2(local.x, local.y);
}

// Coins still waiting out their stagger count too, as Show activates them before their tween
// moves.
int PayoutFeedbackUI::CoinsInFlight() const {
  int flying = 0;
  for (const auto& coin : coins) {
    if (const engine::UiImage* image = coin.Get(); image && image->sceneObject().activeSelf()) ++flying;
  }
  return flying;
}

void PayoutFeedbackUI::Show(CurrencyType type, double amount, glm::vec2 fromScreen) {
  Counter* counter = CounterFor(type);
  // Written as a negation so that NaN is turned away as well, which `amount <= 0` would let
  // through.
  if (!counter || !(amount > 0)) return;
  // Comes before the coin checks, so the label shows even when no coin can fly.
  PopAmount(*counter, amount);
  const engine::UiImage* icon = counter->icon.Get();
  const engine::RectTransform* goal = icon ? RectOf(&icon->sceneObject()) : nullptr;
  if (!goal || std::isnan(fromScreen.x) || std::isnan(fromScreen.y)) return;

  const glm::vec2 from = LayerPoint(fromScreen);
  const glm::vec2 to = LayerPoint(ScreenCentre(*goal));
  int sent = 0;
  // Fewer may go out than asked for: the loop also ends when the pool has no free coin left.
  const int coinsToSend = engine::Motion::Particles(kCoinsPerPayout);
  for (int i = 0; i < kMaxCoins && sent < coinsToSend; ++i) {
    engine::UiImage* coin = coins[static_cast<std::size_t>(i)].Get();
    // A coin still flying for an earlier payout finishes that flight.
    if (!coin || coin->sceneObject().activeSelf()) continue;
    coin->sprite = CurrencyIconArt::For(type);
    Flight& flight = flights_[static_cast<std::size_t>(i)];
    // The flight is filled in before Place and the tween, which both read it.
    flight = {from, from + kSpread[static_cast<std::size_t>(i)] * kSpreadPixels, to, 0.f};
    coin->sceneObject().SetActive(true);
    // The coin is already visible during its delay; without this it would wait where its last
    // flight ended.
    Place(i, 0.f);
    // Runs progress from 0 to 1. The delay grows with `sent`, not with the slot, so skipped coins
    // leave no pause: the third coin sent waits two staggers whichever slot it has. Unscaled time
    // keeps the coins moving when game time is slowed or stopped.
    engine::Tweens::To([this, i] { return flights_[static_cast<std::size_t>(i)].progress; },
                       [this, i](float p) { Place(i, p); }, 1.f, engine::Motion::SlideSeconds(kFlightSeconds))
        .SetDelay(engine::Motion::SlideSeconds(kStaggerSeconds) * static_cast<float>(sent))
        .SetEase(engine::Ease::InOutSine)
        .SetUpdate(engine::TweenUpdate::UnscaledTime)
        .SetTarget(&flight)
        .SetLink(coin->sceneObject())
        .OnComplete([this, i, counter] { Land(i, *counter); });
    ++sent;
  }
}

void PayoutFeedbackUI::Place(int coin, float progress) {
  Flight& flight = flights_[static_cast<std::size_t>(coin)];
  // Stored before the rect is looked up, since the tween's getter reads progress from here.
  flight.progress = progress;
  engine::UiImage* image = coins[static_cast<std::size_t>(coin)].Get();
  engine::RectTransform* rect = image ? RectOf(&image->sceneObject()) : nullptr;
  if (!rect) return;
  // A quadratic curve through the burst point's pull: out from the payout, round to the counter.
  const float t = progress;
  const float u = 1.f - t;
  // Halfway, at t = 0.5, the weights are 0.25, 0.5 and 0.25: with x values of 0, 70 and 400 the
  // coin is at 135.
  rect->anchoredPosition = u * u * flight.from + 2.f * u * t * flight.bend + t * t * flight.to;
  // A little smaller as it lands, so it seems to drop into the counter.
  const float size = kCoinSize * (1.f - 0.3f * t);
  // Ends at 0.7 of kCoinSize; the Place call at 0 for the next flight restores the full size.
  rect->sizeDelta = {size, size};
}

void PayoutFeedbackUI::Land(int coin, Counter& counter) {
  // Switching the coin off also returns it to the pool.
  if (engine::UiImage* image = coins[static_cast<std::size_t>(coin)].Get()) image->sceneObject().SetActive(false);
  engine::UiImage* icon = counter.icon.Get();
  if (!icon) return;
  engine::Transform& t = icon->sceneObject().transform();
  // Coins land shortly after one another. The running punch is stopped and the scale put back to
  // 1, so a new punch does not start from a swollen icon and leave it the wrong size.
  engine::Tweens::Kill(&t);
  t.SetLocalScale(1.f);
  engine::Tweens::PunchScale(t, 0.2f, 0.2f).SetUpdate(engine::TweenUpdate::UnscaledTime);
}

void PayoutFeedbackUI::PopAmount(Counter& counter, double amount) {
  engine::CanvasGroup* group = counter.amountGroup.Get();
  if (!group) return;
  // '+' as a char: g++ 12 warns falsely (-Wrestrict) on "+" + a temporary string.
  if (engine::Text* text = counter.amountText.Get()) text->SetText('+' + CalcUtils::FormatNumber(amount, true));
  engine::SceneObject& backing = group->sceneObject();
  backing.SetActive(true);
  // Under the counter's box, beside its icon.
  const engine::UiImage* icon = counter.icon.Get();
  // The icon has to sit directly in the counter's box, as its parent rect is taken for that box.
  const engine::RectTransform* box = icon ? RectOf(&icon->sceneObject())->parentRect() : nullptr;
  if (engine::RectTransform* rect = RectOf(&backing); rect && box) {
    const engine::ScreenRect r = box->screenRect();
    // The box's lower left corner plus the offset. On a layer that matches the screen, a box at x
    // 200, y 10 and 40 high puts the label at 236, 53.
    rect->anchoredPosition = LayerPoint({r.x, r.y + r.height}) + kAmountOffset;
  }
  // An earlier payout's fade may still be waiting or running; left alone, it would dim this label
  // and switch it off too soon.
  engine::Tweens::Kill(group);
  group->alpha = 1.f;
  engine::Transform& t = backing.transform();
  engine::Tweens::Kill(&t);
  t.SetLocalScale(1.f);
  engine::Tweens::PunchScale(t, 0.25f, 0.3f).SetUpdate(engine::TweenUpdate::UnscaledTime);
  // The label stays at full alpha for kAmountHoldSeconds, then fades. The group is the tween's
  // target, which is how the next payout's Kill finds it.
  engine::Tweens::Fade([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0.f,
                       kAmountFadeSeconds)
      .SetDelay(kAmountHoldSeconds)
      .SetUpdate(engine::TweenUpdate::UnscaledTime)
      .SetTarget(group)
      .SetLink(backing)
      .OnComplete([handle = backing.Handle()] {
        if (engine::SceneObject* o = handle.Get()) o->SetActive(false);
      });
}

}  // namespace bastivor
