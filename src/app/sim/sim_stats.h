// What a simulated run counts, heard from the battle's own events: kills, escapes, stages won and
// failed, the best rate seen, one timeline row per finished stage and the game time of each prestige.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/event.h"

namespace bastivor::app {

struct StageRow {
  double gameSeconds = 0;
  std::int64_t stage = 0;
  bool success = false;
  double goldPerSecond = 0;
  double gold = 0;  // the balance when the stage ended
  std::int64_t world = 1;
  double prestigePoints = 0;  // held when the stage ended
};

class SimStats {
 public:
  // Subscribes at once; every event raised while this lives is counted.
  SimStats();

  std::int64_t kills = 0;
  std::int64_t escapes = 0;
  std::int64_t stagesWon = 0;
  std::int64_t stagesFailed = 0;
  double bestGps = 0;
  std::vector<StageRow> timeline;
  std::vector<double> prestigeSeconds;

 private:
  engine::Subscription killed_;
  engine::Subscription escaped_;
  engine::Subscription completed_;
  engine::Subscription newBest_;
  engine::Subscription prestiged_;
};

}  // namespace bastivor::app
