/*
 * Turns battle events into the counters, timeline rows and prestige times that are read when a run
 * ends. The handlers write through `this`, so the object must stay at one address for as long as
 * its subscriptions are held.
 */
#include "app/sim/sim_stats.h"

#include <algorithm>

#include "engine/core/time.h"
#include "game/battle/spawn_manager.h"
#include "game/core/game_main.h"
#include "game/persistence/player_profile.h"

namespace bastivor::app {

SimStats::SimStats() {
  killed_ = SpawnManager::OnEnemyKilled.Subscribe([this](Enemy&) { ++kills; });
  escaped_ = SpawnManager::OnEnemyEscaped.Subscribe([this](Enemy&) { ++escapes; });
  completed_ = SpawnManager::OnCompletedStage.Subscribe([this](double gps, std::int64_t stage, bool success) {
    ++(success ? stagesWon : stagesFailed);
    StageRow row{engine::Time::timeAsDouble(), stage, success, gps};
    // Without a profile the row keeps its defaults: gold 0, world 1 and prestige points 0.
    if (const PlayerProfile* profile = GameMain::PlayerProfile) {
      row.gold = profile->Gold.Amount();
      row.world = profile->currentWorld;
      row.prestigePoints = profile->Prestige.Amount();
    }
    timeline.push_back(row);
  });
  newBest_ = SpawnManager::OnNewBestGPS.Subscribe(
      [this](double, double newBest, std::int64_t) { bestGps = std::max(bestGps, newBest); });
  // Raised by every prestige, whether or not it keeps the world.
  prestiged_ = GameMain::OnSoftPrestige.Subscribe([this] { prestigeSeconds.push_back(engine::Time::timeAsDouble()); });
}

}  // namespace bastivor::app
