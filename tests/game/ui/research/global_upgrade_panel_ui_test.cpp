// The research list through its builder: which upgrades get rows and in what order, the marker, the
// bulk-buy row and its purchase, the premium gate, the row texts, a purchase by tap, the tab's badge.
#include "game/ui/research/global_upgrade_panel_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "game/economy/calc_utils.h"
#include "game/ui/panels_fixture.h"
#include "game/ui/research/global_upgrade_panel_builder.h"
#include "game/ui/research/global_upgrade_ui.h"
#include "game/ui/research/upgrade_rooster_ui.h"
#include "game/ui/widgets/currency_sensitive_button_ui.h"

namespace bastivor {
namespace {

using testing_progression::MakeUpgrade;

// Each test fills config->upgradeTemplates first, by Configure or by hand, and calls Build
// afterwards, which boots the game and builds the panel over it. The helpers then read the list
// back from the scene and the purchases from the upgrade controller.
class ResearchPanelTest : public testing_panels::PanelsTest {
 protected:
  // `count` gold upgrades, configured dearest first so that the list must sort them: u0 costs the most.
  void Configure(int count, double cheapest = 100) {
    // Some tests configure once per case in a loop, so the templates of the case before must go or
    // they would be listed as well.
    config->upgradeTemplates.clear();
    // With three upgrades and the default price this gives u0 300, u1 200 and u2 100: the price is
    // cheapest times (count - i), so the last one configured costs exactly `cheapest`.
    for (int i = 0; i < count; ++i) {
      // 'u' as a char: g++ 12 warns falsely (-Wrestrict) on "u" + a temporary string.
      config->upgradeTemplates.push_back(
          MakeUpgrade('u' + std::to_string(i), UpgradeType::TowerDamage, 2, tower, cheapest * (count - i)));
    }
  }
  // The balances are set after the boot, on the profile it leaves in place, and before the panel
  // is built over them. The single step at the end gives the panel a frame before a test reads it.
  void Build(double prestigePoints = 0, double gold = 0) {
    BootInterface();
    Profile().Prestige.amount = prestigePoints;
    Profile().Gold.amount = gold;
    panelObject = Node(*content, "ResearchPanel");
    researchTab = Tab("ResearchTab", 100);
    panel = BuildGlobalUpgradePanel(*panelObject, researchTab);
    Step();
  }
  // What the list shows, top to bottom: "multi", an upgrade's id, or "marker".
  std::vector<std::string> Listed() const {
    std::vector<std::string> out;
    engine::SceneObject* list = Find("ResearchList");
    // A missing list yields an empty result instead of a crash. Children that are being destroyed
    // or are inactive are skipped, so a row on its way out does not count as listed.
    for (std::size_t i = 0; list && i < list->childCount(); ++i) {
      engine::SceneObject* child = list->GetChild(i);
      if (child->IsDestroying() || !child->activeSelf()) continue;
      if (child->name() == "MultiBuyRow") out.push_back("multi");
      if (child->name() == "UpgradesHidden") out.push_back("marker");
      if (auto* row = child->GetComponent<GlobalUpgradeUI>()) out.push_back(row->upgrade()->name);
    }
    return out;
  }
  // Unlike Listed, this also finds inactive rows. It returns null when no live row carries the id,
  // so a caller that dereferences the result at once must know that the row is there.
  engine::SceneObject* RowOf(const std::string& id) const {
    engine::SceneObject* list = Find("ResearchList");
    for (std::size_t i = 0; list && i < list->childCount(); ++i) {
      engine::SceneObject* child = list->GetChild(i);
      auto* row = child->GetComponent<GlobalUpgradeUI>();
      if (!child->IsDestroying() && row && row->upgrade()->name == id) return child;
    }
    return nullptr;
  }
  // Keeps the order of CompletedResearch, which the bulk-buy tests compare as the order of
  // purchase.
  std::vector<std::string> Bought() const {
    std::vector<std::string> out;
    for (const auto& u : GameMain::UpgradeController->CompletedResearch()) out.push_back(u->name);
    return out;
  }

