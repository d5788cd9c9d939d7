/*
 * Holds a button down in fixed 5 ms frames and compares the times of its pulses with a schedule
 * the test works out for itself. Subscriptions made in the fixture record ordinary and long pulses
 * as seconds since the press, so PressButton must come before HoldFor for the times to mean
 * anything.
 */
#include "game/ui/widgets/repeating_button_ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/ui/ui_image.h"
#include "engine/ui/ui_test_fixture.h"

namespace bastivor {
namespace {

constexpr double kStep = 0.005;

class RepeatingButtonTest : public testing_support::UiTest {
 protected:
  RepeatingButtonTest() {
    engine::SceneObject* canvas = MakeCanvas("Canvas");
    engine::SceneObject* o = MakeRect("Hold", canvas, 100, 100, 80, 80);
    o->AddComponent<engine::UiImage>();
    button = o->AddComponent<RepeatingButtonUI>();
    // Times are taken relative to pressedAt, which PressButton sets before the press, so a pulse
    // fired by the press itself is recorded near 0.
    holds_ = button->onHold.Subscribe([this] { holds.push_back(engine::Time::timeAsDouble() - pressedAt); });
    longs_ = button->onLongHold.Subscribe([this] { longs.push_back(engine::Time::timeAsDouble() - pressedAt); });
    downs_ = button->onPointerDown.Subscribe([this] { ++downs; });
    ups_ = button->onPointerUp.Subscribe([this] { ++ups; });
  }
  void PressButton() {
    pressedAt = engine::Time::timeAsDouble();
    Press(140, 140);
  }
  void HoldFor(double seconds) {
    // Adding 0.5 rounds to the nearest frame count; a quotient just under 120 would otherwise be
    // cut to 119.
    const int frames = static_cast<int>(seconds / kStep + 0.5);
    for (int i = 0; i < frames; ++i) Frame(kStep);
  }
  // Due times of the default schedule up to `until` seconds after the press.
  static std::vector<double> Schedule(double until, float startingRate = 0.5f) {
    std::vector<double> due;
    double t = 0;
    float rate = startingRate;
    while (t <= until) {
      due.push_back(t);
      t += rate;
      // The interval halves down to a floor of 0.1 s: 0.5, 0.25, 0.125, then 0.1 from there on,
      // which gives pulses at 0, 0.5, 0.75, 0.875, 0.975 and 1.075.
      rate = std::max(rate * 0.5f, 0.1f);
    }
    return due;
  }
  // Each pulse lands on the first frame at or after its due time.
  static void ExpectOnSchedule(const std::vector<double>& fired, const std::vector<double>& due) {
    // Stops here on a count mismatch, so the loop below cannot index past the shorter list.
    ASSERT_EQ(fired.size(), due.size());
    for (std::size_t i = 0; i < due.size(); ++i) {
      EXPECT_GE(fired[i], due[i] - 1e-9) << "pulse " << i;
      EXPECT_LT(fired[i], due[i] + kStep + 1e-9) << "pulse " << i;
    }
  }

  RepeatingButtonUI* button = nullptr;
  double pressedAt = 0;
  std::vector<double> holds, longs;
  int downs = 0, ups = 0;

 private:
  // Declared last and so destroyed first, before the vectors and counters the callbacks write to.
  engine::Subscription holds_, longs_, downs_, ups_;
};

TEST_F(RepeatingButtonTest, PulsesAtHalvingIntervalsThenEveryTenthAndLongHoldsFromTwoSeconds) {
  Frame(kStep);
  PressButton();
  HoldFor(2.5);
  const std::vector<double> due = Schedule(2.5 - kStep);
  ASSERT_GE(due.size(), 6u);
  EXPECT_DOUBLE_EQ(due[1], 0.5);
  EXPECT_DOUBLE_EQ(due[2], 0.75);
  EXPECT_DOUBLE_EQ(due[3], 0.875);
  EXPECT_NEAR(due[4], 0.975, 1e-6);
  EXPECT_NEAR(due[5], 1.075, 1e-6);
  // switchToLong is off: every pulse is an ordinary one, those from 2 s on are long ones too.
  ExpectOnSchedule(holds, due);
  std::vector<double> longDue;
  for (double d : due) {
    if (d >= 2.0) longDue.push_back(d);
  }
  ExpectOnSchedule(longs, longDue);
  ASSERT_FALSE(longs.empty());
  // From 1.075 on the pulses come a tenth apart, so 1.975 is still too early and 2.075 is the
  // first at or past two seconds.
  EXPECT_NEAR(longs.front(), 2.075, kStep + 1e-6);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 0);
}

TEST_F(RepeatingButtonTest, SwitchToLongReplacesOrdinaryPulsesAfterTheThreshold) {
  button->switchToLong = true;
  button->startingPulseRate = 0.2f;
  button->longHoldThreshold = 1.f;
  Frame(kStep);
  PressButton();
  HoldFor(1.5);
  for (double t : holds) EXPECT_LT(t, 1.0);
  ASSERT_FALSE(longs.empty());
  for (double t : longs) EXPECT_GE(t, 1.0);
  // 0, 0.2, 0.3, 0.4, ..., 0.9 ordinary; 1.0 .. 1.5 long.
  EXPECT_EQ(holds.size(), 9u);
  // The schedule ends one frame early to leave out a pulse due right at 1.5 s. It holds 14 times,
  // 0 and then 0.2 to 1.4 in tenths: 9 ordinary and 5 long.
  EXPECT_EQ(holds.size() + longs.size(), Schedule(1.5 - kStep, 0.2f).size());
}

TEST_F(RepeatingButtonTest, ReleaseAndHidingEndTheHold) {
  Frame(kStep);
  PressButton();
  HoldFor(0.6);
  // Pulses at 0 and 0.5 s; the next would be due at 0.75.
  EXPECT_EQ(holds.size(), 2u);
  Release(140, 140);
  EXPECT_EQ(ups, 1);
  EXPECT_FALSE(button->isPressed());
  HoldFor(1.0);
  EXPECT_EQ(holds.size(), 2u);

  PressButton();
  HoldFor(0.1);
  // A new press starts the schedule over with a pulse at once, the third in all.
  EXPECT_EQ(holds.size(), 3u);
  // Hiding must end the hold without a release, or the button would go on pulsing when shown
  // again.
  button->sceneObject().SetActive(false);
  button->sceneObject().SetActive(true);
  EXPECT_FALSE(button->isPressed());
  HoldFor(1.0);
  EXPECT_EQ(holds.size(), 3u);
}

TEST_F(RepeatingButtonTest, ANonInteractableButtonDoesNotPulse) {
  button->SetInteractable(false);
  Frame(kStep);
  PressButton();
  HoldFor(1.0);
  EXPECT_EQ(downs, 0);
  EXPECT_TRUE(holds.empty());
}

}  // namespace
}  // namespace bastivor
