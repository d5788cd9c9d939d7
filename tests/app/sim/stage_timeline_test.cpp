// The timeline's CSV: its columns, the world and the prestige points among them, and how numbers
// are written.
#include "app/sim/stage_timeline.h"

#include <gtest/gtest.h>

namespace bastivor::app {
namespace {

TEST(StageTimelineTest, OneRowPerStageWithTheWorldAndThePrestigePointsHeld) {
  const std::vector<StageRow> rows{{24.25, 1, true, 1.07291, 13.851, 1, 0},
                                   {90061.5, 68, false, 9.03228e+07, 2.38898e+11, 14, 4096}};
  EXPECT_EQ(StageTimeline::ToCsv(rows),
            "game_seconds,stage,success,gold_per_second,gold,world,prestige_points\n"
            "24.250,1,1,1.07291,13.851,1,0\n"
            "90061.500,68,0,9.03228e+07,2.38898e+11,14,4096\n");
}

}  // namespace
}  // namespace bastivor::app
