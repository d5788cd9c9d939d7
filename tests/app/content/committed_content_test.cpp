// The game's own content measured against what the game is designed around: world scale, a roster of
// distinct roles, a stage-1 enemy and a first tower the starting gold can buy. A tuning edit that breaks
// one of these fails here, with the record named.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>

#include "app/content/content_loader.h"
#include "app/content/map_layout.h"
#include "support/drawn_colour.h"

namespace bastivor::app {
namespace {

// Loads the content a single time for the whole suite. The tests then only read it through
// Config(), so none depends on what another did or on the order they run in.
class CommittedContentTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { result_ = new ContentResult(LoadContent(BASTIVOR_SOURCE_DATA_DIR)); }
  static void TearDownTestSuite() {
    delete result_;
    // gtest may set up and tear down the suite again when tests are repeated, so the pointer is
    // not left aimed at the freed result.
    result_ = nullptr;
  }
  // A fatal failure in SetUp makes gtest skip the test body, which is why Config() can dereference
  // the config without a check of its own.
  void SetUp() override { ASSERT_TRUE(result_->config) << "the game's content does not load"; }
  const GameConfigTemplate& Config() const { return *result_->config; }

  static inline ContentResult* result_ = nullptr;
};

TEST_F(CommittedContentTest, MapsFitTheBattlefieldAndItsScale) {
  ASSERT_GE(Config().mapTemplates.size(), 3u);
  for (const auto& map : Config().mapTemplates) {
    SCOPED_TRACE(map->name);
    EXPECT_GE(map->Waypoints.size(), 8u);
    const float length = MapLayout::PathLength(map->Waypoints);
    EXPECT_GE(length, MapLayout::kMinPathLength);
    EXPECT_LE(length, MapLayout::kMaxPathLength);
    // The y of a waypoint is left out of the message because only x and z place it on the field.
    for (const auto& p : map->Waypoints) EXPECT_TRUE(MapLayout::OnField(p)) << p.x << "," << p.z;

    const auto& nodes = map->BuildNodesParent;
    EXPECT_GE(nodes.size(), 12u);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      EXPECT_TRUE(MapLayout::OnField(nodes[i])) << "node " << i;
      EXPECT_EQ(nodes[i].y, 0.f) << "node " << i;
      const float d = MapLayout::DistanceToPath(nodes[i], map->Waypoints);
      EXPECT_GE(d, MapLayout::kMinNodeToPath) << "node " << i;
      EXPECT_LE(d, MapLayout::kMaxNodeToPath) << "node " << i;
      // Comparing each node only with those before it visits every pair once and never a node with
      // itself: 12 nodes make 66 comparisons.
      for (std::size_t j = 0; j < i; ++j) {
        EXPECT_GE(glm::distance(nodes[i], nodes[j]), MapLayout::kMinNodeSpacing) << "nodes " << j << ", " << i;
      }
    }
  }
}

TEST_F(CommittedContentTest, AShortPriceReadsOnTheGreyedFaceOfEveryPriceButton) {
  // The greyed faces of the green, blue and tray-card buttons, and the dark track the price sits on.
  for (const float grey : {0.2481f, 0.2194f, 0.1938f, 0.04f}) {
    SCOPED_TRACE(grey);
    EXPECT_GE(testing_support::ContrastRatio(Config().CurrencyTextColourFilling, {grey, grey, grey, 1.f}), 4.5f);
  }
}

