// GameMain::DoPrestige: both kinds, what each keeps, the events and the analytics.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/economy/calc_utils.h"
#include "game/progression/progression_fixture.h"

namespace bastivor {
namespace {

using testing_progression::MakeUpgrade;

// Looks the object up anew on each call. The field table in EachKindKeepsWhatItShould is built
// once but read over two runs of the game, so a reference kept from the first run would be stale
// in the second.
PlayerProfile& P() { return *GameMain::PlayerProfile; }
SpawnManager& S() { return *GameMain::SpawnManager; }
UpgradeController& U() { return *GameMain::UpgradeController; }
RewardController& R() { return *GameMain::RewardController; }

class PrestigeTest : public testing_progression::ProgressionTest {
 protected:
  PrestigeTest() {
    sharp = MakeUpgrade("sharp", UpgradeType::TowerDamage, 2, tower);
    // No tower is given, so veteran is not tied to one; isPrestige puts it with the permanent
    // research that outlives a world reset.
    veteran = MakeUpgrade("veteran", UpgradeType::TowerDamage, 1.5);
    veteran->isPrestige = true;
    config->upgradeTemplates = {sharp, veteran};
  }
  void SetUp() override {
    ProgressionTest::SetUp();
    softSub = GameMain::OnSoftPrestige.Subscribe([this] { events.push_back("soft"); });
    hardSub = GameMain::OnHardPrestige.Subscribe([this] {
      events.push_back("hard");
      // Counted inside the handler, to show the towers were already gone when the event was
      // raised, not merely by the end of DoPrestige.
      towersAtHardEvent = BuildManager::AllTowers.size();
    });
  }

  // A world well under way: a tower, research, a later stage, settings, boost and 300 million gold
  // earned (worth 2 points).
  void PlayAWorld() {
    Boot();
    Place(tower, 0);
    ASSERT_EQ(BuildManager::AllTowers.size(), 1u);
    ASSERT_TRUE(Upgrades().TryUnlockNewUpgrade(sharp));
    Spawner().currentLevel = 7;
    Spawner().maximumLevel = 9;
    Spawner().bestGPS = 50;
    Spawner().bestGPSstage = 7;
    Profile().Gold.AddCurrency(3e8);
    Profile().musicEnabled = true;
    Profile().sellEnabled = true;
    Profile().maxRewardedLevel = 10;
    Profile().tutorialSteps = {"DragTower"};
    Rewards().AddBoostTime();
    // Read after the research is paid for, so it is the exact amount a kept world must still have.
    goldBefore = Profile().Gold.Amount();
    events.clear();
  }

