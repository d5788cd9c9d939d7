/*
 * Runs the file layer against real temporary folders: atomic writes, reads, appends, moves,
 * copies, rotation, clearing stale temporary files and choosing the data folder. Test files are
 * mostly laid out with Put, which goes around Storage, and results are checked through the return
 * value, the folder listing and the captured log. The data folder is process-wide, so the fixture
 * saves and restores it. Failures are provoked by files and folders standing in each other's way.
 */
#include "engine/core/storage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::Storage;

// The data folder points at a fresh temporary folder for each test and is put back afterwards.
class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saved before the change so TearDown can restore it. If the assertion below fails, the test
    // body is skipped but TearDown still runs.
    previous_ = Storage::DataFolder();
    ASSERT_TRUE(Storage::SetDataFolder(temp_.path()));
  }
  void TearDown() override { Storage::SetDataFolder(previous_); }

  fs::path Path(const std::string& name) const { return temp_.path() / name; }
  // Binary mode keeps line ends as given on Windows. The stream is a temporary, so the file is
  // flushed and closed by the time Put returns.
  static void Put(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  // Every entry of the folder, so a stray temporary file shows up.
  std::vector<std::string> Listing() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(temp_.path())) names.push_back(entry.path().filename().string());
    // directory_iterator promises no order, so the names are sorted before being compared with a
    // fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }

  testing_support::TempFolder temp_;
  fs::path previous_;
  // Listens from before SetUp, so a test expecting an empty log also expects that setting the data
  // folder logged nothing.
  engine::LogCapture log_;
};