  engine::SceneObject* panelObject = nullptr;
  engine::SceneObject* researchTab = nullptr;
  GlobalUpgradePanelUI* panel = nullptr;
};

// The marker depends on the number outstanding, not on whether something was left out: exactly ten
// upgrades all get rows and the marker still follows them.
TEST_F(ResearchPanelTest, ListsTheTenCheapestInAscendingPriceAndMarksTheRest) {
  struct Case {
    int outstanding;
    std::vector<std::string> listed;
  };
  // With twelve, u11 costs 100 and u2 costs 1000; u1 at 1100 and u0 at 1200 fall outside the ten
  // cheapest.
  const std::vector<Case> cases = {
      {9, {"u8", "u7", "u6", "u5", "u4", "u3", "u2", "u1", "u0"}},
      {10, {"u9", "u8", "u7", "u6", "u5", "u4", "u3", "u2", "u1", "u0", "marker"}},
      {12, {"u11", "u10", "u9", "u8", "u7", "u6", "u5", "u4", "u3", "u2", "marker"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outstanding);
    // Each case boots afresh, and clearing the saves keeps it from starting on what the case
    // before it left on disk.
    ClearSaves();
    Configure(c.outstanding);
    Build();
    EXPECT_EQ(Listed(), c.listed);
    EXPECT_EQ(panel->visibleUpgrades.size(), std::min<std::size_t>(c.outstanding, 10));
  }
}

// The equal pair is configured as b, a, so a tie broken by name would give c, a, b and fail. The
// cheaper c, configured last, shows that sorting took place at all.
TEST_F(ResearchPanelTest, EqualPricesKeepTheirConfigurationOrder) {
  config->upgradeTemplates = {MakeUpgrade("b", UpgradeType::AllGold, 2, nullptr, 500),
                              MakeUpgrade("a", UpgradeType::AllGold, 2, nullptr, 500),
                              MakeUpgrade("c", UpgradeType::AllGold, 2, nullptr, 100)};
  Build();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"c", "b", "a"}));
}

TEST_F(ResearchPanelTest, BulkBuyRowFromTwentySixPrestigePointsPricedAtTheCheapest) {
  // The two values sit on either side of the limit: 25 points are still too few, 26 are enough.
  for (double points : {25.0, 26.0}) {
    SCOPED_TRACE(points);
    ClearSaves();
    Configure(3);
    Build(points);
    const std::vector<std::string> listed = Listed();
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(listed.front() == "multi", points > 25);
    if (points > 25) {
      // The prices are 300, 200 and 100. The button must carry 100, the least that makes a press
      // worthwhile, and not the sum of 600.
      auto* cost = Find("MultiBuyRow")->FindDescendant("BuyAllButton")->GetComponent<CurrencySensitiveButtonUI>();
      EXPECT_DOUBLE_EQ(cost->cost, 100);
      EXPECT_EQ(Widget<engine::Text>("CostText")->text(), CalcUtils::FormatNumber(100, false));
    }
  }
}

// The gate applies to rows only. At 4 points the gem has no row, yet visibleUpgrades still holds
// all three, and the gem leads them because its price of 50 is compared with the gold prices as a
// bare number.
TEST_F(ResearchPanelTest, PremiumUpgradesGetRowsFromFivePrestigePointsButAreAlwaysInTheBulkSet) {
  for (double points : {4.0, 5.0}) {
    SCOPED_TRACE(points);
    ClearSaves();
    Configure(2);
    auto gem = MakeUpgrade("gem", UpgradeType::AllGold, 3, nullptr, 50);
    gem->CurrencyType = CurrencyType::Premium;
    config->upgradeTemplates.push_back(gem);
    Build(points);
    const std::vector<std::string> expected =
        points >= 5 ? std::vector<std::string>{"gem", "u1", "u0"} : std::vector<std::string>{"u1", "u0"};
    EXPECT_EQ(Listed(), expected);
    // This has to stop the test on a wrong size, since front() on an empty vector is undefined.
    ASSERT_EQ(panel->visibleUpgrades.size(), 3u);
    EXPECT_EQ(panel->visibleUpgrades.front()->name, "gem");
  }
}

// The 500 gold pays for u0 at 300 and u1 at 200 exactly. Buying the cheapest first would take u2
// and u1, leave 200 and never reach u0, so the result tells the two orders apart.
TEST_F(ResearchPanelTest, BulkBuySpendsOnTheDearestFirst) {
  Configure(3);  // u0 300, u1 200, u2 100
  Build(30, 500);
  engine::SceneObject* button = Find("BuyAllButton");
  ASSERT_NE(button, nullptr);
  Tap(*button);
  EXPECT_EQ(Bought(), (std::vector<std::string>{"u0", "u1"}));
  EXPECT_DOUBLE_EQ(Profile().Gold.Amount(), 0);
  // The purchase is complete right after the tap, but the list is read only after another frame.
  // The bulk row remains because u2 is still for sale and the prestige points are unspent.
  Step();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"multi", "u2"}));
}

TEST_F(ResearchPanelTest, BulkBuyCoversUnlistedPremiumUpgradesInTheirOwnCurrency) {
  Configure(1);  // u0 100 gold
  auto gem = MakeUpgrade("gem", UpgradeType::AllGold, 3, nullptr, 5);
  gem->CurrencyType = CurrencyType::Premium;
  config->upgradeTemplates.push_back(gem);
  Build(30, 100);
  // Build sets only prestige points and gold, so the premium balance is set here, to exactly the
  // gem's price.
  Profile().Premium.amount = 5;
  panel->TryMultiBuy();
  // The order again follows the bare number, 100 before 5, although the two prices are in
  // different currencies.
  EXPECT_EQ(Bought(), (std::vector<std::string>{"u0", "gem"}));
  EXPECT_DOUBLE_EQ(Profile().Premium.Amount(), 0);
}

