// The longest stretch of a run without getting anywhere: only a prestige or a stage won above the
// world's record ends one, a new world starts its record afresh, and the run's two ends count.
#include "app/sim/progress_stretch.h"

#include <gtest/gtest.h>

namespace bastivor::app {
namespace {

StageRow Won(double at, std::int64_t stage, std::int64_t world = 1) { return {at, stage, true, 0, 0, world, 0}; }
StageRow Lost(double at, std::int64_t stage, std::int64_t world = 1) { return {at, stage, false, 0, 0, world, 0}; }

TEST(ProgressStretchTest, OnlyAPrestigeOrANewRecordOfTheWorldEndsAStretch) {
  struct Case {
    const char* what;
    std::vector<StageRow> rows;
    std::vector<double> prestiges;
    double end;
    double seconds, from, to;
  };
  const std::vector<Case> cases = {
      {"nothing happens", {}, {}, 500, 500, 0, 500},
      {"a steady climb, then stuck to the end",
       {Won(10, 1), Won(30, 2), Won(50, 3), Lost(80, 4)},
       {},
       200,
       150,
       50,
       200},
      {"losses and wins of old stages do not count",
       {Won(10, 1), Won(20, 2), Lost(40, 3), Won(60, 2), Lost(400, 3), Won(410, 3)},
       {},
       420,
       390,
       20,
       410},
      {"a prestige ends the stretch",
       {Won(10, 1), Won(20, 2), Lost(40, 3), Won(300, 1, 2), Won(310, 2, 2)},
       {250},
       320,
       230,
       20,
       250},
      {"a new world's stages are records again, though lower than the old world's",
       {Won(10, 5), Won(20, 6), Won(200, 1, 2), Won(260, 2, 2), Won(270, 3, 2)},
       {150},
       280,
       130,
       20,
       150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ProgressStretch::Stretch s = ProgressStretch::Longest(c.rows, c.prestiges, c.end);
    EXPECT_DOUBLE_EQ(s.seconds, c.seconds);
    EXPECT_DOUBLE_EQ(s.from, c.from);
    EXPECT_DOUBLE_EQ(s.to, c.to);
  }
}

}  // namespace
}  // namespace bastivor::app
