/*
 * Runs the LifetimeStats part of a save through SaveDocument::Write and Read, and checks both the
 * profile that results and the findings that Read reports. A finding carries a key, an action and
 * a detail: Keep leaves the load clean, Fix marks a value that was changed or left out, and Ignore
 * marks a key the format lacks. Broken documents are made by splicing a LifetimeStats object into
 * a stored fixture that has none, so the rest of the profile stays valid. The last test asks
 * FindNonFinite to name values that JSON cannot hold.
 */
#include "game/persistence/lifetime_stats_save.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "game/persistence/save_document.h"

namespace bastivor {
namespace {

using Best = LifetimeStats::WorldBest;

// Reads a fixture whole, line ends included. A file that cannot be opened gives an empty string
// rather than an error here, so a wrong name shows up later as an unreadable document.
std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(BASTIVOR_TEST_FIXTURES) + "/saves/" + name);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Gives the first finding with exactly this key, or nullptr. The pointer leads into r.findings, so
// it is good only while r lives and is not assigned again.
const SaveFinding* FindingFor(const SaveDocument::ReadResult& r, const std::string& key) {
  for (const SaveFinding& f : r.findings) {
    if (f.key == key) return &f;
  }
  return nullptr;
}

// Turns the bests into plain pairs, in stored order, so that one comparison covers worlds, stages
// and their order.
std::vector<std::pair<std::int64_t, std::int64_t>> Bests(const LifetimeStats& s) {
  std::vector<std::pair<std::int64_t, std::int64_t>> out;
  for (const Best& b : s.bestStages) out.emplace_back(b.world, b.stage);
  return out;
}

// The stage limit is far above every stage used in these tests (999 at most), so a stage is cut by
// the profile's own maximumLevel and not by this limit.
SaveLimits Limits() {
  SaveLimits limits;
  limits.maximumStage = 100000;
  return limits;
}

TEST(LifetimeStatsSaveTest, TheStatisticsRoundTripAsTheLastKeyOfTheDocument) {
  PlayerProfile p;
  p.lastLoginTime = "2026-12-22T12:00:00Z";
  // These two bound the bests set below: world 3 and stage 500 sit exactly on currentWorld and
  // maximumLevel, the highest values that Read keeps without a fix.
  p.currentWorld = 3;
  p.maximumLevel = 500;
  LifetimeStats& s = p.lifetimeStats;
  s.secondsPlayed = 273845.125;
  s.enemiesKilled = LifetimeStats::kMostCount;
  s.enemiesEscaped = 7;
  s.towersPlaced = 64;
  s.levelsBought = 12877;
  // This is the gold cap itself, since a value of 1e301 is reported as above it. The 0.1 below has
  // no exact binary form, so it shows whether the digits written are enough to get the same double
  // back.
  s.goldEarnedPastWorlds = 1e300;
  s.offlineGold = 0.1;
  s.freePrestiges = 2;
  s.keepWorldPrestiges = 5;
  s.bestGoldRate = 91234.567;
  s.bestStages = {{1, 212}, {3, 500}};
  const std::string text = SaveDocument::Write(p);
  // The ordered variant keeps keys as they stand in the text. Plain nlohmann::json sorts them, and
  // the check for the last key would then say nothing about the file.
  const auto doc = nlohmann::ordered_json::parse(text);
  EXPECT_EQ(std::prev(doc.end()).key(), "LifetimeStats");
  EXPECT_EQ(doc["DataVersion"], 2);

  PlayerProfile back;
  const auto r = SaveDocument::Read(text, back, Limits());
  // Findings as such are allowed in a good load; only an action other than Keep means that a value
  // was not taken as written.
  for (const SaveFinding& f : r.findings) EXPECT_EQ(f.action, SaveFinding::Action::Keep) << f.key << ": " << f.detail;
  const LifetimeStats& b = back.lifetimeStats;
  EXPECT_EQ(b.secondsPlayed, 273845.125);
  EXPECT_EQ(b.enemiesKilled, LifetimeStats::kMostCount);
  EXPECT_EQ(b.enemiesEscaped, 7);
  EXPECT_EQ(b.towersPlaced, 64);
  EXPECT_EQ(b.levelsBought, 12877);
  EXPECT_EQ(b.goldEarnedPastWorlds, 1e300);
  EXPECT_EQ(b.offlineGold, 0.1);
  EXPECT_EQ(b.freePrestiges, 2);
  EXPECT_EQ(b.keepWorldPrestiges, 5);
  EXPECT_EQ(b.bestGoldRate, 91234.567);
  EXPECT_EQ(Bests(b), (std::vector<std::pair<std::int64_t, std::int64_t>>{{1, 212}, {3, 500}}));
  // Writing the loaded profile again must give the same text, which also covers the fields not
  // compared one by one above.
  EXPECT_EQ(SaveDocument::Write(back), text);
}

TEST(LifetimeStatsSaveTest, ASaveFromBeforeTheStatisticsLoadsWithEveryOneAtZero) {
  PlayerProfile p;
  p.lifetimeStats.enemiesKilled = 99;  // what a load of an older save must not keep from before
  p.lifetimeStats.bestStages = {{1, 4}};
  PlayerProfile fresh;
  const auto r = SaveDocument::Read(Fixture("current_v2.json"), fresh, Limits());
  ASSERT_TRUE(r.readable);
  EXPECT_FALSE(r.HasFixes()) << "an older save is not a damaged one";
  // The absent key is still reported, but as Keep, which is why HasFixes stays false.
  const SaveFinding* f = FindingFor(r, "LifetimeStats");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->action, SaveFinding::Action::Keep);
  EXPECT_NE(f->detail.find("every statistic starts at 0"), std::string::npos) << f->detail;
  EXPECT_EQ(fresh.lifetimeStats.enemiesKilled, 0);
  EXPECT_EQ(fresh.lifetimeStats.secondsPlayed, 0);
  EXPECT_TRUE(fresh.lifetimeStats.bestStages.empty());
  EXPECT_EQ(fresh.currentLevel, 37) << "everything before the statistics reads as it always did";
}

