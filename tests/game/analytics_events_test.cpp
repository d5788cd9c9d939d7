// Every analytics event the game sends, as a reader of the analytics sees it after one session played
// through the assembled interface: a fresh profile, towers dragged out of the tray, a stage fought, an
// upgrade researched, both rewarded videos watched on the desktop ad service, a time warp, a stage
// reward, a sale and both kinds of prestige. Each event must arrive under its exact name with exactly
// its keys, in order, each of its own value type; and nothing arrives under any other name.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/services/desktop_ad_service.h"
#include "engine/ui/button.h"
#include "game/economy/calc_utils.h"
#include "game/progression/progression_fixture.h"
#include "game/rewards/reward_controller.h"
#include "game/services/placement_id.h"
#include "game/ui/tower_details/tower_details_builder.h"
#include "game/ui/tower_panels_fixture.h"
#include "game/ui/tutorial/tutorial_builder.h"
#include "game/views/tower_view.h"

namespace bastivor {
namespace {

enum class Kind { Bool, Integer, Double, Text };

Kind KindOf(const engine::AnalyticsValue& value) {
  if (std::holds_alternative<bool>(value)) return Kind::Bool;
  if (std::holds_alternative<std::int64_t>(value)) return Kind::Integer;
  if (std::holds_alternative<double>(value)) return Kind::Double;
  return Kind::Text;
}

const char* NameOf(Kind kind) {
  switch (kind) {
    case Kind::Bool:
      return "bool";
    case Kind::Integer:
      return "64-bit integer";
    case Kind::Double:
      return "double";
    case Kind::Text:
      return "text";
  }
  return "?";
}

struct Key {
  std::string name;
  Kind kind;
};

struct EventShape {
  std::string event;
  std::vector<Key> keys;
};

// The events a reader of the analytics relies on, with their keys in the order they are sent.
const std::vector<EventShape>& Shapes() {
  static const std::vector<EventShape> shapes = {
      {"Prestige", {{"World Count", Kind::Integer}, {"Prestige Points", Kind::Double}}},
      {"Stage Complete",
       {{"Stage Number", Kind::Integer},
        {"Success", Kind::Bool},
        {"New Record", Kind::Bool},
        {"World Count", Kind::Integer},
        {"Prestige Points", Kind::Double}}},
      {"Place Tower", {{"Tower", Kind::Text}}},
      {"Sell Tower", {{"Tower", Kind::Text}}},
      {"Global Upgrades", {{"Upgrade Name", Kind::Text}}},
      {"Rewarded Add Boost", {{"HasDisabledAds", Kind::Bool}}},
      {"Rewarded Gold Bonus", {{"HasDisabledAds", Kind::Bool}}},
      {"Keep World Prestige", {}},
      {"Time Warp", {{"Duration", Kind::Text}}},
      {"Tutorial Shown", {{"Tutorial", Kind::Text}}},
      {"Stage Gems Claimed", {{"Stage", Kind::Text}}},
  };
  return shapes;
}

constexpr double kVideoSeconds = 1;

class AnalyticsSessionTest : public testing_tray::TowerPanelsTest {
 protected:
  AnalyticsSessionTest() {
    skipTutorial = false;  // a fresh profile meets the hints
    config->services.adGameId = "1234567";
    config->upgradeTemplates = {testing_progression::MakeUpgrade("sharp", UpgradeType::TowerDamage, 2, tower, 50)};
    config->timeWarps = {{"1 hour", 3600, 20}};
    config->startingPremium = 500;
  }
  void SetUp() override {
    TowerPanelsTest::SetUp();
    engine::DesktopAdService::Settings settings;
    settings.videoSeconds = kVideoSeconds;
    settings.initializeSeconds = 0;
    for (const PlacementID p : AllPlacements) settings.placements.emplace_back(PlacementName(p));
    ads = std::make_shared<engine::DesktopAdService>(settings);
    engine::Ads::SetService(ads);
  }
  void TearDown() override {
    TowerPanelsTest::TearDown();
    engine::Ads::SetService(nullptr);
  }

