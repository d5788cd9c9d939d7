// The figures one simulated run reports, written as one JSON object: the simulate command's output.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/sim/sim_stats.h"
#include "game/persistence/lifetime_stats.h"

namespace bastivor::app {

struct SimSummary {
  double gameSeconds = 0;
  std::int64_t frames = 0;
  double wallSeconds = 0;
  std::int64_t stage = 0;
  std::int64_t highestStage = 0;
  double gold = 0;
  double goldEarned = 0;  // the world total now plus that of every world this run ended
  std::int64_t kills = 0;
  std::int64_t escapes = 0;
  std::int64_t stagesWon = 0;
  std::int64_t stagesFailed = 0;
  double bestGps = 0;
  std::int32_t towers = 0;
  std::int64_t towerLevels = 0;  // summed over the standing towers
  std::int64_t levelsBought = 0;
  std::int64_t prestiges = 0;
  double prestigePoints = 0;
  std::int64_t world = 1;
  std::int64_t researchBought = 0;
  double boostLeft = 0;
  std::int64_t goldBonuses = 0;
  double firstPrestigeSeconds = -1;  // game time of the run's first prestige; below 0 when none came
  // The longest stretch with neither a prestige nor a new highest stage of the world (ProgressStretch).
  double longestStallSeconds = 0;
  std::int64_t seed = 0;
  // Game seconds of the first win of stages 10, 15, 20, ... reached in this run.
  std::vector<std::pair<std::int64_t, double>> firstWins;
  // The profile's own statistics at the end: those of a save the run started from, and then the run's.
  LifetimeStats lifetime;
  double lifetimeGoldEarned = 0;
  std::string firstPlay;

  std::string ToJson() const;
};
}  // namespace bastivor::app
