// The demo driving the whole interface over a small headless battle: frames run by the game window's
// own frame stepper (the game's step, the timers, the ad service, the demo, then the interface), with a
// scripted ad service unless a test installs the desktop one, and a profile each test prepares.
// What the demo reached is read from the profile, the analytics and the tab that was open.
#include "app/demo/demo_autoplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/desktop_ad_service.h"
#include "engine/services/scripted_ad_service.h"
#include "game/economy/calc_utils.h"
#include "game/progression/progression_fixture.h"
#include "game/rewards/reward_controller.h"
#include "game/services/placement_id.h"
#include "game/ui/tower_details/tower_details_builder.h"
#include "game/ui/tower_details/tower_upgrade_panel_ui.h"
#include "game/ui/tower_panels_fixture.h"
#include "game/ui/widgets/tabbed_ui.h"

namespace bastivor::app {
namespace {

using testing_progression::MakeUpgrade;

constexpr double kDt = 0.05;  // as --fixed-dt 0.05
enum Tab { kBattle = 0, kResearch = 1, kPrestige = 2, kShop = 3 };

class DemoAutoplayTest : public testing_tray::TowerPanelsTest {
 protected:
  DemoAutoplayTest() { config->services.adGameId = "1234567"; }
  void SetUp() override {
    TowerPanelsTest::SetUp();
    engine::Ads::SetService(scripted);
  }
  void TearDown() override {
    demo.reset();
    TowerPanelsTest::TearDown();
    engine::Ads::SetService(nullptr);
  }

  // The game with its whole interface, the profile as `prepare` leaves it, and the demo.
  void Start(const std::function<void()>& prepare = {}, const DemoOptions& options = {}) {
    BootWithPanels();
    if (prepare) prepare();
    demo = std::make_unique<DemoAutoplay>(*ui, options);
  }
  FrameStepper::Parts FrameParts() override {
    FrameStepper::Parts parts = TowerPanelsTest::FrameParts();
    if (demo) parts.player = [this] { demo->Update(); };
    return parts;
  }
  void Frame() {
    TowerPanelsTest::Frame(kDt);
    const int tab = CurrentTab();
    if (tabsVisited.empty() || tabsVisited.back() != tab) tabsVisited.push_back(tab);
  }
  // Frames until `done` holds, at most `seconds` of them; whether it held.
  bool PlayUntil(double seconds, const std::function<bool()>& done) {
    for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
      Frame();
      if (done()) return true;
    }
    return false;
  }
  void PlayFor(double seconds) {
    PlayUntil(seconds, [] { return false; });
  }

  int CurrentTab() const { return Widget<TabbedUI>(InterfaceScene::kTabBar)->CurrentTabIndex(); }
  bool Shown(const std::string& name) const {
    engine::SceneObject* o = Find(name);
    return o && o->activeInHierarchy();
  }
  std::vector<std::string> Values(const std::string& event, const std::string& key) const {
    std::vector<std::string> values;
    for (const auto& r : analytics->records) {
      if (r.name != event) continue;
      for (const auto& [k, v] : r.params) {
        if (k == key) values.push_back(std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : "?");
      }
    }
    return values;
  }

