/*
 * Checks how saving and loading protect earlier saves, by running real saves under a hand-set
 * clock and looking at the files around gamesave.json. A save passes older states into slots of
 * rising age, keeps the previous session's file once per run, and sets aside a file it must not
 * destroy. A load that finds the save unreadable moves it aside and falls back to the newest
 * backup that reads. The BackupRotation handed to SaveProfile carries what is remembered within
 * one run, so a test starts a new run by making another one.
 */
#include "game/persistence/save_backups.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include "game/persistence/save_document.h"
#include "game/persistence/save_folder_test_base.h"

namespace bastivor {
namespace {

using namespace std::chrono_literals;
using namespace testing_persistence;

// Adds two tools to the shared base: one reads the time a backup was saved out of its content, the
// other plants a save of a chosen time and stage.
class SaveBackupsTest : public SaveFolderTest {
 protected:
  // The stamp of the save a backup file holds.
  static engine::UtcTimePoint StampOf(const fs::path& path) {
    // A file without a readable stamp gives the clock's epoch, an age so great that the upper
    // bound in the rotation test fails.
    PlayerProfile p;
    EXPECT_TRUE(SaveDocument::Read(ReadFile(path), p).readable) << path;
    return engine::ParseUtcStamp(p.lastLoginTime.value_or("")).value_or(engine::UtcTimePoint{});
  }
  fs::path Slot(const char* name) const { return SaveBackups::SlotPath(SavePath(), name); }
  // The current_v2 fixture as saved at another time and stage.
  void PlaceSave(const std::string& as, const std::string& stamp, int stage) {
    // The lengths 20 and 18 are those of the two texts being replaced. If the fixture no longer
    // holds one of them, find gives npos and replace throws, so a changed fixture cannot pass
    // unnoticed.
    std::string text = FixtureText("current_v2.json");
    text.replace(text.find("2026-12-22T18:48:09Z"), 20, stamp);
    text.replace(text.find("\"currentLevel\": 37"), 18, "\"currentLevel\": " + std::to_string(stage));
    WriteFile(Path(as), text);
  }
};

TEST_F(SaveBackupsTest, EachSlotHoldsASaveAtLeastItsAgeOldAndIsReplacedOncePerAge) {
  PlayerProfile p;
  std::map<std::string, std::set<std::string>> contents;  // every distinct text each slot held
  // Long enough for the 1h slot to turn over twice.
  for (int minute = 0; minute <= 130; ++minute) {
    // Another level each minute, so each save has a text of its own and the sets count real
    // changes of a slot.
    p.currentLevel = minute + 1;
    ASSERT_TRUE(PlayerProfile::SaveProfile(p, backups_));
    const auto now = engine::WallClock::UtcNow();
    for (const auto& slot : SaveBackups::kSlots) {
      const fs::path path = Slot(slot.name);
      if (!fs::exists(path)) {
        // A slot may stay empty for up to twice its age and one save more. For the 10m slot that
        // is 1260 seconds, so it must exist from minute 21 on.
        EXPECT_LT(minute * 60s, 2 * slot.age + 60s) << slot.name << " is still missing at minute " << minute;
        continue;
      }
      const auto age = now - StampOf(path);
      // The bounds together are the promise of a slot: the 10m backup is never younger than 10
      // minutes nor older than 20.
      EXPECT_GE(age, slot.age) << slot.name << " at minute " << minute;
      EXPECT_LE(age, 2 * slot.age) << slot.name << " at minute " << minute;
      contents[slot.name].insert(ReadFile(path));
    }
    engine::WallClock::Advance(60s);
  }
  EXPECT_GE(contents["1m"].size(), 120u) << "refreshed about every save";
  // A candidate is already one save old when taken, so a slot turns over every age minus one save.
  EXPECT_LE(contents["10m"].size(), 16u);
  // At about 9 minutes a turn, 130 minutes give some 14 different contents; the bounds leave room
  // for one or two either way.
  EXPECT_GE(contents["10m"].size(), 12u);
  EXPECT_LE(contents["1h"].size(), 3u) << "not overwritten every minute";
  EXPECT_GE(contents["1h"].size(), 2u);
}

TEST_F(SaveBackupsTest, SavesWithNothingDueCopyNothing) {
  PlayerProfile p;
  ASSERT_TRUE(PlayerProfile::SaveProfile(p, backups_));
  engine::WallClock::Advance(5s);
  // There was no file to copy at the first save, so the backup files first appear here.
  ASSERT_TRUE(PlayerProfile::SaveProfile(p, backups_));  // takes the first candidates
  auto backups = Snapshot(folder_.path());
  // The save itself changes every time and would hide whether the backups did.
  backups.erase(PlayerProfile::SAVE_NAME);
  EXPECT_EQ(backups.size(), SaveBackups::kSlots.size());
  // Nine saves five seconds apart end 50 seconds after the first one, still short of the youngest
  // slot's minute.
  for (int i = 0; i < 9; ++i) {
    engine::WallClock::Advance(5s);
    p.Gold.AddCurrency(10);
    ASSERT_TRUE(PlayerProfile::SaveProfile(p, backups_));
  }
  auto after = Snapshot(folder_.path());
  after.erase(PlayerProfile::SAVE_NAME);
  EXPECT_EQ(after, backups);
}

TEST_F(SaveBackupsTest, ThePreviousSessionCopyIsTheFileOnDiskAtTheFirstSaveOfARun) {
  PlayerProfile p;
  p.currentLevel = 5;
  ASSERT_TRUE(PlayerProfile::SaveProfile(p, backups_));
  EXPECT_FALSE(fs::exists(Slot(SaveBackups::kPreviousSession))) << "nothing was on disk";
  engine::WallClock::Advance(30s);
  p.currentLevel = 6;
  ASSERT_TRUE(PlayerProfile::SaveProfile(p, backups_));
  // What the next run finds on disk, and so exactly what its previous-session copy must hold.
  const std::string lastOfRun = ReadFile(SavePath());

  engine::WallClock::Advance(1h);
  // A new run: the profile loaded again, with backups of its own.
  BackupRotation nextRun;
  auto next = PlayerProfile::LoadProfile();
  ASSERT_TRUE(next.has_value());
  next->currentLevel = 7;
  ASSERT_TRUE(PlayerProfile::SaveProfile(*next, nextRun));
  EXPECT_EQ(ReadFile(Slot(SaveBackups::kPreviousSession)), lastOfRun);
  // More than a minute between saves, so the timed slots have work to do; the previous-session
  // copy must not move along with them.
  for (int i = 0; i < 3; ++i) {
    engine::WallClock::Advance(61s);
    ASSERT_TRUE(PlayerProfile::SaveProfile(*next, nextRun));
  }
  EXPECT_EQ(ReadFile(Slot(SaveBackups::kPreviousSession)), lastOfRun) << "taken once per run";
}

// On a disk with little room the save comes first: it is written, and the backups go without until
// there is room for them and a few saves more. The previous session's save is still kept, under a
// second name for the same file, which costs nothing.
TEST_F(SaveBackupsTest, ANearlyFullDiskKeepsTheSaveAndSkipsTheBackups) {
  Place("current_v2.json");  // the previous session's save
  PlayerProfile p = *PlayerProfile::LoadProfile();
  p.currentLevel = 40;
  // Disk sizes below are counted in saves of this length, so the cases keep their meaning if the
  // format grows.
  const std::uintmax_t saveBytes = SaveDocument::Write(p).size();
  struct Case {
    const char* what;
    std::uintmax_t free;
    bool slotsCopied;
  };
  const Case cases[] = {
      {"room for the save and two more", 3 * saveBytes, false},
      {"room for the save and four more, not a backup besides", 5 * saveBytes, false},
      {"plenty of room", 100 * saveBytes, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty folder with only the earlier save in it, and with a rotation
    // that has not yet warned.
    fs::remove_all(folder_.path());
    fs::create_directories(folder_.path());
    Place("current_v2.json");
    log_.Clear();
    BackupRotation run;
    {
      // The small disk lasts only for the three saves; the checks after the block run without it.
      TinyDisk disk(c.free);
      for (int save = 0; save < 3; ++save) {
        EXPECT_TRUE(PlayerProfile::SaveProfile(p, run)) << "save " << save;
        engine::WallClock::Advance(61s);
      }
    }
    EXPECT_EQ(SaveDocument::Inspect(ReadFile(SavePath())).readable, true);
    EXPECT_NE(ReadFile(SavePath()).find("\"currentLevel\": 40"), std::string::npos) << "the new save landed";
    // Kept in all three cases, even where no slot could be copied.
    EXPECT_EQ(ReadFile(Slot(SaveBackups::kPreviousSession)), FixtureText("current_v2.json"));
    for (const auto& slot : SaveBackups::kSlots) {
      EXPECT_EQ(fs::exists(SaveBackups::CandidatePath(SavePath(), slot.name)), c.slotsCopied) << slot.name;
    }
    EXPECT_EQ(fs::exists(Slot("1m")), c.slotsCopied);
    // Said once, not at every save.
    EXPECT_EQ(log_.Count("skipped"), c.slotsCopied ? 0u : 1u) << c.what;
    EXPECT_EQ(log_.ContainsWarning("the save itself is written"), !c.slotsCopied);
  }
}

// A backup that cannot be written (a full disk, a broken file) never costs the save.
TEST_F(SaveBackupsTest, ABackupThatCannotBeWrittenLeavesTheSaveWritten) {
  Place("current_v2.json");
  PlayerProfile p = *PlayerProfile::LoadProfile();
  p.currentLevel = 44;
  {
    // Only paths with ".backup-" in them fail, as on a full disk. The save's own name does not
    // match and its write goes through.
    FailingWrites backups(".backup-", ENOSPC);
    for (int save = 0; save < 2; ++save) {
      ASSERT_TRUE(PlayerProfile::SaveProfile(p, backups_)) << "save " << save;
      engine::WallClock::Advance(61s);
    }
  }
  EXPECT_NE(ReadFile(SavePath()).find("\"currentLevel\": 44"), std::string::npos);
  EXPECT_TRUE(log_.Contains("Cannot copy"));
  EXPECT_TRUE(log_.ContainsWarning("Backup gamesave.backup-previous-session.json not kept"));
  // Neither a slot nor, as the loop below shows, a temporary file may remain from a copy that
  // broke off.
  for (const auto& slot : SaveBackups::kSlots) EXPECT_FALSE(fs::exists(Slot(slot.name))) << slot.name;
  for (const auto& entry : fs::directory_iterator(folder_.path())) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << "no half backup left behind";
  }
}

// A later version of the game may have written what this one does not know; its file is copied aside
// whole before this version's first save replaces it, and the load says so.
TEST_F(SaveBackupsTest, ASaveOfANewerVersionIsCopiedAsideBeforeItIsSavedOver) {
  PlayerProfile p = LoadFixture("newer_v99.json");
  EXPECT_TRUE(log_.ContainsWarning("gamesave.json: DataVersion: 99 is newer than this game's format (2)"));
  EXPECT_EQ(p.DataVersion, 2) << "what this game writes is its own format";
  EXPECT_EQ(p.currentLevel, 37);
  ASSERT_TRUE(PlayerProfile::SaveProfile(p, backups_));
  // The name carries the foreign version and the clock's time at the moment of the copy.
  const fs::path aside = Path("gamesave.newer-v99-20261222T190000Z.json");
  ASSERT_TRUE(fs::exists(aside));
  EXPECT_EQ(ReadFile(aside), FixtureText("newer_v99.json")) << "copied whole, byte for byte";
  EXPECT_TRUE(log_.ContainsWarning("copied aside to gamesave.newer-v99-20261222T190000Z.json"));
  EXPECT_NE(ReadFile(SavePath()).find("\"DataVersion\": 2,"), std::string::npos);
  EXPECT_EQ(SaveBackups::ListNewerCopies(SavePath()), std::vector<fs::path>{aside});

  engine::WallClock::Advance(61s);
  ASSERT_TRUE(PlayerProfile::SaveProfile(p, backups_));
  // A new run looks at the file on disk afresh. It is now of version 2, so there is nothing to set
  // aside and the count stays at one.
  BackupRotation nextRun;
  ASSERT_TRUE(PlayerProfile::SaveProfile(p, nextRun));
  EXPECT_EQ(SaveBackups::ListNewerCopies(SavePath()).size(), 1u) << "the file of this version is not copied again";
}

TEST_F(SaveBackupsTest, ANewerSaveThatCannotBeCopiedAsideIsNotSavedOver) {
  PlayerProfile p = LoadFixture("newer_v99.json");
  {
    // Blocks just the copy aside. The save could be written, but it would destroy the only file of
    // the newer version, so it must be refused as a whole.
    FailingWrites copies(".newer-", EACCES);
    std::string why;
    EXPECT_FALSE(PlayerProfile::SaveProfile(p, backups_, &why));
    EXPECT_EQ(why, "the file there could not be moved or copied aside");
  }
  // Unchanged byte for byte, so another attempt still finds the newer save to copy.
  EXPECT_EQ(ReadFile(SavePath()), FixtureText("newer_v99.json"));
  EXPECT_TRUE(log_.Contains("Game not saved (" + SavePath().string() + "): it is a save of DataVersion 99"));
  // Once the copy can be made, the save goes ahead.
  ASSERT_TRUE(PlayerProfile::SaveProfile(p, backups_));
  EXPECT_EQ(SaveBackups::ListNewerCopies(SavePath()).size(), 1u);
}

TEST_F(SaveBackupsTest, AClockSetBackDoesNotFreezeTheRotation) {
  PlayerProfile p;
  ASSERT_TRUE(PlayerProfile::SaveProfile(p, backups_));
  engine::WallClock::Advance(60s);
  ASSERT_TRUE(PlayerProfile::SaveProfile(p, backups_));
  // A full day back: the stamps written so far now lie in the clock's future, and ages counted
  // from them come out negative.
  const auto setBack = At("2026-12-21T19:00:00Z");
  engine::WallClock::SetManual(setBack);
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(PlayerProfile::SaveProfile(p, backups_));
    engine::WallClock::Advance(60s);
  }
  EXPECT_GE(StampOf(Slot("1m")), setBack) << "the 1m slot moved on at the clock's new time";
}

TEST_F(SaveBackupsTest, AnUnreadableLoadMovesTheFileAsideAndLoadsTheNewestReadableBackup) {
  for (const char* damaged : {"truncated.json", "empty.json", "not_an_object.json"}) {
    SCOPED_TRACE(damaged);
    fs::remove_all(folder_.path());
    fs::create_directories(folder_.path());
    Place(damaged);
    Place("truncated.json", "gamesave.backup-1m.json");  // the newest file name, but unreadable
    // The planted stamps put the previous session's save (18:45) ahead of the 10m slot (18:40) and
    // the 1h slot (17:00). The choice has to follow the time inside the files and not the age in
    // their names, hence stage 33 below.
    PlaceSave("gamesave.backup-10m.json", "2026-12-22T18:40:00Z", 30);
    PlaceSave("gamesave.backup-previous-session.json", "2026-12-22T18:45:00Z", 33);
    PlaceSave("gamesave.backup-1h.json", "2026-12-22T17:00:00Z", 20);
    log_.Clear();

    PlayerProfile::LoadOutcome outcome = PlayerProfile::LoadOutcome::NoFile;
    const auto loaded = PlayerProfile::LoadProfile(&outcome);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(outcome, PlayerProfile::LoadOutcome::RecoveredBackup);
    EXPECT_EQ(loaded->currentLevel, 33);
    const fs::path aside = Path("gamesave.corrupt-20261222T190000Z.json");
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(ReadFile(aside), FixtureText(damaged)) << "moved whole, byte for byte";
    // Moved and not copied: until the next save there is no file under the usual name.
    EXPECT_FALSE(fs::exists(SavePath()));
    EXPECT_TRUE(log_.ContainsWarning("moved aside to gamesave.corrupt-20261222T190000Z.json"));
    EXPECT_TRUE(
        log_.ContainsWarning("Loading the backup gamesave.backup-previous-session.json, saved 2026-12-22T18:45:00Z"));

    // The next save, the first of the run, goes to the usual name and the moved-aside file stays.
    PlayerProfile profile = *loaded;
    BackupRotation run;
    // Nothing is under the usual name at this point, so this save has no bad file to deal with and
    // leaves the one set aside untouched.
    ASSERT_TRUE(PlayerProfile::SaveProfile(profile, run));
    EXPECT_EQ(ReadFile(aside), FixtureText(damaged));
  }
}

TEST_F(SaveBackupsTest, WithNoReadableBackupTheLoadGivesNothingAndSaysWhy) {
  Place("truncated.json");
  PlayerProfile::LoadOutcome outcome = PlayerProfile::LoadOutcome::Loaded;
  EXPECT_FALSE(PlayerProfile::LoadProfile(&outcome).has_value());
  // Told apart from NoFile, so a caller can see that a save was there and was lost.
  EXPECT_EQ(outcome, PlayerProfile::LoadOutcome::FreshAfterCorrupt);
  EXPECT_TRUE(log_.ContainsWarning("No backup reads: starting a fresh profile."));
  PlayerProfile fresh;
  // The load has already moved the damaged file away, and saving the fresh profile must not touch
  // it.
  ASSERT_TRUE(PlayerProfile::SaveProfile(fresh, backups_));
  EXPECT_EQ(ReadFile(Path("gamesave.corrupt-20261222T190000Z.json")), FixtureText("truncated.json"));
}

TEST_F(SaveBackupsTest, TwoBadFilesInOneSecondGetTwoNames) {
  Place("truncated.json");
  EXPECT_FALSE(PlayerProfile::LoadProfile().has_value());
  // The test clock has not moved, so the second file would get the same time in its name; the
  // added "-2" keeps the first from being overwritten.
  Place("not_an_object.json");
  EXPECT_FALSE(PlayerProfile::LoadProfile().has_value());
  EXPECT_EQ(ReadFile(Path("gamesave.corrupt-20261222T190000Z.json")), FixtureText("truncated.json"));
  EXPECT_EQ(ReadFile(Path("gamesave.corrupt-20261222T190000Z-2.json")), FixtureText("not_an_object.json"));
  EXPECT_EQ(SaveBackups::ListMovedAside(SavePath()).size(), 2u);
}

TEST_F(SaveBackupsTest, ASaveNeverReplacesAnUnreadableFileItDidNotLoad) {
  // A new data folder is a new session, as if no load had run.
  const fs::path other = folder_.path() / "other";
  ASSERT_TRUE(engine::Storage::SetDataFolder(other));
  fs::copy_file(FixturePath("truncated.json"), other / PlayerProfile::SAVE_NAME);
  PlayerProfile p;
  // No load came before this, so the save itself has to notice that the file on disk does not read
  // and move it aside.
  ASSERT_TRUE(PlayerProfile::SaveProfile(p, backups_));
  EXPECT_EQ(ReadFile(other / "gamesave.corrupt-20261222T190000Z.json"), FixtureText("truncated.json"));
  EXPECT_FALSE(fs::exists(other / "gamesave.backup-previous-session.json")) << "a bad file is no backup";
  EXPECT_TRUE(SaveDocument::Inspect(ReadFile(other / PlayerProfile::SAVE_NAME)).readable);
}

TEST_F(SaveBackupsTest, ListPutsReadableBackupsNewestFirstAndBrokenOnesLast) {
  // A broken file under the name of the youngest slot, to show that the name does not decide the
  // order.
  Place("empty.json", "gamesave.backup-1m.json");
  PlaceSave("gamesave.backup-10m.json", "2026-12-22T18:40:00Z", 30);
  // The US form of 18:50, which is later than the 18:40 above and so comes first. This holds only
  // if both forms are read as times and not compared as text.
  PlaceSave("gamesave.backup-1h.json", "12/22/2026 6:50:00 PM", 31);
  // Readable but with a stamp that is no time: it ranks below the dated backups and above the
  // broken one.
  PlaceSave("gamesave.backup-1h.next.json", "not a time", 32);
  Place("current_v2.json", "unrelated.json");
  const auto list = SaveBackups::List(SavePath());
  // Four of the five files placed, as unrelated.json does not carry a backup's name. Fatal, since
  // the entries are indexed below.
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0].path.filename(), "gamesave.backup-1h.json");
  EXPECT_EQ(list[0].currentLevel, 31);
  EXPECT_EQ(list[0].gold, 1234567.25);
  EXPECT_EQ(list[1].path.filename(), "gamesave.backup-10m.json");
  EXPECT_EQ(list[2].path.filename(), "gamesave.backup-1h.next.json");
  EXPECT_FALSE(list[2].savedAt.has_value());
  EXPECT_EQ(list[3].path.filename(), "gamesave.backup-1m.json");
  EXPECT_FALSE(list[3].readable);
  EXPECT_EQ(list[3].error, "the file is empty");
}

}  // namespace
}  // namespace bastivor
