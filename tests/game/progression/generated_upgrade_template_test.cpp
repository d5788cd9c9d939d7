/*
 * Feeds comma-separated text to a GeneratedUpgradeTemplate and checks the rows, findings and
 * upgrade records that come out. Text goes in through Parse; ProcessString fills
 * generatedUpgradeList and returns findings, and GetGeneratedUpgrades then turns the rows into
 * UpgradeTemplate records, with fallback icons from the config. The tower column is a position in
 * towersByIndex, so the fixture fills that list before a parse. A finding with error set means the
 * row was left out; one without it warns about a row that was kept.
 */
#include "game/progression/generated_upgrade_template.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/game_config_template.h"

namespace bastivor {
namespace {

std::shared_ptr<TowerTemplate> Tower(const std::string& id) {
  auto t = std::make_shared<TowerTemplate>();
  t->UniqueID = id;
  // The icon follows from the id, so a record's Image shows which tower it came from: "first"
  // gives icon_first.
  t->UpgradeIcon = "icon_" + id;
  return t;
}

class GeneratedUpgradeTemplateTest : public ::testing::Test {
 protected:
  GeneratedUpgradeTemplateTest() {
    // Both towers exist by now, although declared further down: member initialisers run before the
    // constructor body. Two entries make 0 and 1 the valid positions and 2 the first one past the
    // end.
    table.towersByIndex = {first, second};
    config.upgradeGoldIcon = "icon_gold";
    config.upgradeDamageIcon = "icon_damage";
  }
  std::vector<GeneratedUpgradeTemplate::Finding> Parse(const std::string& text) {
    table.text = text;
    return table.ProcessString();
  }

