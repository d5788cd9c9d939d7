/*
 * Checks the selector for how many items one purchase buys. The chosen quantity and its event are
 * static: Next moves the shared choice on and raises the event, and constructing a selector sets
 * the choice back to one. Every test therefore begins by constructing one, whatever ran before it.
 */
#include "game/economy/multi_buy_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bastivor {
namespace {

TEST(MultiBuyController, CyclesThroughTheFourQuantitiesRaisingEachTime) {
  MultiBuyController selector;
  EXPECT_EQ(MultiBuyController::CurrentMultiplierValue(), 1);
  EXPECT_EQ(MultiBuyController::CurrentMultiplierString(), "x1");

  std::vector<std::int32_t> seenInEvent;
  engine::Subscription sub = MultiBuyController::OnNewMultiplier.Subscribe(
      [&] { seenInEvent.push_back(MultiBuyController::CurrentMultiplierValue()); });
  std::vector<std::string> labels;
  // Four steps make a full round, so the last one shows the wrap from 100 back to 1.
  for (int i = 0; i < 4; ++i) {
    MultiBuyController::Next();
    labels.push_back(MultiBuyController::CurrentMultiplierString());
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"x10", "x25", "x100", "x1"}));
  // Raised after the change: the listener already reads the new quantity.
  EXPECT_EQ(seenInEvent, (std::vector<std::int32_t>{10, 25, 100, 1}));
}

TEST(MultiBuyController, ANewStartIsBackAtOneWithoutRaising) {
  MultiBuyController first;
  MultiBuyController::Next();
  MultiBuyController::Next();
  ASSERT_EQ(MultiBuyController::CurrentMultiplierValue(), 25);
  int raised = 0;
  // Subscribed after the two steps, so the counter sees only what the construction does.
  engine::Subscription sub = MultiBuyController::OnNewMultiplier.Subscribe([&] { ++raised; });
  MultiBuyController restarted;
  EXPECT_EQ(MultiBuyController::CurrentMultiplierValue(), 1);
  EXPECT_EQ(MultiBuyController::CurrentMultiplierString(), "x1");
  EXPECT_EQ(raised, 0);
}

TEST(MultiBuyController, NextWithoutListenersStillMoves) {
  MultiBuyController selector;
  MultiBuyController::Next();
  EXPECT_EQ(MultiBuyController::CurrentMultiplierValue(), 10);
  // Puts the shared choice back to one for whatever runs next.
  MultiBuyController reset;
}

}  // namespace
}  // namespace bastivor
