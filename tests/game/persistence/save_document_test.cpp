/*
 * Tests reading a save's JSON text into a PlayerProfile and writing it back. Read fills a profile,
 * while Inspect needs only the text; both report whether it was readable and list findings by key,
 * each marked as kept, fixed or ignored. The tests look findings up with FindingFor and compare
 * the profile's values. Bounds come from the game's content through SaveLimits, with defaults when
 * a call passes none. The closing tests check the text that Write produces.
 */
#include "game/persistence/save_document.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/game_config_template.h"

namespace bastivor {
namespace {

// Returns the first finding under the key, or null when there is none. The pointer leads into
// r.findings, so it is good only while r lives.
const SaveFinding* FindingFor(const SaveDocument::ReadResult& r, const std::string& key) {
  for (const SaveFinding& f : r.findings) {
    if (f.key == key) return &f;
  }
  return nullptr;
}

TEST(SaveDocumentTest, TextThatHoldsNoProfileIsUnreadableAndLeavesTheProfileAlone) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "the file is empty"},
      {"{\"currentLevel\": 5", "not JSON"},
      {"{\"Gold\": {\"amount\": 1e400}}", "number overflow"},  // JSON allows it, a double does not
      {"{} trailing", "not JSON"},
      {"\"gamesave\"", "not a JSON object but string"},
      {"null", "not a JSON object but null"},
  };
  for (const auto& [text, error] : cases) {
    PlayerProfile p;
    // The written text stands in for a copy of the profile: the same text before and after shows
    // that the failed Read changed nothing a save holds.
    const std::string before = SaveDocument::Write(p);
    const auto r = SaveDocument::Read(text, p);
    EXPECT_FALSE(r.readable) << text;
    EXPECT_NE(r.error.find(error), std::string::npos) << text << " gave " << r.error;
    EXPECT_EQ(SaveDocument::Write(p), before) << text;
  }
}