  std::shared_ptr<UpgradeTemplate> sharp;
  std::shared_ptr<UpgradeTemplate> veteran;
  std::vector<std::string> events;
  // Starts at a count no test reaches, so a handler that never ran cannot pass for zero towers.
  std::size_t towersAtHardEvent = 99;
  double goldBefore = 0;
  engine::Subscription softSub, hardSub;
};

TEST_F(PrestigeTest, BelowTheMinimumGoldEarnedNothingAtAllHappens) {
  Boot();
  // Brings TotalGained to exactly one below the minimum, whatever Boot already counted. The
  // threshold goes by gold earned.
  Profile().Gold.AddCurrency(CalcUtils::MinimumPrestigeCurrency - 1 - Profile().Gold.TotalGained());
  const std::string saved = *engine::Storage::ReadAllText(engine::Storage::PathFor("gamesave.json"));
  // Moves time on, so that a save written by either call would not share its moment with the file
  // read above.
  engine::WallClock::Advance(std::chrono::seconds(5));
  for (bool keepWorld : {true, false}) GameMain::Instance->DoPrestige(keepWorld);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(analytics->Count("Prestige"), 0u);
  EXPECT_EQ(Profile().Prestige.Amount(), 0);
  EXPECT_EQ(Profile().currentWorld, 1);
  EXPECT_EQ(*engine::Storage::ReadAllText(engine::Storage::PathFor("gamesave.json")), saved);
}

// What the profile holds after each kind, field by field.
TEST_F(PrestigeTest, EachKindKeepsWhatItShould) {
  struct Field {
    const char* name;
    std::function<double()> read;
    double afterReset;  // NAN: as before
    double afterKeep;
  };
  // NaN marks a field that must not change. It never equals anything, itself included, so the loop
  // below has to ask std::isnan.
  const double same = NAN;
  // The reset column's 1e6 is the config's startingGold. Total gained drops to 0 in both kinds:
  // were it kept, the same 300 million would count towards points again at the next prestige.
  const std::vector<Field> fields = {
      {"Gold amount", [] { return P().Gold.Amount(); }, 1e6, same},
      {"Gold total gained", [] { return P().Gold.TotalGained(); }, 0, 0},
      {"Prestige", [] { return P().Prestige.Amount(); }, 2, 2},
      {"Premium", [] { return P().Premium.Amount(); }, same, same},
      {"currentLevel", [] { return double(S().currentLevel); }, 1, 7},
      {"maximumLevel", [] { return double(S().maximumLevel); }, 9, 9},
      {"currentWorld", [] { return double(P().currentWorld); }, 2, 1},
      {"bestGPS", [] { return S().bestGPS; }, 0, 50},
      {"bestGPSstage", [] { return double(S().bestGPSstage); }, 1, 7},
      {"currentMap", [] { return double(P().currentMap); }, 1, 0},
      {"towers", [] { return double(BuildManager::AllTowers.size()); }, 0, 1},
      {"upgrades bought", [] { return double(U().CompletedResearch().size()); }, 0, 1},
      {"musicEnabled", [] { return double(P().musicEnabled); }, 1, 1},
      {"sellEnabled", [] { return double(P().sellEnabled); }, 1, 1},
      {"maxRewardedLevel", [] { return double(P().maxRewardedLevel); }, 10, 10},
      {"tutorialSteps", [] { return double(P().tutorialSteps.size()); }, 1, 1},
      {"boost", [] { return double(R().boostTimeRemaining); }, 14400, 14400},
  };
  for (bool keepWorld : {false, true}) {
    SCOPED_TRACE(keepWorld ? "keep world" : "reset world");
    // Without this the second pass would boot on the save of the first, with world 2 and 2 points
    // already in it.
    ClearSaves();
    PlayAWorld();
    std::vector<double> before;
    for (const Field& f : fields) before.push_back(f.read());
    GameMain::Instance->DoPrestige(keepWorld);
    // The save may still be on its way to disk when DoPrestige returns; LoadProfile below must not
    // read an older file.
    GameMain::Instance->WaitForSaves();
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const double wanted = keepWorld ? fields[i].afterKeep : fields[i].afterReset;
      EXPECT_DOUBLE_EQ(fields[i].read(), std::isnan(wanted) ? before[i] : wanted) << fields[i].name;
    }
    // The save made at the end holds the same.
    const auto saved = PlayerProfile::LoadProfile();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->currentWorld, keepWorld ? 1 : 2);
    EXPECT_EQ(saved->currentMap, keepWorld ? 0 : 1);
    EXPECT_EQ(saved->Prestige.Amount(), 2);
    EXPECT_EQ(saved->TowerProfiles.size(), keepWorld ? 1u : 0u);
    EXPECT_EQ(saved->CompletedUpgradeIDs, keepWorld ? std::vector<std::string>{"sharp"} : std::vector<std::string>{});
    EXPECT_EQ(saved->currentLevel, keepWorld ? 7 : 1);
    EXPECT_EQ(saved->maximumLevel, 9);
  }
}

TEST_F(PrestigeTest, KeepingTheWorldRaisesOnlyTheSoftEventAndLeavesTheRewardTimers) {
  PlayAWorld();
  const float countdown = Rewards().nextGoldBonus;
  GameMain::Instance->DoPrestige(true);
  EXPECT_EQ(events, std::vector<std::string>{"soft"});
  EXPECT_EQ(Rewards().nextGoldBonus, countdown);
  EXPECT_EQ(Profile().Gold.Amount(), goldBefore);
  // The next shot already counts the two new points: 2 (sharp) x 1.5 (veteran) x 1.5 (prestige).
  EXPECT_DOUBLE_EQ(CalcUtils::GetTowerDamage(*tower, 1), 20 * 2 * 1.5 * 1.5);
}

