// A record made in code starts from the defaults the game documents; content loading relies on this,
// since the data overrides only what it names.
#include <gtest/gtest.h>

#include "game/core/game_config_template.h"

namespace bastivor {
namespace {

// The default tests build a record with no arguments and compare its fields with literals, so
// changing a default in the header fails here until the number is changed too.
TEST(ConfigTemplatesTest, ANewTowerTemplateHasTheDocumentedDefaults) {
  const TowerTemplate t;
  EXPECT_EQ(t.InitialCost, 100);
  // 1.07 has no exact binary form, so floats are compared within a few units in the last place.
  EXPECT_FLOAT_EQ(t.UpgradeCoefficient, 1.07f);
  EXPECT_EQ(t.maximumLevel, 5000);
  EXPECT_EQ(t.Range, 3);
  EXPECT_EQ(t.BaseDamage, 20);
  EXPECT_FLOAT_EQ(t.AttacksPerSecond, 1.25f);
  EXPECT_EQ(t.ProjectileSpeed, 1);
  EXPECT_EQ(t.SplashRadius, 1);
  EXPECT_FALSE(t.TrackTarget);
  EXPECT_TRUE(t.AdditionalCosts.empty());
  EXPECT_TRUE(t.TowerProperties.empty());
}

TEST(ConfigTemplatesTest, ANewEnemyTemplateHasTheDocumentedDefaults) {
  const EnemyTemplate e;
  EXPECT_EQ(e.baseHealth, 50);
  EXPECT_EQ(e.baseSpeed, 1);
  EXPECT_EQ(e.minAmount, 4);
  EXPECT_EQ(e.maxAmount, 6);
  EXPECT_EQ(e.spawnDelay, 0);
  // On an untouched record the accessors must give the plain fields, 50 and 1, with nothing scaled
  // on top.
  EXPECT_EQ(e.BaseHealth(), e.baseHealth);
  EXPECT_EQ(e.BaseSpeed(), e.baseSpeed);
}

TEST(ConfigTemplatesTest, ANewGameConfigTemplateHasTheDocumentedDefaults) {
  const GameConfigTemplate c;
  EXPECT_EQ(c.maximumStage, 15000);
  EXPECT_EQ(c.MaximumCountPerTower, 3);
  EXPECT_EQ(c.PrestigePremiumCost, 30);
  EXPECT_EQ(c.startingGold, 100);
  EXPECT_EQ(c.startingPremium, 10);
  EXPECT_EQ(c.SpawnerDelayBetweenWaves(), 0);
  EXPECT_TRUE(c.showInGameUI);
  EXPECT_TRUE(c.showGoldNumbersUI);
  EXPECT_TRUE(c.showInGameUpgradeModels);
  EXPECT_TRUE(c.NotificationImpressiveText.empty());
}

TEST(ConfigTemplatesTest, ANewUpgradeTemplateCostsOneHundredGoldAndMultipliesNothing) {
  const UpgradeTemplate u;
  EXPECT_EQ(u.Cost, 100);
  EXPECT_EQ(u.CurrencyType, CurrencyType::Gold);
  // Data that leaves the type out gets an AllGold upgrade, here with a value of 0.
  EXPECT_EQ(u.UpgradeType, UpgradeType::AllGold);
  EXPECT_EQ(u.UpgradeValue, 0);
  EXPECT_FALSE(u.isPrestige);
  // Null is the normal state of a new record, so check before following it.
  EXPECT_EQ(u.AffectedTower, nullptr);
}

TEST(ConfigTemplatesTest, FindTowerMatchesByUniqueIdAndReturnsTheSharedRecord) {
  GameConfigTemplate c;
  auto archer = std::make_shared<TowerTemplate>();
  archer->UniqueID = "archer";
  c.towerTemplates = {archer};
  // This compares pointers, so a copy with equal fields would fail.
  EXPECT_EQ(c.FindTower("archer"), archer);
  // Case matters in the id, and a miss gives null.
  EXPECT_EQ(c.FindTower("Archer"), nullptr);
}

}  // namespace
}  // namespace bastivor
