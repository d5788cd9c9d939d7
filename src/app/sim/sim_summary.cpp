/*
 * Builds one JSON object from the summary and returns it as a single line of text. The keys come
 * out in the order they are assigned here, because ordered_json keeps insertion order.
 */
#include "app/sim/sim_summary.h"

#include <nlohmann/json.hpp>

namespace bastivor::app {

std::string SimSummary::ToJson() const {
  nlohmann::ordered_json doc;
  doc["game_seconds"] = gameSeconds;
  doc["frames"] = frames;
  doc["wall_seconds"] = wallSeconds;
  doc["stage"] = stage;
  doc["highest_stage"] = highestStage;
  doc["gold"] = gold;
  doc["gold_earned"] = goldEarned;
  doc["kills"] = kills;
  doc["escapes"] = escapes;
  doc["stages_won"] = stagesWon;
  doc["stages_failed"] = stagesFailed;
  doc["best_gps"] = bestGps;
  doc["towers"] = towers;
  doc["tower_levels"] = towerLevels;
  doc["levels_bought"] = levelsBought;
  doc["prestiges"] = prestiges;
  doc["prestige_points"] = prestigePoints;
  doc["world"] = world;
  doc["research_bought"] = researchBought;
  doc["boost_left"] = boostLeft;
  doc["gold_bonuses"] = goldBonuses;
  // A value below 0 becomes null, so a run without a prestige (-1) cannot be taken for one at 0
  // seconds.
  doc["first_prestige_seconds"] = firstPrestigeSeconds >= 0 ? nlohmann::ordered_json(firstPrestigeSeconds) : nullptr;
  doc["longest_stall_seconds"] = longestStallSeconds;
  doc["seed"] = seed;
  // ordered_json stores its members in a vector, so a new key in `doc` can move the others. `wins`
  // is therefore filled before "lifetime" is added, and is not used after it.
  auto& wins = doc["first_win_seconds"] = nlohmann::ordered_json::object();
  // JSON keys are strings: the pair (10, 95.5) becomes "10": 95.5. Without wins the object stays
  // {}.
  for (const auto& [stageNumber, seconds] : firstWins) wins[std::to_string(stageNumber)] = seconds;
  auto& life = doc["lifetime"] = nlohmann::ordered_json::object();
  life["seconds_played"] = lifetime.secondsPlayed;
  life["enemies_killed"] = lifetime.enemiesKilled;
  life["enemies_escaped"] = lifetime.enemiesEscaped;
  life["towers_placed"] = lifetime.towersPlaced;
  life["levels_bought"] = lifetime.levelsBought;
  life["gold_earned"] = lifetimeGoldEarned;
  life["offline_gold"] = lifetime.offlineGold;
  life["free_prestiges"] = lifetime.freePrestiges;
  life["keep_world_prestiges"] = lifetime.keepWorldPrestiges;
  life["best_gold_rate"] = lifetime.bestGoldRate;
  auto& bests = life["best_stages"] = nlohmann::ordered_json::object();
  for (const LifetimeStats::WorldBest& best : lifetime.bestStages) bests[std::to_string(best.world)] = best.stage;
  life["first_play"] = firstPlay;
  return doc.dump();
}

}  // namespace bastivor::app