TEST_F(PrestigeTest, ResettingTheWorldRaisesBothEventsHardFirstAfterTheResets) {
  PlayAWorld();
  const MapTemplate* firstMap = Builder().currentMap();
  GameMain::Instance->DoPrestige(false);
  EXPECT_EQ(events, (std::vector<std::string>{"hard", "soft"}));
  EXPECT_EQ(towersAtHardEvent, 0u);
  EXPECT_NE(Builder().currentMap(), firstMap);
  EXPECT_EQ(Builder().currentMap(), config->mapTemplates[1].get());
  // Permanent research and the points remain: 1.5 x (1 + 0.25 x 2).
  EXPECT_EQ(Upgrades().PermanentResearch().size(), 1u);
  // Of the two upgrades, veteran is the permanent one, and sharp is back among those still to buy.
  // Its doubling is gone, so the damage below is 45, half of the 90 expected in a kept world.
  EXPECT_EQ(Upgrades().OutstandingResearch().size(), 1u);
  EXPECT_DOUBLE_EQ(CalcUtils::GetTowerDamage(*tower, 1), 20 * 1.5 * 1.5);
  EXPECT_EQ(RewardController::OfflineGold, 500);
  EXPECT_GE(Rewards().nextGoldBonus, RewardController::GoldBonusTimeMin);
  EXPECT_LE(Rewards().nextGoldBonus, RewardController::GoldBonusTimeMax);

  // No enemy until the first tower of the new world stands.
  RunSeconds(10, 0.1);
  // Ten seconds pass without a start, twice the five that suffice once a tower stands, so the
  // quiet is not just a short wait.
  EXPECT_FALSE(Spawner().gameStarted);
  EXPECT_TRUE(Spawner().activeEnemies().empty());
  Place(tower, 0);
  RunSeconds(5, 0.1);
  EXPECT_TRUE(Spawner().gameStarted);
  EXPECT_FALSE(Spawner().activeEnemies().empty());
}

TEST_F(PrestigeTest, TheGoldBonusStaysUnlockedAcrossAWorldReset) {
  PlayAWorld();
  GameMain::Instance->DoPrestige(false);
  int ready = 0;
  engine::Subscription s = RewardController::OnGoldBonusReady.Subscribe([&] { ++ready; });
  // The run has to outlast the longest countdown a reset can leave, GoldBonusTimeMax. No tower is
  // placed, so the bonus must come without a battle.
  RunSeconds(151, 0.25);
  EXPECT_EQ(ready, 1);
}

TEST_F(PrestigeTest, AnalyticsNameTheEndingWorldAndThePointsHeldBefore) {
  PlayAWorld();
  GameMain::Instance->DoPrestige(false);
  // The reset put total gained back to 0, so this sum alone decides the next points.
  Profile().Gold.AddCurrency(1e9);  // worth 4 points
  GameMain::Instance->DoPrestige(true);

  // These point into analytics->records, so nothing that adds a record may run until the checks
  // are done.
  std::vector<const engine::RecordingAnalyticsService::Record*> prestiges;
  for (const auto& r : analytics->records) {
    if (r.name == "Prestige") prestiges.push_back(&r);
  }
  ASSERT_EQ(prestiges.size(), 2u);
  // The first prestige ends world 1 with 0 points held; the second, in world 2, reports the 2
  // points of the first, not the 6 it leads to.
  const std::vector<std::pair<std::int64_t, double>> wanted = {{1, 0}, {2, 2}};
  for (std::size_t i = 0; i < 2; ++i) {
    const auto& params = prestiges[i]->params;
    ASSERT_EQ(params.size(), 2u);
    EXPECT_EQ(params[0].first, "World Count");
    // std::get throws on another type, so these reads also fix the world count as an integer and
    // the points as a double.
    EXPECT_EQ(std::get<std::int64_t>(params[0].second), wanted[i].first);
    EXPECT_EQ(params[1].first, "Prestige Points");
    EXPECT_EQ(std::get<double>(params[1].second), wanted[i].second);
  }
  EXPECT_EQ(Profile().Prestige.Amount(), 6);
}

}  // namespace
}  // namespace bastivor