TEST_F(StorageTest, AtomicWriteCreatesAndReplacesWithoutLeftovers) {
  const fs::path file = Storage::PathFor("gamesave.json");
  EXPECT_EQ(file, Path("gamesave.json"));
  ASSERT_TRUE(Storage::WriteAllTextAtomic(file, "a much longer first version"));
  EXPECT_EQ(Storage::ReadAllText(file), "a much longer first version");
  // Shorter than the first version on purpose: writing over the old bytes without truncating would
  // leave its tail behind.
  ASSERT_TRUE(Storage::WriteAllTextAtomic(file, "short"));
  EXPECT_EQ(Storage::ReadAllText(file), "short");
  ASSERT_TRUE(Storage::WriteAllTextAtomic(file, ""));
  EXPECT_EQ(Storage::ReadAllText(file), "");  // an empty file is text, not nothing
  EXPECT_EQ(Listing(), (std::vector<std::string>{"gamesave.json"}));
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(StorageTest, TextRoundTripsByteForByte) {
  // The explicit length carries the string past the NUL in the middle. The seventeenth byte is the
  // literal's own terminator, so a second NUL stands before the run of x.
  const std::string text = std::string("line\r\nnul\0byte\xff\xfe", 17) + std::string(100000, 'x');
  ASSERT_TRUE(Storage::WriteAllTextAtomic(Path("blob"), text));
  EXPECT_EQ(Storage::ReadAllText(Path("blob")), text);
}

// Permissions do not stop root, so these failures come from the shape of the file system instead.
TEST_F(StorageTest, FailedWriteReportsAndLeavesTheOldFileAlone) {
  struct Case {
    const char* what;
    bool oldSaveExists;
    std::function<void(const fs::path&)> arrange;
  };
  // The two obstacles hit different stages. With a folder at the ".tmp" name the new text cannot
  // be written at all; with a non-empty folder as the target it can be written, but a file cannot
  // replace that folder.
  const std::vector<Case> cases = {
      {"the temporary name is taken by a folder", true,
       [](const fs::path& f) { fs::create_directory(f.string() + ".tmp"); }},
      {"the target is a folder with content", false,
       [](const fs::path& f) {
         fs::create_directory(f);
         Put(f / "inside", "x");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case, as both use the same file names and would otherwise meet the
    // other's obstacle.
    testing_support::TempFolder folder;
    const fs::path file = folder.path() / "gamesave.json";
    if (c.oldSaveExists) Put(file, "old save");
    c.arrange(file);
    // Cleared here so that the single line expected below comes from the write alone.
    log_.Clear();
    EXPECT_FALSE(Storage::WriteAllTextAtomic(file, "new save"));
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_EQ(log_.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_TRUE(log_.Contains("gamesave.json"));
    if (c.oldSaveExists) {
      EXPECT_EQ(Storage::ReadAllText(file), "old save");
    }
    // No temporary file of ours is left: the only ".tmp" allowed is the folder that blocked it.
    const fs::path tmp = file.string() + ".tmp";
    EXPECT_TRUE(!fs::exists(tmp) || fs::is_directory(tmp));
  }
}

TEST_F(StorageTest, WriteUnderAFileInsteadOfAFolderFails) {
  Put(Path("plain"), "I am a file");
  const fs::path file = Path("plain") / "gamesave.json";
  EXPECT_FALSE(Storage::WriteAllTextAtomic(file, "new save"));
  // The message names the temporary file, as that is the first thing that cannot be created below
  // a plain file.
  EXPECT_TRUE(log_.Contains("gamesave.json.tmp"));
  EXPECT_FALSE(Storage::AppendText(file, "line\n"));
  EXPECT_TRUE(log_.Contains("Cannot append"));
  EXPECT_EQ(Storage::ReadAllText(Path("plain")), "I am a file");
  EXPECT_EQ(Listing(), (std::vector<std::string>{"plain"}));
}

TEST_F(StorageTest, ReadingAMissingFileGivesNothingQuietlyAndAFolderGivesNothingLoudly) {
  EXPECT_FALSE(Storage::ReadAllText(Path("missing.json")).has_value());
  EXPECT_FALSE(Storage::ReadAllText(Path("no-folder") / "missing.json").has_value());
  // Checked before the folder case, which does log. A missing file is an ordinary answer, such as
  // on a first start, while a folder in its place is worth a message.
  EXPECT_TRUE(log_.Lines().empty());
  EXPECT_FALSE(Storage::Exists(Path("missing.json")));

  fs::create_directory(Path("folder"));
  EXPECT_FALSE(Storage::ReadAllText(Path("folder")).has_value());
  EXPECT_TRUE(log_.Contains("folder"));
}

TEST_F(StorageTest, AppendAddsToTheEndAndCreatesTheFile) {
  ASSERT_TRUE(Storage::AppendText(Path("log.jsonl"), "one\n"));
  ASSERT_TRUE(Storage::AppendText(Path("log.jsonl"), "two\n"));
  EXPECT_EQ(Storage::ReadAllText(Path("log.jsonl")), "one\ntwo\n");
}

TEST_F(StorageTest, MoveRenamesAndReplacesTheTarget) {
  Put(Path("gamesave.json"), "broken save");
  Put(Path("aside.json"), "older");
  ASSERT_TRUE(Storage::Move(Path("gamesave.json"), Path("aside.json")));
  EXPECT_FALSE(Storage::Exists(Path("gamesave.json")));
  EXPECT_EQ(Storage::ReadAllText(Path("aside.json")), "broken save");

  // The source was moved away above, so this must fail, log it and create no target.
  EXPECT_FALSE(Storage::Move(Path("gamesave.json"), Path("elsewhere.json")));  // gone already
  EXPECT_TRUE(log_.Contains("Cannot move"));
  EXPECT_FALSE(Storage::Exists(Path("elsewhere.json")));
}

TEST_F(StorageTest, CopyReplacesTheTargetAndFailsWithoutTouchingIt) {
  Put(Path("gamesave.json"), "save");
  ASSERT_TRUE(Storage::Copy(Path("gamesave.json"), Path("backup.json")));
  EXPECT_EQ(Storage::ReadAllText(Path("backup.json")), "save");
  EXPECT_EQ(Storage::ReadAllText(Path("gamesave.json")), "save");

  EXPECT_FALSE(Storage::Copy(Path("missing.json"), Path("backup.json")));
  EXPECT_TRUE(log_.Contains("Cannot copy"));
  // The failed copy must not have emptied or removed the target on its way to finding the source
  // missing.
  EXPECT_EQ(Storage::ReadAllText(Path("backup.json")), "save");
  EXPECT_EQ(Listing(), (std::vector<std::string>{"backup.json", "gamesave.json"}));
}

TEST_F(StorageTest, RotationShiftsTheNumberedCopiesAndDropsTheOldest) {
  const fs::path file = Path("analytics.jsonl");
  // Rotate moves the file itself away, so Put starts a new one each round. After "second", .1
  // holds "second" and .2 "first"; "third" pushes "first" out; after "fourth", .1 holds "fourth"
  // and .2 "third".
  for (const char* text : {"first", "second", "third", "fourth"}) {
    Put(file, text);
    ASSERT_TRUE(Storage::Rotate(file, 2));
  }
  EXPECT_EQ(Listing(), (std::vector<std::string>{"analytics.1.jsonl", "analytics.2.jsonl"}));
  EXPECT_EQ(Storage::ReadAllText(Path("analytics.1.jsonl")), "fourth");
  EXPECT_EQ(Storage::ReadAllText(Path("analytics.2.jsonl")), "third");
}

TEST_F(StorageTest, StaleTemporaryFilesOfOurWritesAreRemovedAndLogged) {
  Put(Path("gamesave.json.tmp"), "{\"cut");
  Put(Path("settings.json.tmp"), "");
  Put(Path("gamesave.json"), "{}");
  // Must survive, as it ends in ".tmp" but not in ".json.tmp". The folder below has the right
  // ending but is not a file, so it stays too.
  Put(Path("someone.else.tmp"), "x");
  fs::create_directory(Path("folder.json.tmp"));
  EXPECT_EQ(Storage::RemoveStaleTempFiles(), 2u);
  EXPECT_EQ(Listing(), (std::vector<std::string>{"folder.json.tmp", "gamesave.json", "someone.else.tmp"}));
  EXPECT_TRUE(log_.ContainsWarning("Removed gamesave.json.tmp, left half-written by an earlier run"));
  EXPECT_TRUE(log_.ContainsWarning("Removed settings.json.tmp"));
  // A second pass finds nothing more to remove, so the call can be repeated.
  EXPECT_EQ(Storage::RemoveStaleTempFiles(), 0u);
}

TEST_F(StorageTest, DataFolderIsCreatedWithItsParents) {
  const fs::path nested = temp_.path() / "a" / "b" / "c";
  ASSERT_TRUE(Storage::SetDataFolder(nested));
  EXPECT_TRUE(fs::is_directory(nested));
  EXPECT_EQ(Storage::DataFolder(), nested);
  EXPECT_EQ(Storage::PathFor("gamesave.json"), nested / "gamesave.json");
  EXPECT_TRUE(Storage::SetDataFolder(nested));  // already there is fine
}

TEST_F(StorageTest, DataFolderRefusesAFileOrNothing) {
  Put(Path("taken"), "a file");
  // A file, a path below a file, and an empty path. Each refusal must leave the current folder in
  // force, or later saves would go to an unusable place.
  for (const fs::path& bad : {Path("taken"), Path("taken") / "below", fs::path()}) {
    SCOPED_TRACE(bad.string());
    log_.Clear();
    EXPECT_FALSE(Storage::SetDataFolder(bad));
    EXPECT_EQ(Storage::DataFolder(), temp_.path());
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_EQ(log_.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_TRUE(log_.Contains("data folder"));
  }
  EXPECT_EQ(Storage::ReadAllText(Path("taken")), "a file");
}

}  // namespace
