/*
 * Adds to the lifetime counters with limits and keeps a short list of best stages, newest world
 * last. Bad amounts are ignored, so a total never falls or turns NaN.
 */
#include "game/persistence/lifetime_stats.h"

#include <algorithm>
#include <cmath>

namespace bastivor {

void LifetimeStats::Count(std::int64_t& counter, std::int64_t by) {
  if (by <= 0) return;
  // Compares with the room left, because adding first could overflow.
  counter = by >= kMostCount - counter ? kMostCount : counter + by;
}

void LifetimeStats::Add(double& total, double amount, double cap) {
  // The negated test also catches NaN.
  if (!(amount > 0) || !std::isfinite(amount)) return;
  total = std::min(total + amount, cap);
}

void LifetimeStats::NoteGoldRate(double perSecond) {
  if (std::isfinite(perSecond) && perSecond > bestGoldRate) bestGoldRate = perSecond;
}

void LifetimeStats::ReachStage(std::int64_t world, std::int64_t stage) {
  // The current world is the last entry but for its first stage, so this is a look at the end.
  if (!bestStages.empty() && bestStages.back().world == world) {
    bestStages.back().stage = std::max(bestStages.back().stage, stage);
    return;
  }
  // Refusing an older world keeps the list in rising order, which the look at the end relies on.
  if (!bestStages.empty() && bestStages.back().world > world) return;
  bestStages.push_back({world, stage});
  // The front entry is the oldest world.
  if (bestStages.size() > kMostWorldsKept) bestStages.erase(bestStages.begin());
}

std::int64_t LifetimeStats::BestStageOf(std::int64_t world) const {
  // Searches from the end, where recent worlds are.
  const auto it = std::find_if(bestStages.rbegin(), bestStages.rend(),
                               [world](const WorldBest& best) { return best.world == world; });
  return it == bestStages.rend() ? 0 : it->stage;
}

double LifetimeStats::GoldEarned(double currentWorldGold, double cap) const {
  const double current = std::isfinite(currentWorldGold) && currentWorldGold > 0 ? currentWorldGold : 0;
  return std::min(goldEarnedPastWorlds + current, cap);
}

}  // namespace bastivor
