#include "game/persistence/save_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bastivor {
namespace {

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
    const std::string before = SaveDocument::Write(p);
    const auto r = SaveDocument::Read(text, p);
    EXPECT_FALSE(r.readable) << text;
    EXPECT_NE(r.error.find(error), std::string::npos) << text << " gave " << r.error;
    EXPECT_EQ(SaveDocument::Write(p), before) << text;
  }
}

TEST(SaveDocumentTest, ValuesPastTheirLimitsAreFixedOneByOne) {
  struct Case {
    std::string json;
    std::string key;
    SaveFinding::Action action;
    std::string detail;
  };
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
      {R"({"currentLevel": 12})", "currentLevel", SaveFinding::Action::Keep, "12"},
      {R"({"Prestige": {"amount": -2147483648, "totalGained": 0}})", "Prestige.amount", SaveFinding::Action::Fix,
       "-2147483648 is below 0; default 0 kept"},
      {R"({"Gold": {"amount": 5, "totalGained": -1e-9}})", "Gold.totalGained", SaveFinding::Action::Fix, "below 0"},
      {R"({"currentLevel": 12})", "maximumLevel", SaveFinding::Action::Fix, "raised to currentLevel 12"},
      {R"({"currentLevel": 2147483647, "maximumLevel": 5})", "currentLevel", SaveFinding::Action::Fix,
       "stage 2147483647 is past maximumLevel 5; stage 5 used"},
      {R"({"currentLevel": 5, "maximumLevel": 5})", "currentLevel", SaveFinding::Action::Keep, "5"},
  };
  for (const Case& c : cases) {
    const auto r = SaveDocument::Inspect(c.json);
    ASSERT_TRUE(r.readable) << c.json;
    const SaveFinding* f = FindingFor(r, c.key);
    ASSERT_NE(f, nullptr) << c.key << " in " << c.json;
    EXPECT_EQ(f->action, c.action) << c.json;
    EXPECT_NE(f->detail.find(c.detail), std::string::npos) << c.json << " gave " << f->detail;
  }

  PlayerProfile p;
  SaveDocument::Read(R"({"Gold": {"amount": 1e301, "totalGained": 5}, "lastLoginTime": "soon"})", p);
  EXPECT_EQ(p.Gold.Amount(), 1e300) << "clipped, as adding that much gold would be";
  EXPECT_EQ(p.Gold.TotalGained(), 5);
  EXPECT_EQ(p.lastLoginTime, "soon") << "kept, so nothing is lost; the elapsed-time queries count 0";
}

TEST(SaveDocumentTest, ACleanDocumentHasNoFixes) {
  PlayerProfile p;
  p.SetLoginTime();
  p.TowerProfiles = {{1, "a", 2}};
  EXPECT_FALSE(SaveDocument::Inspect(SaveDocument::Write(p)).HasFixes());
}

}  // namespace
}  // namespace bastivor
