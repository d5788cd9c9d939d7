// The simulator run in-process on the game's own content: the same seed gives the same run, a given
// data folder receives the save, the log and the analytics, and a save it writes restores the game.
#include "app/sim/simulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <sstream>

#include "app/content/content_loader.h"
#include "app/session/game_session.h"
#include "engine/core/log.h"
#include "engine/core/storage.h"
#include "engine/core/time.h"
#include "engine/core/timers.h"
#include "engine/core/utc_time.h"
#include "engine/core/wall_clock.h"
#include "game/battle/build_manager.h"
#include "game/battle/spawn_manager.h"
#include "game/core/game_main.h"
#include "game/economy/calc_utils.h"
#include "game/persistence/player_profile.h"
#include "game/progression/upgrade_controller.h"
#include "support/temp_folder.h"

namespace bastivor::app {
namespace {

namespace fs = std::filesystem;

// Reads in binary so line ends arrive as written. A file that cannot be opened gives an empty
// string, not an error, so a missing save shows up as a JSON parse failure and a missing log as a
// text that is not found.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Each test builds its options with Options, changes what it is about and runs them with MustRun;
// the tests of refused options call Simulation directly instead, because there a failure is the
// result wanted. The runs happen inside the test process, so static state such as the data folder
// outlives a run, and some tests read or reset it.
class SimulationTest : public ::testing::Test {
 protected:
  // Leaves dataDir unset, which makes the run work in a scratch folder of its own. A test that
  // wants to read the save or the log afterwards has to set dataDir itself.
  SimOptions Options(double seconds, std::int32_t seed) const {
    SimOptions options;
    options.contentDir = BASTIVOR_SOURCE_DATA_DIR;
    options.seconds = seconds;
    options.seed = seed;
    return options;
  }
  // Uses EXPECT because GoogleTest's ASSERT macros need a function returning void. After a failed
  // run the test goes on with a default summary, and the reported error tells why the later checks
  // fail too.
  SimSummary MustRun(const SimOptions& options) {
    std::string error;
    auto summary = Simulation::Run(options, error);
    EXPECT_TRUE(summary) << error;
    return summary ? *summary : SimSummary{};
  }
  // Everything but the wall time, which is the one figure allowed to differ between runs.
  static std::string Figures(SimSummary summary) {
    // The summary came in by value, so clearing the wall time here leaves the caller's copy as it
    // was.
    summary.wallSeconds = 0;
    return summary.ToJson();
  }