// The large integers lie past the edge of a type: 18446744073709551615 is the highest unsigned
// 64-bit value, and 2147483648 is one more than a signed 32-bit integer holds. A plain narrowing
// cast would turn them into other numbers without a word.
TEST(SaveDocumentTest, ValuesPastTheirLimitsAreFixedOneByOne) {
  struct Case {
    std::string json;
    std::string key;
    SaveFinding::Action action;
    std::string detail;
  };
  // Limits apply in steps. With currentLevel 2147483647 and maximumLevel 5, the stage is first cut
  // to 15000 and then to 5, which is why the detail speaks of 15000. With currentLevel 12 alone,
  // the missing maximumLevel is raised to 12 and the stage is not lowered.
  const std::vector<Case> cases = {
      {R"({"Gold": {"amount": 1e301, "totalGained": 5}})", "Gold.amount", SaveFinding::Action::Fix,
       "above the account's cap"},
      {R"({"Prestige": {"amount": 1e251, "totalGained": 0}})", "Prestige.amount", SaveFinding::Action::Fix,
       "1e+250 used"},
      {R"({"currentLevel": 18446744073709551615})", "currentLevel", SaveFinding::Action::Fix, "out of range"},
      {R"({"maximumLevel": -5})", "maximumLevel", SaveFinding::Action::Fix, "out of range"},
      {R"({"DataVersion": 2147483648})", "DataVersion", SaveFinding::Action::Fix, "out of range"},
      {R"({"lastLoginTime": "soon"})", "lastLoginTime", SaveFinding::Action::Fix, "kept as text"},
      {R"({"TowerProfiles": [{"buildNodeIndex": 1, "level": 2}]})", "TowerProfiles[0]", SaveFinding::Action::Fix,
       "towerTemplateUniqueID missing; tower dropped"},
      {R"({"TowerProfiles": [{"buildNodeIndex": -1, "towerTemplateUniqueID": "a", "level": 2}]})", "TowerProfiles[0]",
       SaveFinding::Action::Fix, "buildNodeIndex -1 is out of range"},
      {R"({"TowerProfiles": [{"buildNodeIndex": 1, "towerTemplateUniqueID": "a", "level": 2, "hp": 3}]})",
       "TowerProfiles[0].hp", SaveFinding::Action::Ignore, "not a key of a tower"},
      {R"({"Gold": {"amount": 1, "totalGained": 1, "icon": "coin"}})", "Gold.icon", SaveFinding::Action::Ignore, ""},
      {R"({"currentLevel": 12, "maximumLevel": 40})", "currentLevel", SaveFinding::Action::Keep, "12"},
      {R"({"Prestige": {"amount": -2147483648, "totalGained": 0}})", "Prestige.amount", SaveFinding::Action::Fix,
       "-2147483648 is out of range (0 to 1e+250); default 0 kept"},
      {R"({"Gold": {"amount": 5, "totalGained": -1e-9}})", "Gold.totalGained", SaveFinding::Action::Fix,
       "out of range (0 to 1e+300)"},
      {R"({"currentLevel": 12})", "maximumLevel", SaveFinding::Action::Fix, "raised to currentLevel 12"},
      {R"({"currentLevel": 2147483647, "maximumLevel": 5})", "currentLevel", SaveFinding::Action::Fix,
       "15000 is above maximumLevel (5); 5 used"},
      {R"({"currentLevel": 5, "maximumLevel": 5})", "currentLevel", SaveFinding::Action::Keep, "5"},
  };
  for (const Case& c : cases) {
    const auto r = SaveDocument::Inspect(c.json);
    ASSERT_TRUE(r.readable) << c.json;
    const SaveFinding* f = FindingFor(r, c.key);
    ASSERT_NE(f, nullptr) << c.key << " in " << c.json;
    EXPECT_EQ(f->action, c.action) << c.json;
    // Matches part of the detail. The empty text given for Gold.icon is found in any string, so
    // that case checks the action alone.
    EXPECT_NE(f->detail.find(c.detail), std::string::npos) << c.json << " gave " << f->detail;
  }

  PlayerProfile p;
  SaveDocument::Read(R"({"Gold": {"amount": 1e301, "totalGained": 5}, "lastLoginTime": "soon"})", p);
  EXPECT_EQ(p.Gold.Amount(), 1e300) << "clipped, as adding that much gold would be";
  EXPECT_EQ(p.Gold.TotalGained(), 5);
  EXPECT_EQ(p.lastLoginTime, "soon") << "kept, so nothing is lost; the elapsed-time queries count 0";
}

// A missing file gives an empty string and no error here; Read then calls it unreadable, which the
// callers' assertion on readable catches.
std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(BASTIVOR_TEST_FIXTURES) + "/saves/" + name);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Content as the game ships it, in the parts that bound a save: the last stage, three maps, and an
// archer whose last level is 5000.
SaveLimits ShippedLimits() {
  GameConfigTemplate config;
  config.maximumStage = 15000;
  // Three maps make 0 to 2 the valid range of currentMap.
  for (int i = 0; i < 3; ++i) config.mapTemplates.push_back(std::make_shared<MapTemplate>());
  auto archer = std::make_shared<TowerTemplate>();
  archer->UniqueID = "archer";
  archer->maximumLevel = 5000;
  config.towerTemplates.push_back(archer);
  return SaveLimits::For(&config);
}