TEST(LifetimeStatsSaveTest, TheStoredStatisticsFixtureLoadsWhole) {
  PlayerProfile p;
  const auto r = SaveDocument::Read(Fixture("with_statistics.json"), p, Limits());
  for (const SaveFinding& f : r.findings) EXPECT_EQ(f.action, SaveFinding::Action::Keep) << f.key << ": " << f.detail;
  EXPECT_EQ(p.lifetimeStats.enemiesKilled, 48213);
  EXPECT_EQ(p.lifetimeStats.keepWorldPrestiges, 2);
  EXPECT_EQ(p.lifetimeStats.goldEarnedPastWorlds, 3.25e11);
  EXPECT_EQ(Bests(p.lifetimeStats), (std::vector<std::pair<std::int64_t, std::int64_t>>{{1, 38}, {2, 41}}));
}

TEST(LifetimeStatsSaveTest, ValuesOutOfRangeAreClampedOrRefusedOneByOne) {
  // One bad value per document, so the finding looked up can only come from that value. The detail
  // is matched as a part of the message.
  struct Case {
    std::string stats;  // the inside of the LifetimeStats object
    std::string key;
    SaveFinding::Action action;
    std::string detail;
  };
  // The integer 9000000000000000001 still fits a signed 64-bit value, so it is the count limit
  // that stops it and not the parser. For [[2, 5], [1, 9]] the first entry is good, so the next
  // world would have to be at least 3; with currentWorld 2 that range is empty, and the message
  // reads "3 to currentWorld 2". Stage 999 is lowered to 41 and its entry kept, while a world out
  // of range loses its entry.
  const std::vector<Case> cases = {
      {R"("enemiesKilled": -1)", "LifetimeStats.enemiesKilled", SaveFinding::Action::Fix, "out of range"},
      {R"("enemiesKilled": 9000000000000000001)", "LifetimeStats.enemiesKilled", SaveFinding::Action::Fix,
       "above the most a count holds"},
      {R"("towersPlaced": "12")", "LifetimeStats.towersPlaced", SaveFinding::Action::Fix, "expected an integer"},
      {R"("levelsBought": 2.5)", "LifetimeStats.levelsBought", SaveFinding::Action::Fix, "expected an integer"},
      {R"("secondsPlayed": 1e13)", "LifetimeStats.secondsPlayed", SaveFinding::Action::Fix,
       "above the most time kept (1000000000000); 1000000000000 used"},
      {R"("secondsPlayed": -3)", "LifetimeStats.secondsPlayed", SaveFinding::Action::Fix, "out of range"},
      {R"("offlineGold": 1e301)", "LifetimeStats.offlineGold", SaveFinding::Action::Fix, "above the gold cap"},
      {R"("bestGoldRate": null)", "LifetimeStats.bestGoldRate", SaveFinding::Action::Fix, "found null"},
      {R"("bestStages": [[0, 5]])", "LifetimeStats.bestStages[0]", SaveFinding::Action::Fix, "entry dropped"},
      {R"("bestStages": [[2, 5], [1, 9]])", "LifetimeStats.bestStages[1]", SaveFinding::Action::Fix,
       "world 1 is out of range (3 to currentWorld 2, rising)"},
      {R"("bestStages": [[3, 5]])", "LifetimeStats.bestStages[0]", SaveFinding::Action::Fix, "currentWorld 2"},
      {R"("bestStages": [[1, 0]])", "LifetimeStats.bestStages[0]", SaveFinding::Action::Fix, "below 1"},
      {R"("bestStages": [[1, 999]])", "LifetimeStats.bestStages[0]", SaveFinding::Action::Fix,
       "above maximumLevel (41); 41 used"},
      {R"("bestStages": [[1, "5"]])", "LifetimeStats.bestStages[0]", SaveFinding::Action::Fix,
       "expected a [world, stage] pair"},
      {R"("bestStages": {"1": 5})", "LifetimeStats.bestStages", SaveFinding::Action::Fix, "expected an array"},
      {R"("prestiges": 4)", "LifetimeStats.prestiges", SaveFinding::Action::Ignore, "not a key of the save format"},
  };
  // The fixture's world 2 with 41 the highest stage reached.
  const std::string base = Fixture("current_v2.json");
  // Cutting at the last brace leaves the document open after its last member. The text added in
  // the tests starts with a comma and ends with "}}", closing the statistics and then the
  // document.
  const std::string open = base.substr(0, base.rfind('}'));
  for (const Case& c : cases) {
    PlayerProfile p;
    const auto r = SaveDocument::Read(open + R"(, "LifetimeStats": {)" + c.stats + "}}", p, Limits());
    ASSERT_TRUE(r.readable) << c.stats;
    const SaveFinding* f = FindingFor(r, c.key);
    // A fatal check, since the lines after it read through the pointer.
    ASSERT_NE(f, nullptr) << c.stats;
    EXPECT_EQ(f->action, c.action) << c.stats << ": " << f->detail;
    EXPECT_NE(f->detail.find(c.detail), std::string::npos) << c.stats << " gave " << f->detail;
  }

  // Several bad values in one document are each fixed without spoiling the others. Of the bests,
  // [1, 999] becomes stage 41, [1, 3] is dropped because worlds must rise and world 1 is already
  // there, and [2, 7] still follows world 1 and stays.
  PlayerProfile p;
  SaveDocument::Read(open + R"(, "LifetimeStats": {"enemiesKilled": 9000000000000000001, "secondsPlayed": 1e13,
      "towersPlaced": -4, "bestStages": [[1, 999], [1, 3], [2, 7]]}})",
                     p, Limits());
  EXPECT_EQ(p.lifetimeStats.enemiesKilled, LifetimeStats::kMostCount);
  EXPECT_EQ(p.lifetimeStats.secondsPlayed, 1e12);
  EXPECT_EQ(p.lifetimeStats.towersPlaced, 0);
  EXPECT_EQ(Bests(p.lifetimeStats), (std::vector<std::pair<std::int64_t, std::int64_t>>{{1, 41}, {2, 7}}));
}