  // The interface as the game window has it, with the tutorial's dialog if the scene leaves it out.
  void StartSession() {
    BootWithPanels();
    if (!Find("TutorialDialog")) BuildTutorial(*Find(InterfaceScene::kDialogLayer));
    Play(0.1);
  }
  // Whole frames the way the game window runs them: game, timers, ads, pointer, interface, tweens.
  void Play(double seconds) {
    const double dt = 1.0 / 60;
    for (int i = 0; i < static_cast<int>(seconds / dt + 0.5); ++i) Frame(dt);
  }
  // A hint of the tutorial is modal: the player reads it and taps OK before playing on.
  void CloseHints() {
    for (int i = 0; i < 4 && Shown("TutorialDialog"); ++i) {
      TapUnder("TutorialDialog", "CloseButton");
      Play(0.1);
    }
  }
  bool Shown(const std::string& name) const {
    engine::SceneObject* o = Find(name);
    return o && o->activeInHierarchy();
  }
  void Tap(const std::string& name) { TapUnder(InterfaceScene::kCanvas, name); }
  void OpenTab(const std::string& tab) {
    CloseHints();
    Tap(tab);
    Play(0.1);
  }
  void DragOutTower(std::size_t node) {
    CloseHints();
    const std::size_t before = BuildManager::AllTowers.size();
    DragFinger(CentreOf(ItemName(tower)), ScreenOf(Builder().nodes()[node]->position()));
    ASSERT_EQ(BuildManager::AllTowers.size(), before + 1) << "no tower placed on node " << node;
  }
  void PlayUntil(const std::string& event, double seconds) {
    for (double t = 0; t < seconds && analytics->Count(event) == 0; t += 0.5) Play(0.5);
  }

  std::shared_ptr<engine::DesktopAdService> ads;
};

TEST_F(AnalyticsSessionTest, APlayedSessionSendsEveryEventUnderItsNameWithItsKeysAndTypes) {
  StartSession();
  ASSERT_EQ(analytics->Count("Tutorial Shown"), 1u) << "a fresh profile's first hint";

  // The battle: two towers from the tray, then a stage fought to its end.
  DragOutTower(0);
  DragOutTower(1);
  PlayUntil("Stage Complete", 120);

  // Research, bought with a tap on its row.
  OpenTab("ResearchTab");
  TapUnder("ResearchList", "BuyButton");

  // The boost, from a video watched to the end.
  OpenTab("BattleTab");
  Tap("BoostButton");
  Tap("VideoButton");
  Play(kVideoSeconds + 0.5);

  // A gold bonus coming due on the reward controller's own countdown, claimed in the shop.
  Spawner().maximumLevel = std::max<std::int64_t>(Spawner().maximumLevel, 10);
  GameMain::RewardController->nextGoldBonus = 0.01f;
  Play(0.1);
  OpenTab("ShopTab");
  TapUnder("GoldBonusPanel", "ClaimButton");
  Play(kVideoSeconds + 0.5);

  // A time warp, offered once the best rate is above 100 gold a second.
  Spawner().bestGPS = 500;
  Play(0.3);
  TapUnder("TimeWarp0", "BuyButton");
  Play(0.1);  // a message dialog wires its buttons on its first frame
  TapUnder("TimeWarpDialog", "CloseButton");

  // The reward for stage 10, and a tower sold from its details once selling is switched on.
  OpenTab("OptionsTab");
  Tap("SellSwitch");
  Play(0.3);
  OpenTab("BattleTab");
  TapUnder("StageReward", "ClaimButton");
  CloseHints();
  TowerView::OnOpenTowerDetails.Raise(BuildManager::AllTowers.back().get(), nullptr);  // a tap on the tower
  Play(0.3);
  Tap(TowerDetailsBuilder::kSellButton);
  Tap(TowerDetailsBuilder::kSellConfirm);

  // Both prestiges, keeping the world first.
  OpenTab("PrestigeTab");
  Profile().Gold.totalGained = 3 * CalcUtils::MinimumPrestigeCurrency;
  Profile().Premium.amount = config->PrestigePremiumCost;
  Play(0.1);
  Tap("PrestigeButton");
  Tap("PaidButton");
  Profile().Gold.totalGained = 3 * CalcUtils::MinimumPrestigeCurrency;
  OpenTab("PrestigeTab");  // a prestige returns the player to the battle
  Tap("PrestigeButton");
  Tap("FreeButton");
  EXPECT_EQ(Profile().currentWorld, 2);

  std::set<std::string> known;
  for (const EventShape& shape : Shapes()) {
    SCOPED_TRACE(shape.event);
    known.insert(shape.event);
    EXPECT_GE(analytics->Count(shape.event), 1u) << "never sent";
    for (const auto& record : analytics->records) {
      if (record.name != shape.event) continue;
      ASSERT_EQ(record.params.size(), shape.keys.size());
      for (std::size_t i = 0; i < shape.keys.size(); ++i) {
        EXPECT_EQ(record.params[i].first, shape.keys[i].name) << "key " << i;
        EXPECT_STREQ(NameOf(KindOf(record.params[i].second)), NameOf(shape.keys[i].kind)) << shape.keys[i].name;
      }
    }
  }
  for (const auto& record : analytics->records) EXPECT_EQ(known.count(record.name), 1u) << record.name;
  EXPECT_EQ(analytics->Count("Prestige"), 2u);
  EXPECT_EQ(analytics->Count("Keep World Prestige"), 1u);
}

}  // namespace
}  // namespace bastivor
