// Runs the built game program the way a player's machine or a tool would, headless, in a temporary folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_folder.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the game
// inherits the test's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// An exit code of -1 means that no result has been filled in yet.
struct RunResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Returns an empty string for a file that is not there, so the checks on the content fail instead
// of the reading.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Starts the game with `args`, stdout and stderr into files of `folder`; returns its pid.
pid_t Start(const std::vector<std::string>& args, const fs::path& folder) {
  std::vector<std::string> full = {BASTIVOR_GAME_PATH};
  full.insert(full.end(), args.begin(), args.end());
  // argv points into the strings of full, so full must be complete before the first pointer is
  // taken; adding to it later could move them.
  std::vector<char*> argv;
  for (auto& a : full) argv.push_back(a.data());
  // posix_spawn finds the end of the arguments by this null pointer.
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // These opens happen in the child, on descriptors 1 and 2. O_TRUNC empties the files, so a
  // second run in the same folder shows only its own output.
  posix_spawn_file_actions_addopen(&actions, 1, (folder / "stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, (folder / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Blocks until the process ends, and only then reads its output, so the files are complete. A
// process killed by a signal gets 128 plus the signal's number, as in a shell: SIGTERM, 15, gives
// 143 and cannot be mistaken for a clean exit.
RunResult Wait(pid_t pid, const fs::path& folder) {
  int status = 0;
  waitpid(pid, &status, 0);
  RunResult r;
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.out = ReadFile(folder / "stdout.txt");
  r.err = ReadFile(folder / "stderr.txt");
  return r;
}

RunResult RunGame(const std::vector<std::string>& args, const fs::path& folder) {
  return Wait(Start(args, folder), folder);
}

// The game runs as a separate process, so a test sees only its exit code, its two output streams
// and the files in Data(). Tests add their own flags to Base() and may run the game more than once
// on the same folder.
class GameProgramTest : public ::testing::Test {
 protected:
  // Only names the folder; a test that needs something in it beforehand creates it first.
  fs::path Data() const { return tmp_.path() / "data"; }
  std::vector<std::string> Base() const {
    return {"--headless", "--data-dir", Data().string(), "--content", BASTIVOR_SOURCE_DATA_DIR};
  }
  testing_support::TempFolder tmp_;
};

TEST_F(GameProgramTest, FirstRunWritesAProfileWithTheDocumentedKeysInOrder) {
  auto args = Base();
  args.insert(args.end(), {"--frames", "30", "--fixed-dt", "0.02"});
  const RunResult r = RunGame(args, tmp_.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("ran 30 frames"), std::string::npos) << r.out;

  // ordered_json keeps the keys as they stand in the file. The plain json type sorts them by name,
  // and the comparison of the order below would fail.
  const auto doc = nlohmann::ordered_json::parse(ReadFile(Data() / "gamesave.json"));
  std::vector<std::string> keys;
  for (const auto& [key, value] : doc.items()) keys.push_back(key);
  const std::vector<std::string> expected = {
      "DataVersion",      "lastLoginTime",      "creationTime",        "Gold",          "Premium",
      "Prestige",         "currentLevel",       "maximumLevel",        "currentWorld",  "bestGPS",
      "bestGPSstage",     "currentMap",         "musicEnabled",        "sfxEnabled",    "sellEnabled",
      "maxRewardedLevel", "boostTimeRemaining", "CompletedUpgradeIDs", "TowerProfiles", "tutorialSteps",
      "LifetimeStats"};
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(doc["DataVersion"], 2);
  EXPECT_TRUE(doc["lastLoginTime"].is_string());
  EXPECT_TRUE(doc["Gold"]["amount"].is_number());
  EXPECT_TRUE(doc["TowerProfiles"].is_array());
  EXPECT_TRUE(doc["musicEnabled"].is_boolean());

  const std::string log = ReadFile(Data() / "bastivor.log");
  EXPECT_NE(log.find("Fresh profile..."), std::string::npos);
  EXPECT_NE(log.find("Quitting! Saving..."), std::string::npos);
}

TEST_F(GameProgramTest, SecondRunLoadsTheProfileAndCatchesUp) {
  auto args = Base();
  args.insert(args.end(), {"--frames", "5"});
  ASSERT_EQ(RunGame(args, tmp_.path()).exitCode, 0);
  // The same arguments name the same data folder, so this run finds the save of the one before.
  ASSERT_EQ(RunGame(args, tmp_.path()).exitCode, 0);
  const std::string log = ReadFile(Data() / "bastivor.log");
  EXPECT_NE(log.find("Game Loaded ("), std::string::npos);
  EXPECT_NE(log.find("Catch up seconds: "), std::string::npos);
}

TEST_F(GameProgramTest, TerminationSignalSavesBeforeExiting) {
  auto args = Base();
  // So many frames that the run cannot end by itself within the test; only the signal ends it.
  args.insert(args.end(), {"--frames", "2000000000"});
  const pid_t pid = Start(args, tmp_.path());
  // Wait until start-up has written its save, then ask the game to end.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The deadline keeps a game that never saves from holding the test here for good; the signal is
  // sent in either case.
  while (!fs::exists(Data() / "gamesave.json") && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid, SIGTERM);
  const RunResult r = Wait(pid, tmp_.path());
  // Zero shows that the game handled the signal and left in order. Had SIGTERM simply killed it,
  // Wait would give 143.
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(ReadFile(Data() / "bastivor.log").find("Quitting! Saving..."), std::string::npos);
}

TEST_F(GameProgramTest, BadInputIsRefusedWithAClearMessage) {
  struct Case {
    std::vector<std::string> extra;
    std::string expected;
  } cases[] = {
      {{"--frames", "-3"}, "--frames: expected a whole number of frames, 1 or more, got -3"},
      {{"--frames", "2.5"}, "--frames: expected a whole number of frames, 1 or more, got 2.5"},
      {{"--fixed-dt", "fast"}, "--fixed-dt: expected seconds above 0 and at most 0.333"},
      // Not a number, and a step longer than a frame may take (it would be cut short without a word).
      {{"--fixed-dt", "nan"}, "got nan"},
      {{"--fixed-dt", "5"}, "got 5"},
      {{"--seed", "seven"}, "--seed: expected a whole number from -2147483648 to 2147483647, got seven"},
      {{"--seed", "2147483648"}, "got 2147483648"},
      {{"--no-such-flag"}, "no-such-flag"},
  };
  for (const auto& c : cases) {
    auto args = Base();
    // The bad flag follows a valid set of arguments, so it is the only reason to refuse.
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const RunResult r = RunGame(args, tmp_.path());
    EXPECT_NE(r.exitCode, 0) << c.expected;
    EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
    // One short line, not the range of a double written out in full.
    EXPECT_LT(r.err.size(), 200u) << r.err;
    // The cases share one data folder, so a save written by one of them would fail the later ones
    // too.
    EXPECT_FALSE(fs::exists(Data() / "gamesave.json")) << c.expected;
  }
}

TEST_F(GameProgramTest, BrokenContentStopsStartUpAndKeepsTheSave) {
  const fs::path content = tmp_.path() / "content";
  fs::create_directories(content);
  // The JSON breaks off inside an array, so the file exists and can be read but not parsed.
  std::ofstream(content / "config.json") << "{ \"towerTemplates\": [ ";
  fs::create_directories(Data());
  std::ofstream(Data() / "gamesave.json") << "{\"DataVersion\": 2}";
  const RunResult r =
      RunGame({"--headless", "--data-dir", Data().string(), "--content", content.string()}, tmp_.path());
  // Exactly 1, so a crash, which Wait reports as 128 or more, does not pass as a refusal.
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("config.json"), std::string::npos) << r.err;
  // Compares the whole text: loading this short save and writing it back with the other keys
  // filled in would already fail.
  EXPECT_EQ(ReadFile(Data() / "gamesave.json"), "{\"DataVersion\": 2}");
}

// A folder where the save's temporary file should go blocks every save, for any user, root included
// (permissions would not stop root): the run must not claim to have saved, and must not exit 0.
TEST_F(GameProgramTest, ARunWhoseSavesFailSaysNotSavedAndExitsNonZero) {
  // The folder in the way has a folder inside it, so it is not empty and a plain remove would not
  // clear it either.
  fs::create_directories(Data() / "gamesave.json.tmp" / "in-the-way");
  auto args = Base();
  args.insert(args.end(), {"--frames", "10"});
  RunResult r = RunGame(args, tmp_.path());
  EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
  const std::string save = (Data() / "gamesave.json").string();
  EXPECT_NE(r.out.find("Not saved: " + save + " could not be written (Is a directory)."), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Saved to"), std::string::npos) << r.out;
  EXPECT_FALSE(fs::exists(save));

  // Once the way is clear the same run saves and says so.
  fs::remove_all(Data() / "gamesave.json.tmp");
  // The first run left no save, so this one starts afresh with the same arguments, and its output
  // replaces the earlier text.
  r = RunGame(args, tmp_.path());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("Saved to " + save + "."), std::string::npos) << r.out;
}

}  // namespace