// Each number the game relies on has a range: below it, or far past what any play reaches, the
// default is kept; a value only too high (a stage past the highest reached) is clamped, keeping what
// progress the game allows. Every such key is a fix that names the limit.
TEST(SaveDocumentTest, NumbersOutOfTheirRangesKeepTheDefaultOrAreClamped) {
  struct Case {
    const char* key;
    const char* detail;
  };
  // maximumLevel is settled before the keys measured against it: 9223372036854775807 becomes
  // 15000, and bestGPSstage 20000 is then held to that 15000. A default is a new profile's value,
  // so the gold falls back to 100 and not to 0.
  const Case cases[] = {
      {"Gold.amount", "-1e+300 is out of range (0 to 1e+300); default 100 kept"},
      {"Gold.totalGained", "2e+300 is above the account's cap; 1e+300 used"},
      {"Premium.totalGained", "-1.0 is out of range (0 to 1e+300); default 0 kept"},
      {"Prestige.amount", "-4.0 is out of range (0 to 1e+250); default 0 kept"},
      {"maximumLevel", "9223372036854775807 is above maximumStage (15000); 15000 used"},
      {"currentWorld", "9223372036854775807 is out of range (1 to 1000000000); default 1 kept"},
      {"bestGPS", "-5.0 is out of range (0 to 1e+300); default 0 kept"},
      {"bestGPSstage", "20000 is above maximumLevel (15000); 15000 used"},
      {"currentMap", "2147483647 is out of range (0 to 2); default 0 kept"},
      {"maxRewardedLevel", "9223372036854775807 is above maximumLevel (15000); 15000 used"},
      {"boostTimeRemaining", "1e+30 is above the most boost time (43200); 43200 used"},
      {"TowerProfiles[0].level", "2147483647 is above the tower's maximumLevel (5000); 5000 used"},
  };
  PlayerProfile p;
  const auto r = SaveDocument::Read(Fixture("out_of_range.json"), p, ShippedLimits());
  ASSERT_TRUE(r.readable);
  for (const Case& c : cases) {
    const SaveFinding* f = FindingFor(r, c.key);
    ASSERT_NE(f, nullptr) << c.key;
    EXPECT_EQ(f->action, SaveFinding::Action::Fix) << c.key;
    EXPECT_NE(f->detail.find(c.detail), std::string::npos) << c.key << " gave " << f->detail;
  }
  EXPECT_EQ(p.Gold.Amount(), 100);
  EXPECT_EQ(p.Gold.TotalGained(), 1e300);
  EXPECT_EQ(p.Prestige.Amount(), 0) << "a negative prestige would zero the towers' damage";
  EXPECT_EQ(p.Prestige.TotalGained(), 3);
  EXPECT_EQ(p.maximumLevel, 15000);
  EXPECT_EQ(p.currentLevel, 120) << "within the highest stage reached once that is clamped";
  EXPECT_EQ(p.currentWorld, 1);
  EXPECT_EQ(p.bestGPS, 0);
  EXPECT_EQ(p.bestGPSstage, 15000);
  EXPECT_EQ(p.currentMap, 0);
  EXPECT_EQ(p.maxRewardedLevel, 15000);
  // A float holds 43200 exactly, so a plain equality is enough.
  EXPECT_EQ(p.boostTimeRemaining, 43200.f);
  ASSERT_EQ(p.TowerProfiles.size(), 2u);
  EXPECT_EQ(p.TowerProfiles[0].level, 5000);
  EXPECT_EQ(p.TowerProfiles[1].level, 7) << "a type the content does not hold is the roster's to skip";
}