TEST_F(CommittedContentTest, TheRosterCoversEveryRole) {
  const auto& towers = Config().towerTemplates;
  ASSERT_GE(towers.size(), 6u);
  // Takes a generic predicate on the template itself, so the role checks below needn't deal with
  // the handles the roster stores.
  const auto any = [&](auto predicate) {
    return std::any_of(towers.begin(), towers.end(), [&](const auto& t) { return predicate(*t); });
  };
  // The minimal fixture shows a SplashRadius of 1 when the data leaves it out, so a homing tower
  // has to write 0 explicitly to count here.
  EXPECT_TRUE(any([](const TowerTemplate& t) { return t.TrackTarget && t.SplashRadius == 0; })) << "homing";
  EXPECT_TRUE(any([](const TowerTemplate& t) { return !t.TrackTarget && t.SplashRadius > 0; })) << "lobbed splash";
  EXPECT_TRUE(any([](const TowerTemplate& t) {
    return std::find(t.TowerProperties.begin(), t.TowerProperties.end(), TowerProperties::Freeze) !=
           t.TowerProperties.end();
  })) << "freeze";
  // Both limits must hold for the same tower. At the limits, this role fires every 0.25 s for 10
  // damage, the slow one every 2.5 s for 200.
  EXPECT_TRUE(any([](const TowerTemplate& t) { return t.AttacksPerSecond >= 4 && t.BaseDamage <= 10; })) << "fast";
  EXPECT_TRUE(any([](const TowerTemplate& t) { return t.AttacksPerSecond <= 0.4f && t.BaseDamage >= 200; }))
      << "slow and strong";
  EXPECT_TRUE(any([](const TowerTemplate& t) { return t.Range >= 5; })) << "long range";

  for (const auto& t : towers) {
    SCOPED_TRACE(t->UniqueID);
    EXPECT_FALSE(t->TowerDescription.empty());
    // The loader refuses a coefficient of exactly 1; this also fails one below 1.
    EXPECT_GT(t->UpgradeCoefficient, 1.f);
    // Later towers of a type never cost less than the one before.
    EXPECT_GE(t->AdditionalCosts.front(), t->InitialCost);
    // Equal neighbours pass: 250, 250, 400 is in order, 250, 240 is not. The front() above relies
    // on the loader refusing a tower without additional prices.
    EXPECT_TRUE(std::is_sorted(t->AdditionalCosts.begin(), t->AdditionalCosts.end()));
  }
  // A new player can place a first tower at once.
  const auto cheapest = std::min_element(towers.begin(), towers.end(),
                                         [](const auto& a, const auto& b) { return a->InitialCost < b->InitialCost; });
  // The size assertion at the top keeps min_element from returning end() here.
  EXPECT_LE((*cheapest)->InitialCost, Config().startingGold);
}

TEST_F(CommittedContentTest, EnemiesArriveOverTheFirstThirtyStages) {
  const auto& rows = Config().enemyTemplates;
  std::vector<const EnemyTemplate*> early;
  for (const auto& row : rows) {
    if (row.LevelIntroduced <= 30) early.push_back(row.EnemyTemplate.get());
  }
  // std::unique drops only adjacent repeats, so the pointers are sorted by address first. An enemy
  // introduced by two rows, say at stages 1 and 12, then counts once towards the six.
  std::sort(early.begin(), early.end());
  early.erase(std::unique(early.begin(), early.end()), early.end());
  EXPECT_GE(early.size(), 6u);
  // Stricter than the loader, which accepts a first enemy with a LevelIntroduced of 1 or less.
  EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const auto& r) { return r.LevelIntroduced == 1; }));
  for (const auto& row : rows) EXPECT_FALSE(row.EnemyTemplate->enemyView.empty()) << row.EnemyTemplate->name;
}

TEST_F(CommittedContentTest, UpgradesIncludeAPermanentAndAnAdFreeOne) {
  const auto& upgrades = Config().upgradeTemplates;
  EXPECT_TRUE(std::any_of(upgrades.begin(), upgrades.end(), [](const auto& u) { return u->isPrestige; }));
  // One upgrade must meet all three conditions; a premium upgrade and a separate gold one tagged
  // RemoveAds would not do.
  EXPECT_TRUE(std::any_of(upgrades.begin(), upgrades.end(), [](const auto& u) {
    return u->CurrencyType == CurrencyType::Premium && !u->isPrestige &&
           std::find(u->UpgradeTags.begin(), u->UpgradeTags.end(), UpgradeTags::RemoveAds) != u->UpgradeTags.end();
  }));
  // Compares length, order and record identity, so the tower numbers used by the generated
  // upgrades must follow the tray order. Reordering towerTemplates alone breaks this.
  EXPECT_EQ(Config().GeneratedUpgrades.towersByIndex, Config().towerTemplates);
}

TEST_F(CommittedContentTest, ServicesAndRemindersAreSetUp) {
  EXPECT_GE(Config().NotificationImpressiveText.size(), 12u);
  // Only the length is checked, so another id of the same length passes.
  EXPECT_EQ(Config().services.adGameId.size(), 7u);
  EXPECT_EQ(Config().services.adVideoSeconds, 5.f);
  EXPECT_TRUE(Config().services.websiteUrl.empty());
  EXPECT_EQ(Config().CurrencyIcons.size(), 3u);
}

}  // namespace
}  // namespace bastivor::app
