/*
 * Lets the demo play a booted battle with its interface panels for 2400 frames, then checks from
 * the towers, the sounds and the details panel that it placed towers and bought levels by way of
 * that panel.
 */
#include "app/demo_autoplay.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/ui/tower_panels_fixture.h"
#include "game/ui/tower_upgrade_panel_ui.h"

namespace bastivor::app {
namespace {

class DemoAutoplayTest : public testing_tray::TowerPanelsTest {};

TEST_F(DemoAutoplayTest, PlacesTowersAndBuysLevelsThroughTheDetailsPanel) {
  BootWithPanels();
  DemoAutoplay autoplay(*ui, 7);
  // Each pass runs the frame first, so the demo acts on the state that frame left.
  for (int frame = 0; frame < 60 * 40; ++frame) {
    Step();
    autoplay.Update();
  }
  const int levelUpsSeen = Sounds("purchase");
  ASSERT_FALSE(BuildManager::AllTowers.empty());
  EXPECT_GT(autoplay.player().towersPlaced, 0);
  ASSERT_GT(autoplay.player().levelsBought, 0);
  const bool levelled = std::any_of(BuildManager::AllTowers.begin(), BuildManager::AllTowers.end(),
                                    [](const auto& t) { return t->Level() > 1; });
  EXPECT_TRUE(levelled);
  // The purchases went through the panel: it shows the last tower upgraded and played its sound.
  GamePanelUI& panel = *Widget<GamePanelUI>(TowerPanels::kDetails);
  EXPECT_TRUE(panel.detailsShown());
  // Must hold before the comparison below, which two null towers would also pass.
  ASSERT_NE(panel.currentTower(), nullptr);
  EXPECT_EQ(Widget<TowerUpgradePanelUI>(TowerPanels::kDetails)->tower(), panel.currentTower());
  EXPECT_GE(levelUpsSeen, autoplay.player().levelsBought);
}

}  // namespace
}  // namespace bastivor::app
