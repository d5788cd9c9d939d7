// The start-up message of a save that did not read: the backup loaded and its age, or a new game, and
// where the damaged file went; nothing when the save read.
#include "game/ui/save_notices/save_restored_ui.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "engine/core/utc_time.h"
#include "engine/core/wall_clock.h"
#include "engine/ui/text.h"
#include "game/ui/hud_fixture.h"

namespace bastivor {
namespace {

using Outcome = PlayerProfile::LoadOutcome;

// Checks the texts alone, without a game: the report chooses the title and message, and the second
// argument of MessageFor is the backup's age in seconds.
TEST(SaveRestoredTextTest, SaysWhichBackupHowOldAndWhereTheDamagedFileIs) {
  PlayerProfile::LoadReport restored{Outcome::RecoveredBackup, "gamesave.corrupt-20261222T184809Z.json",
                                     "gamesave.backup-10m.json", "2026-12-22T18:30:00Z"};
  EXPECT_EQ(SaveRestoredUI::TitleFor(restored), "Save restored");
  // 754 seconds are 12 minutes and 34 seconds, and the age is rounded down to 12 minutes.
  EXPECT_EQ(SaveRestoredUI::MessageFor(restored, 754),
            "Your save file could not be read, so\nthe backup of 12 minutes ago was loaded.\n"
            "The damaged file is kept as\ngamesave.corrupt-20261222T184809Z.json");
  PlayerProfile::LoadReport fresh{Outcome::FreshAfterCorrupt, "", "", std::nullopt};
  EXPECT_EQ(SaveRestoredUI::TitleFor(fresh), "Save could not be read");
  EXPECT_EQ(SaveRestoredUI::MessageFor(fresh, 0),
            "Neither your save nor a backup could\nbe read, so a new game has begun.\n"
            "The damaged file could not be moved,\nso the game will not save over it.");
  // An empty title stands for nothing to tell, both when the save read and when there was no file.
  for (const Outcome quiet : {Outcome::Loaded, Outcome::NoFile}) {
    EXPECT_EQ(SaveRestoredUI::TitleFor({quiet, "", "", std::nullopt}), "");
  }
  struct Case {
    double seconds;
    const char* age;
  };
  // The pairs around 60 and 3600 fix the limits: 59.9 is still under a minute, 3599 gives 59 whole
  // minutes and 7300 gives 2 hours. A negative age, as from a clock set back, counts as under a
  // minute.
  for (const Case& c :
       {Case{0, "under a minute"}, Case{59.9, "under a minute"}, Case{60, "1 minute"}, Case{3599, "59 minutes"},
        Case{3600, "1 hour"}, Case{7300, "2 hours"}, Case{86400, "1 day"}, Case{-5, "under a minute"}}) {
    EXPECT_EQ(SaveRestoredUI::Age(c.seconds), c.age) << c.seconds;
  }
}

class SaveRestoredTest : public testing_hud::HudTest {};

// A damaged save with a good backup beside it: the game starts on the backup and says so at once.
TEST_F(SaveRestoredTest, ADamagedSaveRestoredFromABackupIsToldAtStartUp) {
  // Time passing during the boot can only add to the three hours, and rounding down still gives 3.
  const auto now = engine::WallClock::UtcNow();
  // The temporary stream closes at the end of the statement, so the file is complete on disk
  // before the boot reads it.
  std::ofstream(folder.path() / "gamesave.json") << "{ \"DataVersion\": 2, \"Gold\": ";  // cut short
  std::ofstream(folder.path() / "gamesave.backup-1h.json")
      << R"({"DataVersion": 2, "lastLoginTime": ")" << engine::FormatIsoUtc(now - std::chrono::hours(3))
      << R"(", "tutorialSteps": ["DragTower", "DefeatMonsters", "UpgradeTowers"]})";
  // Both files must exist by now, because the save is loaded during the boot.
  BootWithInterface();
  Step();
  ASSERT_TRUE(Find("SaveRestoredDialog")->activeInHierarchy());
  const std::string text =
      Find("SaveRestoredDialog")->FindChild("Window")->FindChild("Message")->GetComponent<engine::Text>()->text();
  EXPECT_NE(text.find("the backup of 3 hours ago was loaded"), std::string::npos) << text;
  // Only the prefix is compared, since the rest of the name varies with the time.
  EXPECT_NE(text.find("gamesave.corrupt-"), std::string::npos) << text;
}

TEST_F(SaveRestoredTest, ASaveThatReadsShowsNothing) {
  BootWithInterface();
  Step();
  // The dialog object is there even with nothing to tell; it just stays inactive.
  EXPECT_FALSE(Find("SaveRestoredDialog")->activeInHierarchy());
}

}  // namespace
}  // namespace bastivor