TEST_F(ResearchPanelTest, RowsSayWhatTheUpgradeDoes) {
  auto speed = MakeUpgrade("speed", UpgradeType::TowerAttackSpeed, 1.5, tower);
  auto other = MakeUpgrade("other", UpgradeType::Other, 9);
  other->UpgradeDescription = "Something else entirely";
  struct Case {
    UpgradeTemplatePtr upgrade;
    std::string text;
  };
  // Damage without a tower reads "All", while gold says "All" even when a tower is given, as the
  // third case does. Multipliers are rounded to three decimals without trailing zeros, so 1.23456
  // becomes 1.235 and 1.5 stays 1.5, and thousands get a comma.
  const std::vector<Case> cases = {
      {MakeUpgrade("d", UpgradeType::TowerDamage, 2, tower), "arrow damage increased x2"},
      {MakeUpgrade("da", UpgradeType::TowerDamage, 2), "All damage increased x2"},
      {MakeUpgrade("g", UpgradeType::AllGold, 3, tower), "All gold gains increased by x3"},
      {speed, "arrow speed increased x1.5"},
      {MakeUpgrade("small", UpgradeType::AllGold, 1.025), "All gold gains increased by x1.025"},
      {MakeUpgrade("long", UpgradeType::TowerDamage, 1.23456), "All damage increased x1.235"},
      {MakeUpgrade("big", UpgradeType::AllGold, 12000), "All gold gains increased by x12,000"},
      {other, "Something else entirely"},
  };
  for (const Case& c : cases) EXPECT_EQ(GlobalUpgradeUI::DescriptionFor(*c.upgrade), c.text) << c.upgrade->name;

  // The cases above call the text function directly; this part checks that a built row really
  // shows its result, along with the name.
  config->upgradeTemplates = {MakeUpgrade("d", UpgradeType::TowerDamage, 2, tower)};
  Build();
  engine::SceneObject* row = RowOf("d");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->FindDescendant("UpgradeName")->GetComponent<engine::Text>()->text(), "Upgrade d");
  EXPECT_EQ(row->FindDescendant("Description")->GetComponent<engine::Text>()->text(), "arrow damage increased x2");
}

TEST_F(ResearchPanelTest, TappingARowBuysItOnlyWhenAffordable) {
  Configure(2);  // u0 200, u1 100
  // 150 gold lies between the two prices, so the first tap must change nothing and the second must
  // buy.
  Build(0, 150);
  Tap(*RowOf("u0")->FindDescendant("BuyButton"));
  EXPECT_TRUE(Bought().empty());
  Tap(*RowOf("u1")->FindDescendant("BuyButton"));
  EXPECT_EQ(Bought(), (std::vector<std::string>{"u1"}));
  Step();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"u0"}));
}

TEST_F(ResearchPanelTest, AHardPrestigeRebuildsTheList) {
  Configure(2);
  Build(0, 1e9);
  // Index 1 is u1, the cheaper of the two, so its return after the prestige is seen at the top of
  // the list.
  ASSERT_TRUE(GameMain::UpgradeController->TryUnlockNewUpgrade(config->upgradeTemplates[1]));
  Step();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"u0"}));
  // The total gained is raised to the prestige minimum first, so that the prestige has the gold it
  // is measured by.
  Profile().Gold.totalGained = CalcUtils::MinimumPrestigeCurrency;
  game->DoPrestige(false);
  Step();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"u1", "u0"}));
}

TEST_F(ResearchPanelTest, BadgeShowsWithinHalfASecondOfAffordingAGoldUpgradeAndShrinksAway) {
  Configure(12);  // the cheapest costs 100; the badge counts unlisted ones too
  auto gem = MakeUpgrade("gem", UpgradeType::AllGold, 3, nullptr, 1);
  gem->CurrencyType = CurrencyType::Premium;
  config->upgradeTemplates.push_back(gem);  // premium prices never raise it
  // 99 gold is one short of the cheapest upgrade, so the full second that follows must leave the
  // badge hidden.
  Build(0, 99);
  engine::SceneObject* alert = Find("ResearchAlert");
  ASSERT_NE(alert, nullptr);
  StepFor(1);
  EXPECT_FALSE(alert->activeSelf());

  Profile().Gold.amount = 100;
  // Just over half a second, so that one check of the balance is certain to fall within it. Gold
  // equal to the price already counts as affordable.
  StepFor(0.51);
  EXPECT_TRUE(alert->activeSelf());
  EXPECT_TRUE(Widget<UpgradeRoosterUI>("ResearchRooster")->wasActive);

  // Hiding has two stages: the check clears wasActive, and only when the shrinking has ended is
  // the object deactivated, with its scale at zero.
  Profile().Gold.amount = 50;
  StepFor(0.51);
  EXPECT_FALSE(Widget<UpgradeRoosterUI>("ResearchRooster")->wasActive);
  StepFor(0.3);
  EXPECT_FALSE(alert->activeSelf());
  EXPECT_FLOAT_EQ(alert->transform().localScale().x, 0.f);
}

}  // namespace
}  // namespace bastivor
