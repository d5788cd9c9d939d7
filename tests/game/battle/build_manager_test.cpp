/*
 * Checks how towers get onto the map and leave it again, in a headless game run by the shared
 * battle fixture. A test first adjusts the configuration, then calls Boot, which creates the game
 * from it, and then drags, places, sells or restores towers through the builder. The outcome is
 * read from several sides: the static roster and per-type counts, the nodes and their markers, the
 * gold, the raised events, the log and the recorded analytics. Prices follow from the fixture's
 * tower, at 100, 150 and 300 gold for the first, second and third, out of a starting 1000.
 */
#include "game/battle/build_manager.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <vector>

#include "battle_fixture.h"
#include "game/economy/calc_utils.h"

namespace bastivor::testing_battle {
namespace {

using BuildManagerTest = BattleTest;

TEST_F(BuildManagerTest, TheProfilesMapIsBuiltWithItsNodesAndPath) {
  // The second map is given one waypoint and two nodes, so the counts below, 4 nodes and 2 points,
  // can only come from the first. It must be replaced before Boot, which builds the map.
  config->mapTemplates[1] =
      std::make_shared<MapTemplate>(MapTemplate{"second", "", {{1, 0, 1}}, {{0, 0, 0}, {0, 0, 9}}});
  Boot();
  EXPECT_EQ(Builder().currentMap()->name, "first");
  ASSERT_EQ(Builder().nodes().size(), 4u);
  EXPECT_EQ(Builder().nodes()[2]->position(), glm::vec3(4, 0, 2));
  EXPECT_TRUE(Builder().nodes()[2]->isActive);
  EXPECT_EQ(Waypoints::SpawnPoint, glm::vec3(-10, 0, 0));
  EXPECT_EQ(Waypoints::AllPoints.size(), 2u);
}

// The nodes stand 2 units apart, closer than twice the snapping distance, so a point between two
// of them is within reach of both and the choice has to be made.
TEST_F(BuildManagerTest, ADragSnapsWithinOneAndAHalfUnitsAndTheLowerIndexWinsATie) {
  auto map = std::make_shared<MapTemplate>(*config->mapTemplates[0]);
  map->BuildNodesParent = {{-1, 0, 2}, {1, 0, 2}, {3, 0, 2}};
  config->mapTemplates[0] = map;
  Boot();
  Builder().OnDragOutTower(tower);
  ASSERT_TRUE(Builder().isDragging());
  // The cases share one drag and build on each other: a case that floats free after one that
  // snapped also shows that the earlier target is let go.
  struct Case {
    const char* name;
    float x, z;
    int expectNode;  // -1: floats free
  };
  // Distances are taken on the ground from nodes at x = -1, 1, 3 and z = 2. The point (2.6, 2) is
  // 1.6 from node 1 and 0.4 from node 2, so node 2 takes it. The point (2, 2) is exactly 1 from
  // both, and node 1 wins by its index.
  const std::vector<Case> cases = {
      {"1.49 from node 1 snaps", 1, 3.49f, 1},    {"1.5 from node 1 does not", 1, 3.5f, -1},
      {"nearer to node 2", 2.6f, 2, 2},           {"halfway between nodes 1 and 2", 2, 2, 1},
      {"halfway between nodes 0 and 1", 0, 2, 0}, {"off every node", 0, -3, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DragTo(c.x, c.z);
    if (c.expectNode < 0) {
      EXPECT_EQ(Builder().targetNode(), nullptr);
      // Without a node the preview hangs one unit above the ground and one further along z than
      // the point under the ray; snapped, it sits exactly on the node.
      EXPECT_EQ(Builder().previewPosition(), glm::vec3(c.x, 1, c.z + 1));
    } else {
      const BuildNode* node = Builder().nodes()[static_cast<std::size_t>(c.expectNode)].get();
      EXPECT_EQ(Builder().targetNode(), node);
      EXPECT_EQ(Builder().buildNodeIndex(), c.expectNode);
      EXPECT_EQ(Builder().previewPosition(), node->position());
      EXPECT_TRUE(node->selectedMarkerShown());
    }
  }
}

TEST_F(BuildManagerTest, MovingBetweenNodesDeselectsTheFirstAndSelectsTheSecond) {
  Boot();
  Builder().OnDragOutTower(tower);
  for (const auto& node : Builder().nodes()) EXPECT_TRUE(node->freeMarkerShown());
  DragTo(0, 2);
  DragTo(4, 2);
  EXPECT_FALSE(Builder().nodes()[1]->selectedMarkerShown());
  EXPECT_TRUE(Builder().nodes()[1]->freeMarkerShown());
  EXPECT_TRUE(Builder().nodes()[2]->selectedMarkerShown());
  // The release happens over node 2, so it places a tower there, and the selection marker must go
  // out with the placement too.
  Builder().OnReleaseTower();
  for (const auto& node : Builder().nodes()) EXPECT_FALSE(node->selectedMarkerShown());
}

// Frames skip the nodes while no marker moves; a drag's fade and punch still run to their end, on
// the frames' real time, and the next drag, after frames at rest, animates again.
TEST_F(BuildManagerTest, TheMarkersAnimateThroughAWholeDragOverFrames) {
  Boot();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Builder().OnDragOutTower(tower);
    const float x = round == 0 ? 0.f : 4.f;  // the first drag places a tower on node 1
    DragTo(x, 2);
    // Round 0 looks at node 1 and round 1 at node 2, matching the x chosen above. The second round
    // needs another node because the first one is occupied by then and would not snap.
    const BuildNode& node = *Builder().nodes()[static_cast<std::size_t>(round + 1)];
    Frame(0.1);
    EXPECT_GT(node.freeMarkerOpacity(), 0.f);
    EXPECT_NE(node.selectedMarkerScale(), glm::vec3(1));
    // With the frame before, 0.4 s have passed since the drag began, by which time the fade and
    // the punch must both have ended on their exact final values.
    RunSeconds(0.3, 0.1);
    EXPECT_EQ(node.freeMarkerOpacity(), 1.f);
    EXPECT_EQ(node.selectedMarkerScale(), glm::vec3(1));
    EXPECT_FALSE(node.MarkersAnimating());
    Builder().OnReleaseTower();
    // Half a second without a drag lets the markers come to rest, so the second round starts from
    // nodes that the frames are skipping.
    RunSeconds(0.5, 0.1);
  }
}

// Towers with nothing to do are passed over by the frame; one still takes an enemy on the very frame
// the enemy first comes within range.
TEST_F(BuildManagerTest, AWaitingTowerTakesAnEnemyOnTheFrameItComesWithinRange) {
  enemy->baseSpeed = 1.3f;
  Boot();
  Place(tower, 1);  // at (0, 0, 2), range 3, beside the path along x: the first stage starts
  ASSERT_EQ(BuildManager::AllTowers.size(), 1u);
  const Tower& placed = *BuildManager::AllTowers[0];
  int frame = 0;
  // The bound of 3000 frames, 50 s of battle, keeps the loop finite if no target is ever taken. An
  // enemy spawns at x = -10 and comes within 3 of the tower at about x = -2.24, some 6 s of
  // walking at speed 1.3.
  for (; frame < 3000 && !placed.currentTarget(); ++frame) {
    Frame();
    bool inRange = false;
    for (const Enemy* e : Spawner().activeEnemies()) {
      inRange = inRange || (!e->isDead() && glm::length(e->position() - placed.position()) < 3.f);
    }
    // Comparing both ways on each frame catches a target taken too early as well as one taken a
    // frame late.
    ASSERT_EQ(placed.currentTarget() != nullptr, inRange) << "frame " << frame;
  }
  EXPECT_LT(frame, 3000);
  // On the frame of the first contact the enemy can be inside the range by no more than one step,
  // 1.3 / 60, plus a little for rounding.
  EXPECT_NEAR(glm::distance(placed.currentTarget()->position(), placed.position()), 3.f, 1.3f / 60 + 1e-4f);
}

TEST_F(BuildManagerTest, PlacingChargesTheNextPriceAndRaisesItsEvents) {
  Boot();
  std::vector<const TowerTemplate*> deployed;
  auto sub = BuildManager::OnDeployTower.Subscribe([&](const TowerTemplatePtr& t) { deployed.push_back(t.get()); });
  Place(tower, 0);
  EXPECT_EQ(Profile().Gold.Amount(), 900);
  Place(tower, 1);
  EXPECT_EQ(Profile().Gold.Amount(), 750);  // the second tower costs the first additional price
  // Two towers of the type stand, so the price has moved on to the second additional one.
  EXPECT_EQ(BuildManager::GetNewTowerCost(*tower), 300);
  ASSERT_EQ(BuildManager::AllTowers.size(), 2u);
  EXPECT_EQ(BuildManager::AllTowerCounts.at(tower.get()), 2);
  EXPECT_FALSE(Builder().nodes()[0]->isActive);
  EXPECT_EQ(BuildManager::AllTowers[1]->position(), glm::vec3(0, 0, 2));
  EXPECT_EQ(deployed, (std::vector<const TowerTemplate*>{tower.get(), tower.get()}));
  EXPECT_EQ(analytics->Count("Place Tower"), 2u);
  EXPECT_EQ(analytics->Last("Place Tower")->params, (engine::AnalyticsParams{{"Tower", std::string("arrow")}}));
  EXPECT_EQ(Builder().previewTower(), nullptr);
  EXPECT_FALSE(Builder().isDragging());

  // An occupied node does not snap.
  Builder().OnDragOutTower(tower);
  // The 750 gold left covers the 300 for a third tower, so it is the occupied node and not the
  // price that prevents the snap.
  DragTo(-4, 2);
  EXPECT_EQ(Builder().targetNode(), nullptr);
  Builder().OnReleaseTower();
  EXPECT_EQ(BuildManager::AllTowers.size(), 2u);
}

TEST_F(BuildManagerTest, NothingIsPlacedWithoutTheGoldOrAwayFromTheNodes) {
  // One gold short of the first price of 100, so the drag must not even begin.
  config->startingGold = 99;
  Boot();
  Builder().OnDragOutTower(tower);
  EXPECT_FALSE(Builder().isDragging());

  // The gold now equals the price, which leaves the missing node as the only reason for nothing
  // being placed.
  Profile().Gold.AddCurrency(1);
  Builder().OnDragOutTower(tower);
  DragTo(0, -3);
  Builder().OnReleaseTower();
  EXPECT_TRUE(BuildManager::AllTowers.empty());
  EXPECT_EQ(Profile().Gold.Amount(), 100);

  // Affordable at the start, spent before the release.
  Builder().OnDragOutTower(tower);
  DragTo(0, 2);
  // The drag has already snapped to node 1 when the gold falls to 50. The release therefore has to
  // check the price again; relying on the check at the start would place a tower that cannot be
  // paid for.
  ASSERT_TRUE(Profile().Gold.TryToSpendCurrency(50));
  Builder().OnReleaseTower();
  EXPECT_TRUE(BuildManager::AllTowers.empty());
  EXPECT_EQ(Profile().Gold.Amount(), 50);
  EXPECT_TRUE(Builder().nodes()[1]->isActive);
}

TEST_F(BuildManagerTest, SellingPaysTheSellPriceFreesTheNodeAndTheLastTowerStays) {
  Boot();
  Place(tower, 0);
  Place(tower, 2);
  // A tower starts at level 1, so four more levels make it 5, the level passed to GetSellPrice
  // below.
  BuildManager::AllTowers[1]->GainLevels(4);
  std::vector<const TowerTemplate*> sold;
  auto sub = BuildManager::OnSellTower.Subscribe([&](const TowerTemplatePtr& t) { sold.push_back(t.get()); });
  const double goldBefore = Profile().Gold.Amount();
  // The expected price is worked out before the sale, while both towers still stand.
  const double price = CalcUtils::GetSellPrice(*tower, 5, 2);
  ASSERT_TRUE(Builder().CanSellTower());
  Builder().SellTower(*BuildManager::AllTowers[1]);
  EXPECT_EQ(Profile().Gold.Amount(), goldBefore + price);
  EXPECT_TRUE(Builder().nodes()[2]->isActive);
  EXPECT_EQ(BuildManager::AllTowers.size(), 1u);
  EXPECT_EQ(BuildManager::AllTowerCounts.at(tower.get()), 1);
  EXPECT_EQ(sold, std::vector<const TowerTemplate*>{tower.get()});
  EXPECT_EQ(analytics->Last("Sell Tower")->params, (engine::AnalyticsParams{{"Tower", std::string("arrow")}}));

  EXPECT_FALSE(Builder().CanSellTower());
  // SellTower refuses the last tower by itself, even when the caller has not asked CanSellTower:
  // the roster stays and no second event is raised.
  Builder().SellTower(*BuildManager::AllTowers[0]);
  EXPECT_EQ(BuildManager::AllTowers.size(), 1u);
  EXPECT_EQ(sold.size(), 1u);
}

TEST_F(BuildManagerTest, SavedTowersComeBackAndUnknownTypesOrNodesAreSkipped) {
  auto cannon = MakeTower("cannon");
  config->towerTemplates.push_back(cannon);
  Boot();
  std::vector<const TowerTemplate*> deployed;
  auto sub = BuildManager::OnDeployTower.Subscribe([&](const TowerTemplatePtr& t) { deployed.push_back(t.get()); });
  // Three of the six entries must be dropped: "laser" is no configured type, node 9 does not exist
  // among the four, and the last entry wants node 0, which the second one already holds.
  const std::vector<TowerProfile> saved = {{2, "cannon", 7}, {0, "arrow", 1},    {1, "laser", 3},
                                           {9, "arrow", 2},  {3, "arrow", 6000}, {0, "cannon", 4}};
  const double gold = Profile().Gold.Amount();
  Builder().LoadTowerProfiles(saved);
  EXPECT_TRUE(log.Contains("Loading 6 existing towers and setting them up with stats and view"));
  EXPECT_TRUE(log.Contains("Putting a cannon at node 2 ((4.00, 0.00, 2.00))"));
  EXPECT_TRUE(log.ContainsWarning("laser"));
  EXPECT_TRUE(log.ContainsWarning("node 9"));
  // The survivors keep the order of the save as well as their levels.
  EXPECT_EQ(Builder().GetTowerProfiles(),
            (std::vector<TowerProfile>{{2, "cannon", 7}, {0, "arrow", 1}, {3, "arrow", 6000}}));
  // A restored tower raises the deploy event like a bought one, but below it costs no gold and is
  // not reported to analytics as a placement.
  EXPECT_EQ(deployed, (std::vector<const TowerTemplate*>{cannon.get(), tower.get(), tower.get()}));
  EXPECT_EQ(BuildManager::AllTowerCounts.at(tower.get()), 2);
  EXPECT_FALSE(Builder().nodes()[2]->isActive);
  EXPECT_TRUE(Builder().nodes()[1]->isActive);
  EXPECT_EQ(Profile().Gold.Amount(), gold);
  EXPECT_EQ(analytics->Count("Place Tower"), 0u);
  // The first restored tower started the stage, once.
  EXPECT_EQ(log.Count("Spawning level 1!"), 1u);
}

TEST_F(BuildManagerTest, AWorldResetClearsTheRosterQuietlyAndBuildsTheNextMap) {
  Boot();
  Place(tower, 0);
  Place(tower, 1);
  Place(tower, 2);
  int sold = 0;
  auto sub = BuildManager::OnSellTower.Subscribe([&](const TowerTemplatePtr&) { ++sold; });
  Builder().PrestigeAccount();
  // A reset is not a sale: listeners for sold towers must hear nothing although three towers
  // disappear.
  EXPECT_EQ(sold, 0);
  EXPECT_TRUE(BuildManager::AllTowers.empty());
  EXPECT_TRUE(BuildManager::AllTowerCounts.empty());
  EXPECT_EQ(Profile().currentMap, 1);
  EXPECT_EQ(Builder().currentMap()->name, "second");
  EXPECT_TRUE(log.Contains("Clearing up existing map"));
  for (const auto& node : Builder().nodes()) EXPECT_TRUE(node->isActive);
  // The configuration has two maps, so a second reset goes from index 1 back round to 0.
  Builder().PrestigeAccount();
  EXPECT_EQ(Profile().currentMap, 0);
  EXPECT_EQ(Builder().currentMap()->name, "first");
}

// A save written mid-battle brings back the towers, levels, stage and best rate.
TEST_F(BuildManagerTest, ASaveMidBattleRestoresTowersStageAndBestRate) {
  Boot();
  Place(tower, 0);
  Place(tower, 2);
  BuildManager::AllTowers[1]->GainLevels(9);
  RunSeconds(5, 0.1);
  // The stage and rate are set by hand after the frames have run, so the battle cannot change them
  // before the save.
  Spawner().currentLevel = 4;
  Spawner().maximumLevel = 6;
  Spawner().bestGPS = 12.5;
  Spawner().bestGPSstage = 5;
  ASSERT_TRUE(game->Save());
  // EndGame would delete the save, so the game is dropped and its timers are cancelled by hand
  // here.
  game.reset();
  engine::Timers::CancelAll();

  // Clearing the log makes the count of stage starts at the end cover the second boot alone.
  log.Clear();
  Boot();
  EXPECT_FALSE(game->IsFreshProfile());
  EXPECT_EQ(Builder().GetTowerProfiles(), (std::vector<TowerProfile>{{0, "arrow", 1}, {2, "arrow", 10}}));
  EXPECT_EQ(Spawner().currentLevel, 4);
  EXPECT_EQ(Spawner().maximumLevel, 6);
  EXPECT_EQ(Spawner().bestGPS, 12.5);
  EXPECT_EQ(Spawner().bestGPSstage, 5);
  EXPECT_TRUE(Spawner().gameStarted);
  EXPECT_EQ(log.Count("Spawning level 4!"), 1u);
}

}  // namespace
}  // namespace bastivor::testing_battle