TEST(LifetimeStatsSaveTest, NotAnObjectOrTooManyWorldsIsFixedAndLoadsOn) {
  const std::string base = Fixture("current_v2.json");
  const std::string open = base.substr(0, base.rfind('}'));
  PlayerProfile p;
  auto r = SaveDocument::Read(open + R"(, "LifetimeStats": [1, 2]})", p, Limits());
  const SaveFinding* f = FindingFor(r, "LifetimeStats");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->action, SaveFinding::Action::Fix);
  EXPECT_NE(f->detail.find("expected an object, found array"), std::string::npos) << f->detail;
  // The bad statistics cost nothing else: the level from the same document is loaded.
  EXPECT_EQ(p.currentLevel, 37);

  std::string many = "[";
  // Builds [[1,1],[2,1],...,[105,1]], five worlds more than are kept.
  for (int w = 1; w <= 105; ++w) many += (w > 1 ? "," : "") + std::string("[") + std::to_string(w) + ",1]";
  many += "]";
  PlayerProfile q;
  q.currentWorld = 1;
  // The document's own currentWorld of 200 is the bound, not the 1 set in q before the load. All
  // 105 worlds are therefore in range and only the limit of 100 applies, which drops worlds 1 to 5
  // and leaves 6 in front.
  r = SaveDocument::Read(R"({"currentWorld": 200, "maximumLevel": 50, "LifetimeStats": {"bestStages": )" + many + "}}",
                         q, Limits());
  // Looked up afresh, because assigning r ended the life of the findings the old pointer led into.
  f = FindingFor(r, "LifetimeStats.bestStages");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->action, SaveFinding::Action::Fix);
  EXPECT_EQ(f->detail, "105 worlds, more than the 100 kept; the earliest dropped");
  ASSERT_EQ(q.lifetimeStats.bestStages.size(), LifetimeStats::kMostWorldsKept);
  EXPECT_EQ(q.lifetimeStats.bestStages.front().world, 6);
  EXPECT_EQ(q.lifetimeStats.bestStages.back().world, 105);
}

TEST(LifetimeStatsSaveTest, ANonFiniteStatisticIsNamedAndNeverWritten) {
  PlayerProfile p;
  p.lifetimeStats.offlineGold = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(SaveDocument::FindNonFinite(p), "LifetimeStats.offlineGold is nan");
  // Put back to a finite value first, so that the infinity set next is the only thing left to
  // name.
  p.lifetimeStats.offlineGold = 0;
  p.lifetimeStats.secondsPlayed = std::numeric_limits<double>::infinity();
  EXPECT_EQ(SaveDocument::FindNonFinite(p), "LifetimeStats.secondsPlayed is inf");
}

}  // namespace
}  // namespace bastivor
