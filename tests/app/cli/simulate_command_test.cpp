// bastivor-cli simulate run as a program: one JSON object on stdout, the timeline file, and a usage
// message with a non-zero exit for arguments it cannot use.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/cli_run.h"
#include "support/temp_folder.h"

namespace {
namespace fs = std::filesystem;

using testing_support::CliRun;
using testing_support::ReadFile;

CliRun Simulate(const std::string& args) {
  return testing_support::RunCli("simulate --content \"" BASTIVOR_SOURCE_DATA_DIR "\" " + args);
}

TEST(SimulateCommandTest, PrintsOneJsonSummaryAndWritesTheTimeline) {
  testing_support::TempFolder folder;
  const fs::path timeline = folder.path() / "stages.csv";
  const fs::path plot = folder.path() / "run.svg";
  const CliRun run = Simulate("--seconds 90 --seed 4 --dt 0.05 --timeline \"" + timeline.string() + "\" --plot \"" +
                              plot.string() + "\"");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(run.err.empty()) << "the log belongs in the data folder, not the console: " << run.err;
  ASSERT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
  const auto summary = nlohmann::json::parse(run.out);
  EXPECT_EQ(summary["frames"], 1800);
  EXPECT_EQ(summary["seed"], 4);
  EXPECT_GE(summary["stages_won"].get<int>(), 1) << "stage 1 is won with the starting gold";
  const std::string csv = ReadFile(timeline);
  EXPECT_EQ(csv.rfind("game_seconds,stage,success,gold_per_second,gold,world,prestige_points\n", 0), 0u) << csv;
  EXPECT_NE(csv.find(",1,0\n"), std::string::npos) << "world 1, no prestige points: " << csv;
  EXPECT_EQ(ReadFile(plot).rfind("<svg ", 0), 0u);
  EXPECT_TRUE(summary["first_prestige_seconds"].is_null()) << "no prestige in 90 s";
  EXPECT_GT(summary["longest_stall_seconds"].get<double>(), 0);
}

// A data folder the game cannot save in (here the save's temporary name is taken by a folder, which
// stops root as well as anyone) ends the run at once: no summary, exit 1, and the reason.
TEST(SimulateCommandTest, ADataFolderItCannotSaveInExitsOneWithTheReason) {
  testing_support::TempFolder folder;
  fs::create_directories(folder.path() / "gamesave.json.tmp" / "in-the-way");
  const CliRun run = Simulate("--seconds 30 --data-dir \"" + folder.path().string() + "\"");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.out.empty()) << run.out;
  EXPECT_NE(run.err.find("bastivor-cli simulate: cannot save in the data folder " + folder.path().string() +
                         ": Is a directory"),
            std::string::npos)
      << run.err;
}

TEST(SimulateCommandTest, ArgumentsItCannotUseGetAUsageMessageAndANonZeroExit) {
  struct Case {
    std::string args;
    std::string named;  // what the message must mention
  };
  const std::vector<Case> cases = {
      {"", "--seconds"},
      {"--seconds", "--seconds"},
      {"--seconds abc", "--seconds"},
      {"--seconds -5", "--seconds"},
      {"--seconds 10 --dt 0", "--dt"},
      {"--seconds 10 --dt 2", "--dt"},
      {"--seconds 10 --seed x", "--seed"},
      {"--seconds 10 --away 3600", "--away"},
      {"--seconds 10 --away 10@soon", "--away"},
      {"--seconds 10 --start tomorrow", "--start"},
      {"--seconds 10 --frobnicate", "frobnicate"},
  };
  for (const Case& c : cases) {
    const CliRun run = Simulate(c.args);
    EXPECT_NE(run.exitCode, 0) << c.args;
    EXPECT_NE(run.err.find(c.named), std::string::npos) << c.args << ": " << run.err;
    EXPECT_TRUE(run.out.empty()) << c.args << ": " << run.out;
  }
}

// Numbers the parser takes but the run cannot use: one plain line each and the usage exit status,
// where they used to overflow the clock or the frame count, or run without end.
TEST(SimulateCommandTest, NumbersOutOfRangeGetOneLineAndExitStatus2) {
  struct Case {
    std::string args;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"--seconds 10 --away 1e10@3",
       "--away: 10 game seconds and 10000000000 seconds away from 2026-01-01T00:00:00Z "
       "would take the clock past 2200-01-01T00:00:00Z"},
      {"--seconds 10 --start 2262-04-11T23:47:16Z",
       "--start 2262-04-11T23:47:16Z: must be from 1970-01-01T00:00:00Z to 2200-01-01T00:00:00Z"},
      {"--seconds 1e308",
       "--seconds 1e+308 at --dt 0.016666666666666666 would be more than the 1000000000 frames a run may take"},
      {"--seconds inf", "--seconds must be a positive number of game seconds, not inf"},
      {"--seconds 10 --dt 1e-9", "--dt must be from 0.001 to 0.3333 s (the longest frame the clock takes), not 1e-09"},
      {"--seconds 10 --idle-after nan", "--idle-after must be zero or more game seconds, not nan"},
  };
  for (const Case& c : cases) {
    const CliRun run = Simulate(c.args);
    EXPECT_EQ(run.exitCode, 2) << c.args;
    EXPECT_EQ(run.err, "bastivor-cli simulate: " + c.line + "\n") << c.args;
    EXPECT_TRUE(run.out.empty()) << c.args << ": " << run.out;
  }
}

}  // namespace