  std::shared_ptr<TowerTemplate> first = Tower("first");
  std::shared_ptr<TowerTemplate> second = Tower("second");
  GeneratedUpgradeTemplate table;
  GameConfigTemplate config;
};

// One row per case: how the type word and the tower column are read.
TEST_F(GeneratedUpgradeTemplateTest, TypeWordAndTowerColumnRules) {
  struct Case {
    const char* line;
    UpgradeType type;
    int tower;  // index into towersByIndex, -1 for none
    const char* image;
    bool warned;
  };
  // Both -1 and -7 mean no single tower: the row gets a null towerTemplate and, for Speed as well
  // as Damage, the damage icon.
  const std::vector<Case> cases = {
      {"Sharp,500,2,0,Damage,d0", UpgradeType::TowerDamage, 0, "icon_first", false},
      {"Quick,500,2,1,Speed,s1", UpgradeType::TowerAttackSpeed, 1, "icon_second", false},
      {"All quick,500,2,-1,Speed,s_all", UpgradeType::TowerAttackSpeed, -1, "icon_damage", false},
      {"All sharp,500,2,-7,Damage,d_all", UpgradeType::TowerDamage, -1, "icon_damage", false},
      // Gold rows never read the tower column, whatever it holds.
      {"Coins,500,2,1,Gold,g1", UpgradeType::AllGold, -1, "icon_gold", false},
      {"Coins,500,2,99,Gold,g99", UpgradeType::AllGold, -1, "icon_gold", false},
      {"Coins,500,2,banana,Gold,gb", UpgradeType::AllGold, -1, "icon_gold", false},
      // The word is case-sensitive: anything else is a gold upgrade, accepted with a warning.
      {"Lower,500,2,0,damage,lower", UpgradeType::AllGold, -1, "icon_gold", true},
      {"Padded,500,2,0,Speed ,padded", UpgradeType::AllGold, -1, "icon_gold", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const auto findings = Parse(c.line);
    ASSERT_EQ(table.generatedUpgradeList.size(), 1u);
    const GeneratedUpgrade& row = table.generatedUpgradeList[0];
    EXPECT_EQ(row.upgradeType, c.type);
    // The sign is tested before the cast, because -1 as a size_t would index far outside the list.
    EXPECT_EQ(row.towerTemplate, c.tower < 0 ? nullptr : table.towersByIndex[static_cast<std::size_t>(c.tower)]);
    ASSERT_EQ(findings.size(), c.warned ? 1u : 0u);
    if (c.warned) {
      EXPECT_FALSE(findings[0].error);
      EXPECT_EQ(findings[0].line, 1u);
    }
    const auto records = table.GetGeneratedUpgrades(config);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->Image, c.image);
  }
}

TEST_F(GeneratedUpgradeTemplateTest, ARowBecomesAGoldPricedRegularUpgradeRecord) {
  // Fields after the sixth are ignored without a finding. The sixth becomes the record's name and
  // the first its UpgradeName.
  ASSERT_TRUE(Parse("Archer Damage I,500,2,0,Damage,gen_archer_damage_1,extra,columns").empty());
  const auto records = table.GetGeneratedUpgrades(config);
  ASSERT_EQ(records.size(), 1u);
  const UpgradeTemplate& u = *records[0];
  EXPECT_EQ(u.name, "gen_archer_damage_1");
  EXPECT_EQ(u.UpgradeName, "Archer Damage I");
  EXPECT_EQ(u.Cost, 500);
  EXPECT_EQ(u.UpgradeValue, 2);
  EXPECT_EQ(u.AffectedTower, first);
  EXPECT_EQ(u.UpgradeType, UpgradeType::TowerDamage);
  EXPECT_EQ(u.CurrencyType, CurrencyType::Gold);
  EXPECT_FALSE(u.isPrestige);
  EXPECT_TRUE(u.UpgradeDescription.empty());
  EXPECT_TRUE(u.UpgradeTags.empty());
  // Fresh records on every call: the controller holds the one set it made at start-up.
  EXPECT_NE(table.GetGeneratedUpgrades(config)[0], records[0]);
}

TEST_F(GeneratedUpgradeTemplateTest, BlankLinesAndEveryLineBreakKindCountLines) {
  // LF, CR and CRLF each end one line; blank lines and a leading comma hold no row but count.
  const auto findings = Parse("A,1,2,0,Damage,a\n\nB,1,2,0,Damage,b\r\rC,1,2,0,Damage,c\r\n,ignored\nbroken\n");
  ASSERT_EQ(table.generatedUpgradeList.size(), 3u);
  EXPECT_EQ(table.generatedUpgradeList[0].identifier, "a");
  EXPECT_EQ(table.generatedUpgradeList[1].identifier, "b");
  EXPECT_EQ(table.generatedUpgradeList[2].identifier, "c");
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_TRUE(findings[0].error);
  EXPECT_EQ(findings[0].line, 7u);
}

TEST_F(GeneratedUpgradeTemplateTest, MalformedRowsAreLeftOutAndNamedByLine) {
  struct Case {
    const char* line;
    const char* says;
  };
  // A number must be used up to its last character, so 500gold is refused rather than read as 500;
  // a value of nan or 0 is refused too.
  const std::vector<Case> cases = {
      {"Short,500,2,0,Damage", "has 5 field(s)"},
      {"Name only", "has 1 field(s)"},
      {"Cost,5O0,2,0,Damage,x", "cost (field 2) is \"5O0\""},
      {"Cost,500gold,2,0,Damage,x", "cost (field 2)"},
      {"Cost,-5,2,0,Damage,x", "cost (field 2)"},
      {"Value,500,,0,Damage,x", "value (field 3)"},
      {"Value,500,nan,0,Damage,x", "value (field 3)"},
      {"Value,500,0,0,Damage,x", "value (field 3)"},
      {"Tower,500,2,2,Damage,x", "tower position (field 4) is 2 but the table names only 2 tower(s)"},
      {"Tower,500,2,1.5,Speed,x", "tower position (field 4) is \"1.5\""},
      {"Tower,500,2,,Speed,x", "tower position (field 4)"},
      {"Id,500,2,0,Damage,", "identifier (field 6) is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const auto findings = Parse(std::string("Good,1,2,0,Damage,good\n") + c.line + "\n");
    ASSERT_EQ(table.generatedUpgradeList.size(), 1u);
    EXPECT_EQ(table.generatedUpgradeList[0].identifier, "good");
    ASSERT_FALSE(findings.empty());
    EXPECT_TRUE(findings[0].error);
    EXPECT_EQ(findings[0].line, 2u);
    EXPECT_NE(findings[0].message.find(c.says), std::string::npos) << findings[0].message;
  }
}

TEST_F(GeneratedUpgradeTemplateTest, NumbersReadWithAPeriodAndToleratePaddingSpaces) {
  ASSERT_TRUE(Parse("Pad, 1.5e3 ,1.25, 1 ,Speed,pad").empty());
  ASSERT_EQ(table.generatedUpgradeList.size(), 1u);
  // The exponent form counts: 1.5e3 is 1500. Padding is dropped around numbers but not around the
  // type word, where "Speed " turns into a gold row.
  EXPECT_EQ(table.generatedUpgradeList[0].cost, 1500);
  EXPECT_EQ(table.generatedUpgradeList[0].value, 1.25);
  EXPECT_EQ(table.generatedUpgradeList[0].towerTemplate, second);
}

TEST_F(GeneratedUpgradeTemplateTest, ParsingAgainReplacesTheRows) {
  Parse("A,1,2,0,Damage,a\nB,1,2,0,Damage,b\n");
  Parse("C,1,2,0,Damage,c");
  ASSERT_EQ(table.generatedUpgradeList.size(), 1u);
  EXPECT_EQ(table.generatedUpgradeList[0].identifier, "c");
  // Empty text must clear the list too. The case loops above rely on this replacement, since they
  // parse many times with one table.
  Parse("");
  EXPECT_TRUE(table.generatedUpgradeList.empty());
}

}  // namespace
}  // namespace bastivor
