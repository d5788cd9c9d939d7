// bastivor-cli check-config run as a program, the way CI and designers run it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/cli_run.h"
#include "support/temp_folder.h"

namespace {
namespace fs = std::filesystem;

using testing_support::CliRun;
using testing_support::ReadFile;

// An empty dir leaves the argument off altogether, so the program has to find the content folder
// itself. The double quotes keep a path with spaces, such as "no such folder", one argument in the
// shell.
CliRun CheckConfig(const std::string& dir) {
  return testing_support::RunCli("check-config" + (dir.empty() ? std::string() : " \"" + dir + "\""));
}

// Counts line ends, so a last line without its newline is not counted: "a\nb" gives 1.
std::size_t Lines(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

const std::string kFixtures = std::string(BASTIVOR_TEST_FIXTURES) + "/content/";

TEST(CheckConfigCommandTest, CleanContentExitsZeroWithOneSummaryLine) {
  for (const std::string& dir : {std::string(BASTIVOR_SOURCE_DATA_DIR), kFixtures + "minimal", std::string()}) {
    const CliRun run = CheckConfig(dir);
    EXPECT_EQ(run.exitCode, 0) << dir << "\n" << run.err;
    EXPECT_EQ(Lines(run.out), 1u) << run.out;
    EXPECT_NE(run.out.find("content OK: towers "), std::string::npos) << run.out;
    EXPECT_TRUE(run.err.empty()) << run.err;
  }
}

TEST(CheckConfigCommandTest, ProblemsGoToStderrAndExitOne) {
  testing_support::TempFolder folder;
  fs::copy(kFixtures + "minimal", folder.path(), fs::copy_options::recursive);
  std::string config = ReadFile(folder.path() / "config.json");
  // 24 is the length of the text searched for. Should the fixture no longer hold it, find gives
  // npos and replace throws, so the test cannot pass on an unedited file. The one replacement
  // plants two problems: a negative cost and a misspelt field.
  config.replace(config.find("\"AdditionalCosts\": [250]"), 24, "\"AdditionalCosts\": [-1], \"Rnage\": 2");
  // The third problem: an empty list, 10 characters replaced by 2.
  config.replace(config.find("[\"a tidy\"]"), 10, "[]");
  // The unnamed stream closes at the end of this statement, so the text is on disk before the
  // program starts.
  std::ofstream(folder.path() / "config.json") << config;

  const CliRun run = CheckConfig(folder.path().string());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(Lines(run.err), 3u) << run.err;
  EXPECT_NE(run.err.find("config.json: towerTemplates[0] \"bolt\": field \"AdditionalCosts[0]\": expected a number"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("field \"Rnage\": unknown field"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("field \"NotificationImpressiveText\""), std::string::npos) << run.err;
  EXPECT_EQ(Lines(run.out), 1u) << run.out;
  EXPECT_NE(run.out.find("3 problem(s)"), std::string::npos) << run.out;
}

TEST(CheckConfigCommandTest, ABrokenSoundFieldIsNamedByFileRecordAndField) {
  const CliRun run = CheckConfig(kFixtures + "bad_sound_field");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(Lines(run.err), 1u) << run.err;
  // Indexes count from 0, so this is the second layer of the second effect.
  EXPECT_NE(run.err.find("bad_sound_field/sounds.json: soundEffects[1] \"sfx_purchase\" layers[1]: field \"gian\": "
                         "unknown field (did you mean \"gain\"?)"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.out.find("1 problem(s)"), std::string::npos) << run.out;
}

TEST(CheckConfigCommandTest, AMissingFolderOrConfigExitsTwo) {
  // Exit 2 keeps "nothing could be checked" apart from 1, "checked and found wrong", for a script
  // that looks only at the status.
  for (const std::string& dir : {kFixtures + "missing_config", kFixtures + "no such folder"}) {
    const CliRun run = CheckConfig(dir);
    EXPECT_EQ(run.exitCode, 2) << dir;
    EXPECT_FALSE(run.err.empty());
    EXPECT_NE(run.out.find("no content to check"), std::string::npos) << run.out;
  }
}

}  // namespace
