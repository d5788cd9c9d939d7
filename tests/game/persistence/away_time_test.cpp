// The time a profile was away, at the edges of what a stamp can say: the clock's nanoseconds span only
// about 1678 to 2262, and a difference across that used to overflow (0 s, or 290 years of gold).
#include <gtest/gtest.h>

#include <string>

#include "game/persistence/save_folder_test_base.h"

namespace bastivor {
namespace {

using namespace testing_persistence;

class AwayTimeTest : public SaveFolderTest {};  // the clock stands at 2026-12-22T19:00:00Z

TEST_F(AwayTimeTest, ALoginStampCountsOnlyBetweenTheProfilesCreationAndNow) {
  struct Case {
    const char* login;
    double seconds;
    const char* warning;  // empty: none
  };
  const Case cases[] = {
      {"2026-12-22T18:00:00Z", 3600, ""},
      {"2026-12-22T19:00:00Z", 0, ""},
      {"2026-01-01T00:00:00Z", 30740400, ""},  // the moment of creation
      {"2025-12-31T23:59:59Z", 0, "is before the profile was created (2026-01-01T00:00:00Z)"},
      {"1969-12-31T23:59:59Z", 0, "is before 1970"},
      {"1678-01-01T00:00:00Z", 0, "is before 1970"},
      {"1700-06-01T12:00:00Z", 0, "is before 1970"},
      {"1733-01-01T00:00:00Z", 0, "is before 1970"},
      {"1735-01-01T00:00:00Z", 0, "is before 1970"},
      {"2026-12-22T19:00:01Z", 0, "is in the future (the clock says 2026-12-22T19:00:00Z)"},
      {"2262-04-11T23:47:16Z", 0, "is in the future"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.login);
    log_.Clear();
    PlayerProfile p;
    p.creationTime = "2026-01-01T00:00:00Z";
    p.lastLoginTime = c.login;
    EXPECT_EQ(p.GetSecondsSinceLogin(), c.seconds);
    if (*c.warning) {
      EXPECT_TRUE(log_.ContainsWarning(std::string("lastLoginTime \"") + c.login + "\" " + c.warning));
    } else {
      EXPECT_FALSE(log_.ContainsWarning("lastLoginTime"));
    }
  }
}

TEST_F(AwayTimeTest, AnUnreadableCreationTimeSetsNoEarliestLogin) {
  PlayerProfile p;
  p.creationTime = "long ago";
  p.lastLoginTime = "1970-01-01T00:00:00Z";
  EXPECT_EQ(p.GetSecondsSinceLogin(), 1797966000);
  EXPECT_EQ(p.GetSecondsSinceInstall(), 0);
  EXPECT_TRUE(log_.ContainsWarning("creationTime \"long ago\" is not a time stamp"));
}

TEST_F(AwayTimeTest, ACreationTimeOutsideItsRangeCountsNoAge) {
  for (const char* created : {"1700-01-01T00:00:00Z", "2030-01-01T00:00:00Z"}) {
    SCOPED_TRACE(created);
    PlayerProfile p;
    p.creationTime = created;
    EXPECT_EQ(p.GetSecondsSinceInstall(), 0);
    EXPECT_TRUE(log_.ContainsWarning(std::string("creationTime \"") + created + "\""));
  }
}

// Older saves may lack the creation time; their last login must still pay.
TEST_F(AwayTimeTest, ASaveWithoutACreationTimeStillPaysItsAbsence) {
  std::string text = FixtureText("current_v2.json");
  const auto at = text.find("\"creationTime\"");
  ASSERT_NE(at, std::string::npos);
  text.erase(at, text.find('\n', at) - at + 1);
  WriteFile(SavePath(), text);
  const auto loaded = PlayerProfile::LoadProfile();
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->GetSecondsSinceLogin(), 11 * 60 + 51);
  EXPECT_EQ(loaded->creationTime, "2026-12-22T18:48:09Z");
}

}  // namespace
}  // namespace bastivor