TEST(SaveDocumentTest, ProgressPastTheHighestStageReachedIsClampedToIt) {
  PlayerProfile p;
  const auto r = SaveDocument::Read(Fixture("past_reached_stage.json"), p, ShippedLimits());
  ASSERT_TRUE(r.readable);
  // These details are compared whole, unlike the partial matches above, so each must report this
  // one clamp and nothing more.
  const std::pair<const char*, const char*> fixes[] = {
      {"currentLevel", "120 is above maximumLevel (80); 80 used"},
      {"bestGPSstage", "95 is above maximumLevel (80); 80 used"},
      {"maxRewardedLevel", "90 is above maximumLevel (80); 80 used"},
      {"boostTimeRemaining", "50000 is above the most boost time (43200); 43200 used"},
  };
  for (const auto& [key, detail] : fixes) {
    const SaveFinding* f = FindingFor(r, key);
    ASSERT_NE(f, nullptr) << key;
    EXPECT_EQ(f->action, SaveFinding::Action::Fix) << key;
    EXPECT_EQ(f->detail, detail) << key;
  }
  EXPECT_EQ(p.currentLevel, 80);
  EXPECT_EQ(p.maximumLevel, 80);
  EXPECT_EQ(p.bestGPSstage, 80);
  EXPECT_EQ(p.maxRewardedLevel, 80);
  EXPECT_EQ(p.currentMap, 2) << "the last of three maps";
  // A value exactly at its limit is kept and not fixed.
  EXPECT_EQ(FindingFor(r, "currentMap")->action, SaveFinding::Action::Keep);

  // The bounds come from the content: a save of a longer game keeps its stages under that game's content.
  GameConfigTemplate longer;
  longer.maximumStage = 100;
  PlayerProfile q;
  SaveDocument::Read(R"({"currentLevel": 100, "maximumLevel": 100})", q, SaveLimits::For(&longer));
  EXPECT_EQ(q.currentLevel, 100);
  longer.maximumStage = 60;
  // The same text now meets a bound of 60: maximumLevel drops from 100 to 60, and currentLevel
  // 100, above the new maximum, follows it. q still held 100 from the read before, so both fields
  // were written again.
  SaveDocument::Read(R"({"currentLevel": 100, "maximumLevel": 100})", q, SaveLimits::For(&longer));
  EXPECT_EQ(q.maximumLevel, 60);
  EXPECT_EQ(q.currentLevel, 60);
}

// The text is nlohmann's indented form of its own values, as saves have always been written: a save
// read and written again by any tool that keeps key order stays the same bytes.
TEST(SaveDocumentTest, TheTextIsTheIndentedFormOfItsValues) {
  PlayerProfile p;
  p.SetLoginTime();
  p.creationTime = "2026-01-01T00:00:00Z";
  // Has 17 significant digits; printing fewer could change the gold on the next load.
  p.Gold.amount = 1.0331736013190013e+23;
  p.Premium.amount = 10;
  p.bestGPS = 0.1;
  // Widened to a double, 0.1f is about 0.10000000149, yet the text has to say 0.1.
  p.boostTimeRemaining = 0.1f;
  // Quotes and the backslash need escaping, c3 a9 is a whole character and stays as it is, and e2
  // 82 starts a three-byte character that lacks its last byte.
  p.CompletedUpgradeIDs = {"gen_early_gold_1", "war \"banner\" \\ I", "caf\xc3\xa9", "cut \xe2\x82"};
  p.TowerProfiles = {{1, "archer", 2}, {7, "mortar", 1500}};
  p.tutorialSteps = {};
  p.lifetimeStats.enemiesKilled = 484337;
  p.lifetimeStats.goldEarnedPastWorlds = 1.596724495646346e+27;
  p.lifetimeStats.bestStages = {{328, 159}, {329, 156}};
  const std::string text = SaveDocument::Write(p);
  // ordered_json keeps the keys in the order of the text, where the plain json type would sort
  // them. parse throws on invalid UTF-8, so Write must already have replaced the cut character.
  const auto parsed = nlohmann::ordered_json::parse(text);
  EXPECT_EQ(text, parsed.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
  // The comparison above would also pass with the long form of 0.1f, which prints back unchanged,
  // so the short form gets its own check.
  EXPECT_NE(text.find("\"boostTimeRemaining\": 0.1,"), std::string::npos);
  EXPECT_NE(text.find("\"caf\xc3\xa9\""), std::string::npos);
  EXPECT_NE(text.find("\"cut \xef\xbf\xbd\""), std::string::npos);  // the cut character as U+FFFD
  // An empty list is written as a list, not as null or a missing key.
  EXPECT_NE(text.find("\"tutorialSteps\": [],"), std::string::npos);
}

TEST(SaveDocumentTest, ACleanDocumentHasNoFixes) {
  PlayerProfile p;
  p.SetLoginTime();
  p.TowerProfiles = {{1, "a", 2}};
  // What Write produces has to pass the reader's own limits. Valid values bring findings too,
  // marked Keep, so the test asks for fixes and not for an empty list.
  EXPECT_FALSE(SaveDocument::Inspect(SaveDocument::Write(p)).HasFixes());
}

}  // namespace
}  // namespace bastivor
