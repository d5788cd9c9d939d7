#include "game/battle/build_node.h"

#include <gtest/gtest.h>

#include "battle_fixture.h"
#include "engine/core/time.h"

namespace bastivor::testing_battle {
namespace {

using BuildNodeTest = BattleTest;

// The markers run on real time: a paused game clock does not hold them back.
TEST_F(BuildNodeTest, MarkersFadeOnRealTimeEvenWithTheGamePaused) {
  Boot();
  BuildNode& node = *Builder().nodes()[0];
  EXPECT_FALSE(node.freeMarkerShown());
  EXPECT_FALSE(node.selectedMarkerShown());
  engine::Time::SetTimeScale(0);
  Builder().OnDragOutTower(tower);
  EXPECT_TRUE(node.freeMarkerShown());
  EXPECT_EQ(node.freeMarkerOpacity(), 0);
  for (int i = 0; i < 20; ++i) Frame(1.0 / 60);
  EXPECT_EQ(engine::Time::deltaTime(), 0);
  EXPECT_EQ(node.freeMarkerOpacity(), 1);

  DragTo(-4, 2);
  EXPECT_FALSE(node.freeMarkerShown());
  EXPECT_TRUE(node.selectedMarkerShown());
  Frame(0.03);
  EXPECT_NE(node.selectedMarkerScale(), glm::vec3(1));  // the punch is under way
  EXPECT_EQ(node.selectedMarkerScale().z, 1);           // and leaves depth alone
  for (int i = 0; i < 20; ++i) Frame(1.0 / 60);
  EXPECT_EQ(node.selectedMarkerScale(), glm::vec3(1));

  Builder().OnReleaseTower();
  EXPECT_FALSE(node.selectedMarkerShown());
  for (int i = 0; i < 20; ++i) Frame(1.0 / 60);
  EXPECT_EQ(node.freeMarkerOpacity(), 0);
  engine::Time::SetTimeScale(1);
}

}  // namespace
}  // namespace bastivor::testing_battle