  std::shared_ptr<engine::ScriptedAdService> scripted = std::make_shared<engine::ScriptedAdService>();
  std::unique_ptr<DemoAutoplay> demo;
  std::vector<int> tabsVisited;
};

TEST_F(DemoAutoplayTest, PlacesTowersAndBuysLevelsThroughTheDetailsPanel) {
  Start();
  PlayFor(40);
  ASSERT_FALSE(BuildManager::AllTowers.empty());
  EXPECT_GT(demo->player().towersPlaced, 0);
  ASSERT_GT(demo->player().levelsBought, 0);
  const bool levelled = std::any_of(BuildManager::AllTowers.begin(), BuildManager::AllTowers.end(),
                                    [](const auto& t) { return t->Level() > 1; });
  EXPECT_TRUE(levelled);
  // The purchases went through the panel: it shows a tower it upgraded and played the sound for each.
  GamePanelUI& panel = *Widget<GamePanelUI>(TowerDetailsBuilder::kDetails);
  ASSERT_NE(panel.currentTower(), nullptr);
  EXPECT_EQ(Widget<TowerUpgradePanelUI>(TowerDetailsBuilder::kDetails)->tower(), panel.currentTower());
  EXPECT_GE(Sounds("purchase"), demo->player().levelsBought);
}

TEST_F(DemoAutoplayTest, ResearchIsBoughtOnTheResearchTabAndThePlayComesBackToTheBattle) {
  config->upgradeTemplates = {MakeUpgrade("sharp", UpgradeType::TowerDamage, 2, tower, 150),
                              MakeUpgrade("sharper", UpgradeType::TowerDamage, 2, tower, 300)};
  Start([this] { Profile().Gold.AddCurrency(600); });
  std::vector<int> tabAtPurchase;
  const engine::Subscription bought =
      UpgradeController::OnUpgradePurchased.Subscribe([&] { tabAtPurchase.push_back(CurrentTab()); });
  ASSERT_TRUE(PlayUntil(60, [] { return GameMain::UpgradeController->OutstandingResearch().empty(); }));
  PlayFor(5);

  EXPECT_EQ(tabAtPurchase, (std::vector<int>{kResearch, kResearch}));
  EXPECT_EQ(Values("Global Upgrades", "Upgrade Name"), (std::vector<std::string>{"sharp", "sharper"}));
  EXPECT_EQ(demo->tally().research, 2);
  EXPECT_EQ(demo->player().researchBought, 2);
  EXPECT_EQ(CurrentTab(), kBattle);
  EXPECT_GT(demo->player().levelsBought, 0);  // and the battle goes on after each visit
}

TEST_F(DemoAutoplayTest, StageRewardsAreClaimedOnePressPerBlockOfTenStages) {
  Start([this] { Spawner().maximumLevel = 35; });
  const double premium = Profile().Premium.Amount();
  PlayFor(15);
  EXPECT_EQ(Values("Stage Gems Claimed", "Stage"), (std::vector<std::string>{"10", "20", "30"}));
  EXPECT_EQ(Profile().maxRewardedLevel, 30);
  EXPECT_DOUBLE_EQ(Profile().Premium.Amount(), premium + 3 * 50);
  EXPECT_EQ(demo->tally().stageRewards, 3);
  EXPECT_FALSE(Find("StageReward")->FindChild("ClaimButton")->activeInHierarchy());
}

TEST_F(DemoAutoplayTest, AFailedVideoIsClosedAndTheGoldBonusCollectedInTheShopLater) {
  Start([this] {
    Spawner().maximumLevel = RewardController::GoldBonusStage;
    GameMain::RewardController->boostTimeRemaining = 3600;  // no boost video in the way
    GameMain::RewardController->nextGoldBonus = 0.1f;
    scripted->QueueResult(engine::AdResult::Failed);
  });
  // A new countdown starts when the bonus is paid (or when an offer runs out unclaimed, which the
  // minute of this test never sees).
  std::vector<int> tabAtPayment;
  const engine::Subscription restarted =
      RewardController::OnGoldBonusRestart.Subscribe([&] { tabAtPayment.push_back(CurrentTab()); });
  bool failureShown = false;
  ASSERT_TRUE(PlayUntil(50, [&] {
    failureShown = failureShown || Shown("ShopFailDialog");
    return analytics->Count("Rewarded Gold Bonus") == 1;
  }));
  PlayFor(5);

  EXPECT_TRUE(failureShown);
  EXPECT_FALSE(Shown("ShopFailDialog"));
  EXPECT_GE(demo->tally().dialogsClosed, 1);
  const std::string extraGold = PlacementName(PlacementID::ExtraGold);
  EXPECT_EQ(scripted->Shows(), (std::vector<std::string>{extraGold, extraGold}));
  EXPECT_EQ(tabAtPayment, std::vector<int>{kShop});
  EXPECT_EQ(demo->tally().goldBonuses, 1);
  EXPECT_EQ(CurrentTab(), kBattle);
}

TEST_F(DemoAutoplayTest, TheDesktopVideoCardIsWatchedToItsEndAfterANotReadyMessage) {
  engine::DesktopAdService::Settings settings;
  settings.videoSeconds = 3;
  settings.initializeSeconds = 2;  // the first boost request comes sooner than that
  for (const PlacementID placement : AllPlacements) settings.placements.emplace_back(PlacementName(placement));
  engine::Ads::SetService(std::make_shared<engine::DesktopAdService>(settings));
  Start();
  double cardSeconds = 0;
  bool failureShown = false;
  ASSERT_TRUE(PlayUntil(40, [&] {
    if (Shown("VideoCard")) cardSeconds += kDt;
    failureShown = failureShown || Shown("BoostFailDialog");
    return GameMain::RewardController->boostTimeRemaining > 0;
  }));
  PlayFor(2);
  EXPECT_TRUE(failureShown);
  EXPECT_FALSE(Shown("BoostFailDialog"));
  // Left to run out, so the video paid: a closed one would have paid nothing.
  EXPECT_GE(cardSeconds, settings.videoSeconds - 2 * kDt);
  EXPECT_EQ(analytics->Count("Rewarded Add Boost"), 1u);
  EXPECT_EQ(demo->tally().boosts, 1);
}

TEST_F(DemoAutoplayTest, HintsAreReadForAMomentThenClosedWithTheirOwnButton) {
  Start([this] { Profile().tutorialSteps.clear(); });
  double openSeconds = 0;
  ASSERT_TRUE(PlayUntil(40, [&] {
    if (Shown("TutorialDialog")) openSeconds += kDt;
    return Values("Tutorial Shown", "Tutorial").size() >= 2 && !Shown("TutorialDialog");
  }));
  const std::vector<std::string> hints = Values("Tutorial Shown", "Tutorial");
  // The first tower the demo placed brought the hint about kills.
  EXPECT_NE(std::find(hints.begin(), hints.end(), "DefeatMonsters"), hints.end());
  EXPECT_GE(openSeconds, static_cast<double>(hints.size()) * 1.5);
  EXPECT_EQ(demo->tally().dialogsClosed, static_cast<std::int64_t>(hints.size()));
  EXPECT_FALSE(PopupDialogUI::dialogShown);
  EXPECT_GT(demo->player().levelsBought, 0);
}

struct PrestigeCase {
  const char* name;
  double premium;
  double keepWorldChance;
  std::int64_t world;  // afterwards
  std::size_t keepWorldEvents;
  double premiumLeft;
};

class DemoPrestigeTest : public DemoAutoplayTest, public ::testing::WithParamInterface<PrestigeCase> {};

TEST_P(DemoPrestigeTest, ThePrestigeIsPressedOnItsTabAndConfirmed) {
  const PrestigeCase& c = GetParam();
  Start(
      [this, &c] {
        Profile().Gold.AddCurrency(CalcUtils::MinimumPrestigeCurrency);
        Profile().Premium.AddCurrency(c.premium - Profile().Premium.Amount());
      },
      DemoOptions{7, c.keepWorldChance});
  bool confirmationSeen = false;
  ASSERT_TRUE(PlayUntil(30, [&] {
    confirmationSeen = confirmationSeen || Shown("Confirmation");
    return Profile().Prestige.Amount() > 0;
  }));
  PlayFor(3);

  EXPECT_TRUE(confirmationSeen);
  EXPECT_NE(std::find(tabsVisited.begin(), tabsVisited.end(), kPrestige), tabsVisited.end());
  EXPECT_EQ(CurrentTab(), kBattle);
  EXPECT_DOUBLE_EQ(Profile().Prestige.Amount(), 1);
  EXPECT_EQ(Profile().currentWorld, c.world);
  EXPECT_EQ(analytics->Count("Prestige"), 1u);
  EXPECT_EQ(analytics->Count("Keep World Prestige"), c.keepWorldEvents);
  EXPECT_DOUBLE_EQ(Profile().Premium.Amount(), c.premiumLeft);
  EXPECT_EQ(demo->tally().prestiges, 1);
}

INSTANTIATE_TEST_SUITE_P(BothKinds, DemoPrestigeTest,
                         ::testing::Values(PrestigeCase{"Free", 100, 0, 2, 0, 100},
                                           PrestigeCase{"KeepWorld", 100, 1, 1, 1, 70},
                                           // Too little premium for keeping the world: the free one.
                                           PrestigeCase{"KeepWorldUnaffordable", 29, 1, 2, 0, 29}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bastivor::app
