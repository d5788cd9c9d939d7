/*
 * Boots a game with hand-made upgrades and checks what purchases, permanent upgrades, world resets
 * and saved identifiers do to the multipliers, the research lists and the version counters. Each
 * test fills the config's upgrade list before booting, then buys through the booted controller.
 * Results are read back from static members of UpgradeController and from the CalcUtils formulas
 * that depend on them. Because that state is static, one test also checks that it turns neutral
 * again once the game is gone.
 */
#include "game/progression/upgrade_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/economy/calc_utils.h"
#include "game/persistence/backup_rotation.h"
#include "progression_fixture.h"

namespace bastivor {
namespace {

using testing_progression::MakeUpgrade;

class UpgradeControllerTest : public testing_progression::ProgressionTest {};

// Each case holds some upgrades (bought, or permanent) and some prestige points, and reads every
// multiplier back: the published maps, the formulas and the statistics figure.
TEST_F(UpgradeControllerTest, MultiplierProducts) {
  struct Held {
    UpgradeType type;
    double value;
    bool forArrow;  // else every tower type
    // Copied to isPrestige below, which puts the upgrade in force at boot without a purchase.
    bool permanent;
  };
  struct Case {
    const char* what;
    std::vector<Held> held;
    double prestigePoints;
    // The arrow columns are read from `tower` and the cannon columns from `other`. The last column
    // is GetUpgradeStat for `tower`: damage times speed from upgrades, without the prestige
    // factor. With damage 2, speed 1.5 and 4 prestige points it is 2 * 1.5 = 3, while the damage
    // multiplier is 2 * 2 = 4.
    double arrowDamage, cannonDamage, arrowSpeed, cannonSpeed, gold, arrowStat;
  };
  const auto D = UpgradeType::TowerDamage;
  const auto S = UpgradeType::TowerAttackSpeed;
  const auto G = UpgradeType::AllGold;
  // Factors of the same kind multiply: an upgrade for one tower and one for all towers, 2 each,
  // give 4 for the arrow and 2 for the cannon. The prestige factor in these rows fits 1 + points /
  // 4, so 2 points give 1.5 and 4 points give 2, and it touches damage but neither speed nor gold.
  const std::vector<Case> cases = {
      {"nothing", {}, 0, 1, 1, 1, 1, 1, 1},
      {"one tower and all towers", {{D, 2, true, false}, {D, 2, false, false}}, 0, 4, 2, 1, 1, 1, 4},
      {"prestige only", {}, 4, 2, 2, 1, 1, 1, 1},
      {"tower and prestige", {{D, 2, true, false}}, 2, 3, 1.5, 1, 1, 1, 2},
      {"speed of one tower", {{S, 1.5, true, false}, {S, 2, false, true}}, 0, 1, 1, 3, 2, 1, 3},
      {"gold ignores the tower", {{G, 1.5, true, false}, {G, 2, false, true}}, 0, 1, 1, 1, 1, 3, 1},
      {"damage and speed together in the figure",
       {{D, 2, true, false}, {S, 1.5, false, false}},
       4,
       4,
       2,
       1.5,
       1.5,
       1,
       3},
      {"other multiplies nothing", {{UpgradeType::Other, 5, false, false}}, 0, 1, 1, 1, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The config outlives each boot in this loop, so the upgrades of the row before have to go
    // first.
    config->upgradeTemplates.clear();
    for (std::size_t i = 0; i < c.held.size(); ++i) {
      // 'u' as a char: g++ 12 warns falsely (-Wrestrict) on "u" + a temporary string.
      auto u =
          MakeUpgrade('u' + std::to_string(i), c.held[i].type, c.held[i].value, c.held[i].forArrow ? tower : nullptr);
      u->isPrestige = c.held[i].permanent;
      config->upgradeTemplates.push_back(u);
    }
    // Each row needs a new game, because purchases or prestige points carried over would multiply
    // into its expected figures. It comes after the list is filled, since permanent upgrades take
    // effect at boot.
    FreshBoot();
    for (const auto& u : config->upgradeTemplates) {
      // Permanent upgrades are already held and the controller refuses to sell them, so trying to
      // buy one would fail the assertion.
      if (!u->isPrestige) {
        ASSERT_TRUE(Upgrades().TryUnlockNewUpgrade(u));
      }
    }
    Profile().Prestige.AddCurrency(c.prestigePoints);
    // Points added straight to the currency do not mark the multipliers as stale. Without this
    // call the row with nothing but prestige would still read 1 instead of 2.
    Upgrades().RefreshUpgrades();

    EXPECT_DOUBLE_EQ(Damage(tower), c.arrowDamage);
    EXPECT_DOUBLE_EQ(Damage(other), c.cannonDamage);
    EXPECT_DOUBLE_EQ(Speed(tower), c.arrowSpeed);
    EXPECT_DOUBLE_EQ(Speed(other), c.cannonSpeed);
    EXPECT_DOUBLE_EQ(UpgradeController::GoldMultiplier, c.gold);
    EXPECT_DOUBLE_EQ(Upgrades().GetUpgradeStat(*tower), c.arrowStat);
    // The formulas read the same figures: damage 20 per level, 1.25 attacks per second.
    EXPECT_DOUBLE_EQ(CalcUtils::GetTowerDamage(*tower, 3), 60 * c.arrowDamage);
    // The speed formula works in float, hence the float comparison. A cannon speed of 2 gives 1.25
    // * 2 = 2.5 attacks per second.
    EXPECT_FLOAT_EQ(CalcUtils::GetTowerSpeed(*other), 1.25f * static_cast<float>(c.cannonSpeed));
    // A monster of 1200 is worth 100 gold before multipliers. The flag lets the reward boost count
    // too, but none is running here.
    EXPECT_DOUBLE_EQ(CalcUtils::GetMonsterGold(1200, true), 100 * c.gold);
  }
}

// The maps are a dirty-flag cache: rebuilt on a purchase or a prestige, never by reading them.
TEST_F(UpgradeControllerTest, MultipliersAreRebuiltOnlyWhenResearchOrPrestigeChanges) {
  auto sharp = MakeUpgrade("sharp", UpgradeType::TowerDamage, 2, tower);
  // The price is far beyond the starting gold, so buying this one is refused and serves as the
  // attempt that must change nothing.
  auto dear = MakeUpgrade("dear", UpgradeType::TowerDamage, 2, tower, 1e9);
  config->upgradeTemplates = {sharp, dear};
  Boot();
  // Booting accounts for exactly one rebuild. Later counts are compared with this one.
  const std::uint64_t atStart = Upgrades().RefreshCount();
  EXPECT_EQ(atStart, 1u);
  // If reading the formula triggered a rebuild, these hundred reads would show up in the count
  // checked below.
  for (int i = 0; i < 100; ++i) CalcUtils::GetTowerDamage(*tower, 1);
  EXPECT_FALSE(Upgrades().TryUnlockNewUpgrade(dear));  // cannot afford
  EXPECT_EQ(Upgrades().RefreshCount(), atStart);

  ASSERT_TRUE(Upgrades().TryUnlockNewUpgrade(sharp));
  EXPECT_EQ(Upgrades().RefreshCount(), atStart + 1);
  // Base damage of 20 at level 1, times the bought factor of 2.
  EXPECT_DOUBLE_EQ(CalcUtils::GetTowerDamage(*tower, 1), 40);

  // Points that arrive without a prestige do not count until the next rebuild.
  Profile().Prestige.AddCurrency(4);
  EXPECT_DOUBLE_EQ(CalcUtils::GetTowerDamage(*tower, 1), 40);
  Upgrades().RefreshUpgrades();
  // After the explicit rebuild the 4 points add their factor of 2: 20 * 2 * 2 = 80.
  EXPECT_DOUBLE_EQ(CalcUtils::GetTowerDamage(*tower, 1), 80);
}

// The auto-player keeps the cheapest research while this version stays: it must move on every
// change of the list, to a value no earlier list had, and only then.
TEST_F(UpgradeControllerTest, TheOutstandingVersionMovesWithEveryChangeOfTheList) {
  auto sharp = MakeUpgrade("sharp", UpgradeType::TowerDamage, 2, tower);
  auto dear = MakeUpgrade("dear", UpgradeType::TowerDamage, 2, tower, 1e9);
  config->upgradeTemplates = {sharp, dear};
  Boot();
  // Collects the version at the start, after the purchase and after the reset, so that all of them
  // can be compared at the end.
  std::vector<std::uint64_t> seen{Upgrades().OutstandingVersion()};
  EXPECT_FALSE(Upgrades().TryUnlockNewUpgrade(dear));  // cannot afford: the list stays
  CalcUtils::GetTowerDamage(*tower, 1);
  EXPECT_EQ(Upgrades().OutstandingVersion(), seen.back());
  ASSERT_TRUE(Upgrades().TryUnlockNewUpgrade(sharp));
  seen.push_back(Upgrades().OutstandingVersion());
  Upgrades().PrestigeAccount();  // the list is whole again, as at the start
  seen.push_back(Upgrades().OutstandingVersion());
  // The list has its first length again, so a version derived from the size of the list would
  // repeat its first value and fail below.
  ASSERT_EQ(Upgrades().OutstandingResearch().size(), 2u);
  // Compares every pair and not just neighbours. A version that returned to its first value after
  // the reset would differ from the one before it and slip through a neighbour check.
  for (std::size_t i = 1; i < seen.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(seen[i], seen[j]) << i << " and " << j;
  }
}

// The auto-player keeps each tower's damage figures while this version stays: it must move whenever
// the multipliers can have changed (a purchase, a world reset), and not when nothing was bought.
TEST_F(UpgradeControllerTest, TheMultipliersVersionMovesWhenTheMultipliersAreRebuilt) {
  auto sharp = MakeUpgrade("sharp", UpgradeType::TowerDamage, 2, tower);
  auto dear = MakeUpgrade("dear", UpgradeType::TowerDamage, 2, tower, 1e9);
  config->upgradeTemplates = {sharp, dear};
  Boot();
  // The counter is static, so the test compares it with its value after boot and not with a fixed
  // number.
  const std::uint64_t atStart = UpgradeController::MultipliersVersion;
  EXPECT_FALSE(Upgrades().TryUnlockNewUpgrade(dear));
  EXPECT_EQ(UpgradeController::MultipliersVersion, atStart);
  const double before = CalcUtils::GetTowerDamage(*tower, 1);
  ASSERT_TRUE(Upgrades().TryUnlockNewUpgrade(sharp));
  const std::uint64_t afterPurchase = UpgradeController::MultipliersVersion;
  EXPECT_NE(afterPurchase, atStart);
  // Exact equality holds because doubling a double loses no precision.
  EXPECT_EQ(CalcUtils::GetTowerDamage(*tower, 1), 2 * before);
  Upgrades().PrestigeAccount();
  EXPECT_NE(UpgradeController::MultipliersVersion, afterPurchase);
  EXPECT_EQ(CalcUtils::GetTowerDamage(*tower, 1), before);
}

TEST_F(UpgradeControllerTest, PermanentUpgradesAreHeldFromStartUpAndOutliveAWorldReset) {
  auto bought = MakeUpgrade("bought", UpgradeType::AllGold, 2);
  auto kept = MakeUpgrade("kept", UpgradeType::AllGold, 1.5);
  kept->isPrestige = true;
  // Its value is 0, so if this type entered a product the gold multiplier checked below would drop
  // to 0.
  auto adFree = MakeUpgrade("ad_free", UpgradeType::Other, 0);
  adFree->isPrestige = true;
  adFree->UpgradeTags = {UpgradeTags::RemoveAds};
  auto later = MakeUpgrade("later", UpgradeType::TowerDamage, 2);
  config->upgradeTemplates = {bought, kept, adFree, later};
  // Generated upgrades are parsed from a text row. This has to be done before Boot, so that the
  // result stands in the research list beside the hand-made templates.
  config->GeneratedUpgrades.towersByIndex = {tower};
  config->GeneratedUpgrades.text = "Table Gold,10,3,0,Gold,table_gold\n";
  config->GeneratedUpgrades.ProcessString();
  Boot();

  EXPECT_TRUE(UpgradeController::GetUpgradeTag(UpgradeTags::RemoveAds));
  // Only the permanent factor of 1.5 counts yet; the other two gold upgrades are still unbought.
  EXPECT_DOUBLE_EQ(UpgradeController::GoldMultiplier, 1.5);
  EXPECT_EQ(Upgrades().PermanentResearch(), (std::vector<UpgradeTemplatePtr>{kept, adFree}));
  const UpgradeTemplatePtr tableGold = Find("table_gold");
  // Permanent upgrades are left out of what is for sale, and the generated one comes after the
  // config's own templates.
  EXPECT_EQ(Upgrades().OutstandingResearch(), (std::vector<UpgradeTemplatePtr>{bought, later, tableGold}));
  // Permanent upgrades are not for sale.
  EXPECT_FALSE(Upgrades().TryUnlockNewUpgrade(kept));

  ASSERT_TRUE(Upgrades().TryUnlockNewUpgrade(tableGold));
  ASSERT_TRUE(Upgrades().TryUnlockNewUpgrade(bought));
  // Permanent 1.5, generated 3 and bought 2 multiply to 9.
  EXPECT_DOUBLE_EQ(UpgradeController::GoldMultiplier, 9);
  // Completed research is kept in order of purchase, which here differs from the order of the
  // config.
  EXPECT_EQ(Upgrades().CompletedResearch(), (std::vector<UpgradeTemplatePtr>{tableGold, bought}));

  Upgrades().PrestigeAccount();
  EXPECT_DOUBLE_EQ(UpgradeController::GoldMultiplier, 1.5);
  EXPECT_TRUE(Upgrades().CompletedResearch().empty());
  // The reset puts bought upgrades back at their original places and not at the end of the list.
  EXPECT_EQ(Upgrades().OutstandingResearch(), (std::vector<UpgradeTemplatePtr>{bought, later, tableGold}));
  EXPECT_TRUE(UpgradeController::GetUpgradeTag(UpgradeTags::RemoveAds));
}

TEST_F(UpgradeControllerTest, ABoughtTagCountsFromThePurchase) {
  auto adFree = MakeUpgrade("ad_free", UpgradeType::Other, 0);
  adFree->UpgradeTags = {UpgradeTags::RemoveAds};
  adFree->CurrencyType = CurrencyType::Premium;
  adFree->Cost = 150;
  config->upgradeTemplates = {adFree};
  config->startingPremium = 100;
  Boot();
  EXPECT_FALSE(UpgradeController::GetUpgradeTag(UpgradeTags::RemoveAds));
  EXPECT_FALSE(Upgrades().TryUnlockNewUpgrade(adFree));
  // A refused purchase must leave the balance as it was.
  EXPECT_EQ(Profile().Premium.Amount(), 100);
  // Brings the balance to exactly 150, so this also checks that a price equal to the balance can
  // be paid.
  Profile().Premium.AddCurrency(50);
  ASSERT_TRUE(Upgrades().TryUnlockNewUpgrade(adFree));
  EXPECT_EQ(Profile().Premium.Amount(), 0);
  EXPECT_EQ(Profile().Gold.Amount(), config->startingGold);  // paid in its own currency
  EXPECT_TRUE(UpgradeController::GetUpgradeTag(UpgradeTags::RemoveAds));
}

TEST_F(UpgradeControllerTest, APurchaseSpendsOnceRaisesOnceAndReportsTheIdentifier) {
  auto sharp = MakeUpgrade("sharp", UpgradeType::AllGold, 2, nullptr, 400);
  config->upgradeTemplates = {sharp};
  Boot();
  int raised = 0;
  double goldSeenByListener = 0;
  // Declared after the two locals that its callback writes to, so it is destroyed before them.
  engine::Subscription s = UpgradeController::OnUpgradePurchased.Subscribe([&] {
    ++raised;
    goldSeenByListener = UpgradeController::GoldMultiplier;
  });

  ASSERT_TRUE(Upgrades().TryUnlockNewUpgrade(sharp));
  // The second attempt is refused with a warning. The checks below show that it takes no more
  // gold, raises no event and sends no analytics.
  EXPECT_FALSE(Upgrades().TryUnlockNewUpgrade(sharp));
  EXPECT_TRUE(log.ContainsWarning("Upgrade Upgrade sharp (sharp) already purchased?!"));
  EXPECT_EQ(Profile().Gold.Amount(), config->startingGold - 400);
  EXPECT_EQ(raised, 1);
  EXPECT_DOUBLE_EQ(goldSeenByListener, 2);  // listeners see the new multipliers
  ASSERT_EQ(analytics->Count("Global Upgrades"), 1u);
  const auto& params = analytics->Last("Global Upgrades")->params;
  ASSERT_EQ(params.size(), 1u);
  EXPECT_EQ(params[0].first, "Upgrade Name");
  // Reported is the identifier and not the display name "Upgrade sharp". std::get throws if the
  // parameter holds another type, so the type is checked as well.
  EXPECT_EQ(std::get<std::string>(params[0].second), "sharp");
}

TEST_F(UpgradeControllerTest, StandingTowersTakeABoughtSpeedIntoTheirCooldown) {
  auto quick = MakeUpgrade("quick", UpgradeType::TowerAttackSpeed, 2, tower);
  config->upgradeTemplates = {quick};
  Boot();
  // The tower stands before the purchase, so the new cooldown has to reach a tower that already
  // exists.
  Place(tower, 0);
  ASSERT_EQ(BuildManager::AllTowers.size(), 1u);
  // The cooldown is the inverse of the attack speed: 1 / 1.25 = 0.8 seconds, and 0.4 once the
  // speed has doubled.
  EXPECT_FLOAT_EQ(BuildManager::AllTowers[0]->attackCooldown(), 1 / 1.25f);
  ASSERT_TRUE(Upgrades().TryUnlockNewUpgrade(quick));
  EXPECT_FLOAT_EQ(BuildManager::AllTowers[0]->attackCooldown(), 1 / 2.5f);
}

TEST_F(UpgradeControllerTest, SavedIdentifiersRestoreTheResearchAndUnknownOnesAreDropped) {
  auto a = MakeUpgrade("a", UpgradeType::AllGold, 2);
  auto b = MakeUpgrade("b", UpgradeType::AllGold, 3);
  auto kept = MakeUpgrade("kept", UpgradeType::AllGold, 5);
  kept->isPrestige = true;
  config->upgradeTemplates = {a, b, kept};
  Boot();
  // Bought in the opposite order to the config, so the check after the reboot tells a restored
  // purchase order from the config's order.
  ASSERT_TRUE(Upgrades().TryUnlockNewUpgrade(b));
  ASSERT_TRUE(Upgrades().TryUnlockNewUpgrade(a));
  Reboot();
  EXPECT_EQ(Upgrades().CompletedResearch(), (std::vector<UpgradeTemplatePtr>{b, a}));
  EXPECT_TRUE(Upgrades().OutstandingResearch().empty());
  // 5 * 3 * 2: the permanent upgrade and both restored purchases.
  EXPECT_DOUBLE_EQ(UpgradeController::GoldMultiplier, 30);

  // A save from a version with other upgrades, edited by hand besides.
  game.reset();
  {
    // Edits a copy of the save while no game exists, so a running game cannot write its own state
    // over it.
    PlayerProfile edited = *PlayerProfile::LoadProfile();
    // One entry for each reason to drop an identifier: unknown, listed twice, and permanent. What
    // remains is a single "a".
    edited.CompletedUpgradeIDs = {"retired", "a", "a", "kept"};
    BackupRotation editorsRun;
    ASSERT_TRUE(PlayerProfile::SaveProfile(edited, editorsRun));
  }
  engine::Timers::CancelAll();
  // Forgets earlier messages, so the warnings checked below must come from this boot.
  log.Clear();
  Boot();
  EXPECT_EQ(Upgrades().CompletedResearch(), (std::vector<UpgradeTemplatePtr>{a}));
  EXPECT_EQ(Upgrades().OutstandingResearch(), (std::vector<UpgradeTemplatePtr>{b}));
  // 5 * 2. Counting the duplicate "a" would give 20, and counting "kept" a second time would give
  // 50.
  EXPECT_DOUBLE_EQ(UpgradeController::GoldMultiplier, 10);
  EXPECT_TRUE(log.ContainsWarning("Saved upgrade \"retired\" matches no upgrade"));
  EXPECT_TRUE(log.ContainsWarning("Saved upgrade \"a\" is listed twice"));
  EXPECT_TRUE(log.ContainsWarning("Saved upgrade \"kept\" is a permanent upgrade"));
  // The start-up save already holds only what the controller knows.
  EXPECT_EQ(PlayerProfile::LoadProfile()->CompletedUpgradeIDs, (std::vector<std::string>{"a"}));
}

TEST_F(UpgradeControllerTest, WithoutAControllerTheFormulasAreNeutral) {
  auto sharp = MakeUpgrade("sharp", UpgradeType::TowerDamage, 2);
  config->upgradeTemplates = {sharp};
  Boot();
  // With a factor of 2 in force, the neutral values below show that the multipliers were reset and
  // not merely never set.
  ASSERT_TRUE(Upgrades().TryUnlockNewUpgrade(sharp));
  game.reset();
  // The maps are static and outlive the controller, so its end has to empty them. The damage below
  // would otherwise stay at 40.
  EXPECT_TRUE(UpgradeController::TowerDamageMultipliers.empty());
  EXPECT_DOUBLE_EQ(UpgradeController::GoldMultiplier, 1);
  EXPECT_DOUBLE_EQ(CalcUtils::GetTowerDamage(*tower, 1), 20);
  EXPECT_FALSE(UpgradeController::GetUpgradeTag(UpgradeTags::RemoveAds));
}

}  // namespace
}  // namespace bastivor