  // GoogleTest makes a new fixture object for each test, so two runs share a save only when one
  // test hands both the same dataDir.
  testing_support::TempFolder tmp_;
};

TEST_F(SimulationTest, TheSameSeedRepeatsTheRunAndAnotherSeedChangesIt) {
  const SimSummary first = MustRun(Options(300, 7));
  const SimSummary again = MustRun(Options(300, 7));
  const SimSummary other = MustRun(Options(300, 8));
  // Comparing the JSON text covers every figure that ToJson writes, so a figure added there later
  // must repeat with the seed as well.
  EXPECT_EQ(Figures(first), Figures(again));
  EXPECT_NE(Figures(first), Figures(other));
  EXPECT_GT(first.kills, 0);
  EXPECT_GT(first.stagesWon, 0);
  // Options leaves dt at its default, and 300 s at 60 frames a second makes 18000 frames.
  EXPECT_EQ(first.frames, 300 * 60);
  // The tolerance of 0.01 s is smaller than one frame (1/60 s, about 0.0167), so a single frame
  // too many or too few would still fail.
  EXPECT_NEAR(first.gameSeconds, 300, 0.01);
}

TEST_F(SimulationTest, TheSummaryCarriesEveryKey) {
  const auto doc = nlohmann::json::parse(MustRun(Options(30, 1)).ToJson());
  // Checks only that the keys are there; a new key passes unnoticed until it is added to this
  // list.
  for (const char* key : {"game_seconds",
                          "frames",
                          "wall_seconds",
                          "stage",
                          "highest_stage",
                          "gold",
                          "gold_earned",
                          "kills",
                          "escapes",
                          "stages_won",
                          "stages_failed",
                          "best_gps",
                          "prestiges",
                          "prestige_points",
                          "world",
                          "research_bought",
                          "boost_left",
                          "gold_bonuses",
                          "first_prestige_seconds",
                          "longest_stall_seconds"}) {
    EXPECT_TRUE(doc.contains(key)) << key;
  }
}

// The profile's statistics, counted where each thing happens, agree with what the run heard from the
// battle's events and the player's own tallies, and a second run on the same save adds to them.
TEST_F(SimulationTest, TheLifetimeStatisticsAgreeWithTheRunAndCarryOnOverASavedGame) {
  SimOptions options = Options(900, 2);
  options.dataDir = tmp_.path() / "data";
  // An absence is its length first, then the moment it begins: 3600 s away, starting 400 s into
  // the run.
  options.away = {{3600, 400}};
  const SimSummary first = MustRun(options);
  const LifetimeStats& a = first.lifetime;
  // Without a kill the comparisons below could hold as zero against zero and prove nothing.
  ASSERT_GT(first.kills, 0);
  EXPECT_EQ(a.enemiesKilled, first.kills);
  EXPECT_EQ(a.enemiesEscaped, first.escapes);
  EXPECT_EQ(a.levelsBought, first.levelsBought);
  EXPECT_EQ(a.towersPlaced, first.towers) << "the player never sells";
  EXPECT_EQ(a.freePrestiges + a.keepWorldPrestiges, first.prestiges);
  // The absence is not counted as play: 900 s are expected here, not 900 + 3600 = 4500.
  EXPECT_NEAR(a.secondsPlayed, 900, 0.01);
  EXPECT_GT(a.offlineGold, 0) << "the hour away was paid";
  EXPECT_EQ(a.bestGoldRate, first.bestGps);
  // Has to stop the test, since back() on an empty vector is undefined.
  ASSERT_FALSE(a.bestStages.empty());
  EXPECT_EQ(a.bestStages.back().stage, first.highestStage);
  EXPECT_EQ(first.lifetimeGoldEarned, first.goldEarned);
  // No start was given and the folder held no save, so the run began on the simulator's usual day.
  EXPECT_EQ(first.firstPlay, "2026-01-01T00:00:00Z");
  const auto doc = nlohmann::json::parse(first.ToJson());
  for (const char* key :
       {"seconds_played", "enemies_killed", "enemies_escaped", "towers_placed", "levels_bought", "gold_earned",
        "offline_gold", "free_prestiges", "keep_world_prestiges", "best_gold_rate", "best_stages", "first_play"}) {
    EXPECT_TRUE(doc["lifetime"].contains(key)) << key;
  }

  // The same options with the same dataDir make the second run load the first one's save. The
  // absence goes, since its start at 400 s belongs to the longer run.
  options.away.clear();
  options.seconds = 120;
  const SimSummary second = MustRun(options);
  // A summary's plain figures cover its own run only, while its lifetime part goes on from the
  // save, so the second lifetime must equal the sum of both runs.
  EXPECT_EQ(second.lifetime.enemiesKilled, first.kills + second.kills);
  EXPECT_EQ(second.lifetime.levelsBought, first.levelsBought + second.levelsBought);
  // 900 s of the first run and 120 s of the second.
  EXPECT_NEAR(second.lifetime.secondsPlayed, 1020, 0.01);
  EXPECT_EQ(second.firstPlay, first.firstPlay);
}

TEST_F(SimulationTest, AGivenDataFolderGetsTheSaveTheLogAndTheAnalytics) {
  SimOptions options = Options(130, 3);
  options.dataDir = tmp_.path() / "data";
  options.timeline = tmp_.path() / "timeline.csv";
  const SimSummary summary = MustRun(options);

  const auto save = nlohmann::json::parse(ReadFile(options.dataDir / PlayerProfile::SAVE_NAME));
  EXPECT_EQ(save["currentLevel"], summary.stage);
  EXPECT_EQ(save["TowerProfiles"].size(), static_cast<std::size_t>(summary.towers));
  const std::string log = ReadFile(options.dataDir / "bastivor.log");
  EXPECT_NE(log.find("Fresh profile..."), std::string::npos);
  EXPECT_NE(log.find("Auto-save! Saving..."), std::string::npos) << "two autosaves fall inside 130 s";
  EXPECT_NE(ReadFile(options.dataDir / "analytics.jsonl").find("\"Stage Complete\""), std::string::npos);

  const std::string csv = ReadFile(options.timeline);
  // rfind with position 0 can match only at the very start, which makes this a test that the file
  // begins with the header.
  EXPECT_EQ(csv.rfind("game_seconds,stage,success,gold_per_second,gold,world,prestige_points\n", 0), 0u) << csv;
  // Every line ends in a newline, the header too, so the newlines less one are the stages played,
  // whether won or lost.
  const auto rows = std::count(csv.begin(), csv.end(), '\n') - 1;
  EXPECT_EQ(rows, summary.stagesWon + summary.stagesFailed);
}

TEST_F(SimulationTest, WithoutADataFolderNothingIsLeftBehind) {
  // The summary is of no interest here; the run matters for the folder it leaves set in Storage,
  // which still names the scratch folder after that is gone.
  MustRun(Options(5, 1));
  // The run pointed the data folder at its own scratch folder; other test processes may be making
  // scratch folders of their own beside it, so look at this one only.
  const fs::path used = engine::Storage::DataFolder();
  EXPECT_EQ(used.parent_path(), Simulation::ScratchBase());
  EXPECT_EQ(used.filename().string().rfind("bastivor-sim-", 0), 0u) << used;
  EXPECT_FALSE(fs::exists(used)) << used;
}

TEST_F(SimulationTest, ASavedRunRestoresItsTowersStageAndRateAndTheAbsenceIsPaidAtThatRate) {
  SimOptions options = Options(400, 5);
  options.dataDir = tmp_.path() / "data";
  options.prestige = false;
  const SimSummary summary = MustRun(options);
  // A best rate of zero would make the payment for the absence zero, and the check of the gold
  // would say nothing.
  ASSERT_GT(summary.bestGps, 0);
  const auto save = nlohmann::json::parse(ReadFile(options.dataDir / PlayerProfile::SAVE_NAME));

  // The player comes back ten minutes after the simulator's last save.
  constexpr double kAway = 600;
  ContentResult content = LoadContent(BASTIVOR_SOURCE_DATA_DIR);
  ASSERT_TRUE(content.config);
  // Has to exist before the session starts, because the catch-up line looked for at the end is
  // logged during the start.
  engine::LogCapture log;
  // The simulator ran in this same process, so game time and timers are cleared before a second
  // game starts on the static managers.
  engine::Time::Reset();
  engine::Timers::CancelAll();
  ASSERT_TRUE(engine::Storage::SetDataFolder(options.dataDir));
  const auto stamp = engine::ParseUtcStamp(save["lastLoginTime"].get<std::string>());
  ASSERT_TRUE(stamp);
  // Set before Start, so that the absence is exactly 600 s after the saved login. With the
  // system's clock it would depend on the day the test is run.
  engine::WallClock::SetManual(*stamp + std::chrono::seconds(static_cast<int>(kAway)));
  {
    // The inner block ends the session before the timers are cancelled and the wall clock is
    // handed back.
    GameSession session(content.config);
    session.Start();
    // Stops the test on a mismatch, because the loop below uses one index for both lists. Towers
    // must also come back in the order they were saved.
    ASSERT_EQ(BuildManager::AllTowers.size(), save["TowerProfiles"].size());
    std::int64_t levels = 0;
    for (std::size_t i = 0; i < BuildManager::AllTowers.size(); ++i) {
      const Tower& tower = *BuildManager::AllTowers[i];
      const auto& record = save["TowerProfiles"][i];
      EXPECT_EQ(tower.towerTemplate()->UniqueID, record["towerTemplateUniqueID"]);
      EXPECT_EQ(tower.buildNodeIndex(), record["buildNodeIndex"]);
      EXPECT_EQ(tower.Level(), record["level"]);
      levels += tower.Level();
    }
    EXPECT_EQ(levels, summary.towerLevels);
    EXPECT_EQ(GameMain::SpawnManager->currentLevel, summary.stage);
    EXPECT_EQ(GameMain::SpawnManager->maximumLevel, summary.highestStage);
    EXPECT_DOUBLE_EQ(GameMain::PlayerProfile->bestGPS, summary.bestGps);

    // Computed after Start, so the multiplier is the one in force in the restored game. The boost
    // time comes from the save, as it stood when the player left.
    const double expected = std::floor(CalcUtils::OfflineGoldFor(
        summary.bestGps, kAway, true, save["boostTimeRemaining"].get<double>(), UpgradeController::GoldMultiplier));
    EXPECT_GT(expected, 0);
    // The restored balance is the saved gold plus the payment, so this fails if either is lost or
    // if the absence is paid twice.
    EXPECT_DOUBLE_EQ(GameMain::PlayerProfile->Gold.Amount(), summary.gold + expected);
    EXPECT_TRUE(log.Contains("Catch up seconds: 600"));
  }
  engine::Timers::CancelAll();
  // The manual clock is shared by the whole process and would otherwise stay set for tests that
  // run later.
  engine::WallClock::UseSystem();
}

TEST_F(SimulationTest, AnAbsencePaysTheBestRateAndThePlayerWhoStopsBuyingLetsEnemiesThrough) {
  SimOptions options = Options(600, 2);
  options.dataDir = tmp_.path() / "data";
  // Buying stops at 150 s, well before the absence at 400 s, and the 600 s of the run leave the
  // enemies time to outgrow the towers.
  options.idleAfter = 150;
  options.research = false;  // no gold research: the absence pays the plain best rate (and no boost is held)
  options.away = {{3600, 400}};
  const SimSummary summary = MustRun(options);
  EXPECT_GT(summary.escapes, 0);
  EXPECT_GT(summary.stagesFailed, 0);

  const std::string log = ReadFile(options.dataDir / "bastivor.log");
  const auto left = log.find("Lost focus! Saving...");
  ASSERT_NE(left, std::string::npos);
  // The best rate when the player left is the last new best before that line.
  const std::regex newBest(R"(New best GPS on stage \d+! \S+ -> (\S+))");
  double rate = 0;
  // Each match overwrites the last, so the rate ends as the latest best before the player left;
  // bests reached after the return lie beyond the range searched. The iterator keeps a pointer to
  // its regex, which is why newBest is a named variable.
  for (auto it = std::sregex_iterator(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(left), newBest);
       it != std::sregex_iterator(); ++it) {
    rate = std::stod((*it)[1]);
  }
  ASSERT_GT(rate, 0);
  std::smatch paid;
  ASSERT_TRUE(std::regex_search(log, paid, std::regex(R"(Catch up seconds: (3600[\d.]*) for (\S+) gold)"))) << log;
  EXPECT_NEAR(std::stod(paid[1]), 3600, 0.01);
  // Uses the seconds from the log, not a flat 3600, so that the result can be compared exactly. A
  // rate of 2.5 over 3600.01 s gives 9000.025, paid as 9000.
  EXPECT_DOUBLE_EQ(std::stod(paid[2]), std::floor(rate * std::stod(paid[1])));
}

TEST_F(SimulationTest, BadOptionsAreRefusedWithTheirName) {
  struct Case {
    const char* what;
    SimOptions options;
    const char* named;
  };
  // Each of these options has one thing wrong and is otherwise valid, so the error can only be
  // about that.
  SimOptions noTime = Options(0, 1);
  SimOptions longFrame = Options(10, 1);
  longFrame.dt = 1;
  SimOptions badStart = Options(10, 1);
  badStart.start = "yesterday";
  SimOptions noContent = Options(10, 1);
  noContent.contentDir = tmp_.path() / "nothing-here";
  SimOptions badTimeline = Options(10, 1);
  // The parent folder does not exist, so the file cannot be created.
  badTimeline.timeline = tmp_.path() / "no-such-folder" / "stages.csv";
  const std::vector<Case> cases = {
      {"no game time", noTime, "--seconds"},
      {"a frame longer than the clock takes", longFrame, "--dt"},
      {"a start that is no time stamp", badStart, "--start"},
      {"no content", noContent, "nothing-here"},
      {"a timeline that cannot be written", badTimeline, "no-such-folder"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Simulation::Run(c.options, error)) << c.what;
    // Looks anywhere in the message, since a bad path is reported by its name and not by its flag.
    EXPECT_NE(error.find(c.named), std::string::npos) << c.what << ": " << error;
  }
}

// Each figure at its edge: one step inside is taken, one step outside refused by name. Outside, the
// clock's 64-bit nanoseconds overflowed (a summary of -9223372036854775808 frames, or a run that never ends).
TEST_F(SimulationTest, OptionsAreCheckedAtTheEdgesOfTheirRanges) {
  // Comparisons with NaN are false, so a range check that only asks whether a value is too small
  // or too large would let it through; hence a NaN row for each numeric option.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    double seconds;
    double dt;
    double idleAfter;
    std::vector<Absence> away;
    std::optional<std::string> start;
    const char* named;  // empty: accepted
  };
  // Infinity as idleAfter means the player never stops buying, and has to be accepted although NaN
  // is not.
  const double inf = std::numeric_limits<double>::infinity();
  // The limits meet in two sums. 1e6 s in frames of 0.001 s are 1e9 frames, the most allowed. The
  // clock may reach 2200-01-01T00:00:00Z at the latest: from the usual 2026-01-01 that is
  // 5490892800 s, so a run of 10 s leaves 5490892790 for the absence, and a run of 10 s may start
  // at 23:59:50 the day before. When a given start is itself too late, the error names --start,
  // even with an absence as well.
  const std::vector<Case> cases = {
      {"an ordinary run", 3600, 1.0 / 60, inf, {{3600, 600}}, std::nullopt, ""},
      {"the shortest frame", 10, 0.001, inf, {}, std::nullopt, ""},
      {"shorter still", 10, 0.000999, inf, {}, std::nullopt, "--dt"},
      {"a frame of 1e-300 s", 10, 1e-300, inf, {}, std::nullopt, "--dt"},
      {"NaN frames", 10, nan, inf, {}, std::nullopt, "--dt"},
      {"the most frames", 1e6, 0.001, inf, {}, std::nullopt, ""},
      {"one frame more", 1e6 + 0.001, 0.001, inf, {}, std::nullopt, "--seconds"},
      {"1e308 seconds", 1e308, 1.0 / 60, inf, {}, std::nullopt, "--seconds"},
      {"NaN seconds", nan, 1.0 / 60, inf, {}, std::nullopt, "--seconds"},
      {"idle from the start", 10, 1.0 / 60, 0, {}, std::nullopt, ""},
      {"idle after NaN", 10, 1.0 / 60, nan, {}, std::nullopt, "--idle-after"},
      {"idle after -1", 10, 1.0 / 60, -1, {}, std::nullopt, "--idle-after"},
      {"away at NaN", 10, 1.0 / 60, inf, {{5, nan}}, std::nullopt, "--away"},
      {"away for 1e10 s", 10, 1.0 / 60, inf, {{1e10, 3}}, std::nullopt, "--away"},
      {"away for 1e18 s", 10, 1.0 / 60, inf, {{1e18, 3}}, std::nullopt, "--away"},
      {"away to the last second", 10, 1.0 / 60, inf, {{5490892790, 3}}, std::nullopt, ""},
      {"one second more", 10, 1.0 / 60, inf, {{5490892791, 3}}, std::nullopt, "--away"},
      {"the earliest start", 10, 1.0 / 60, inf, {}, "1970-01-01T00:00:00Z", ""},
      {"a second earlier", 10, 1.0 / 60, inf, {}, "1969-12-31T23:59:59Z", "--start"},
      {"the latest start", 10, 1.0 / 60, inf, {}, "2199-12-31T23:59:50Z", ""},
      {"ending past it", 10, 1.0 / 60, inf, {}, "2199-12-31T23:59:51Z", "--start"},
      {"the clock's last second", 10, 1.0 / 60, inf, {}, "2262-04-11T23:47:16Z", "--start"},
      {"late, then away", 10, 1.0 / 60, inf, {{1e9, 2}}, "2262-04-11T00:00:00Z", "--start"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SimOptions options = Options(c.seconds, 1);
    options.dt = c.dt;
    options.idleAfter = c.idleAfter;
    options.away = c.away;
    options.start = c.start;
    // Asks the check alone and plays nothing; the accepted row of 1e9 frames would take far too
    // long to run.
    const std::optional<std::string> problem = Simulation::CheckOptions(options);
    if (*c.named) {
      ASSERT_TRUE(problem);
      EXPECT_EQ(problem->rfind(c.named, 0), 0u) << *problem;
    } else {
      // The streamed text is evaluated only when the expectation fails, and then problem holds a
      // value to dereference.
      EXPECT_FALSE(problem) << *problem;
    }
  }
}

TEST_F(SimulationTest, ASavedLastLoginTheClockCannotCarryOnFromIsHandledByTheRun) {
  const fs::path data = tmp_.path() / "data";
  fs::create_directories(data);
  std::ifstream in(fs::path(BASTIVOR_TEST_FIXTURES) / "saves/current_v2.json");
  const std::string save((std::istreambuf_iterator<char>(in)), {});
  // Works on a fresh copy of the fixture's text each time, so the original stamp is there to be
  // found on the second call as well. The 20 is the length of that stamp.
  const auto placeSave = [&](const std::string& stamp) {
    std::string text = save;
    text.replace(text.find("2026-12-22T18:48:09Z"), 20, stamp);
    // The unnamed stream closes at the end of the statement, so the file is complete before a run
    // reads it.
    std::ofstream(data / PlayerProfile::SAVE_NAME, std::ios::trunc) << text;
  };
  // No start is set, which lets the saved last login decide where the clock begins.
  SimOptions options = Options(5, 1);
  options.dataDir = data;

  // Five seconds from here end at 2200-01-01T00:00:04Z, four seconds past the latest time allowed.
  placeSave("2199-12-31T23:59:59Z");  // carrying on would pass the latest clock
  std::string error;
  EXPECT_FALSE(Simulation::Run(options, error));
  EXPECT_NE(error.find("the saved game's last login: 5 game seconds and 0 seconds away from 2199-12-31T23:59:59Z"),
            std::string::npos)
      << error;

  placeSave("1700-01-01T00:00:00Z");  // before the clock's span: the run starts on the usual day
  // A login that is too early does not refuse the run, unlike one that is too late; both the
  // simulator and the loading of the save report it in the log.
  MustRun(options);
  const std::string log = ReadFile(data / "bastivor.log");
  EXPECT_NE(log.find("outside the simulator's clock; starting at 2026-01-01T00:00:00Z"), std::string::npos);
  EXPECT_NE(log.find("lastLoginTime \"1700-01-01T00:00:00Z\" is before 1970"), std::string::npos);
}

}  // namespace
}  // namespace bastivor::app
