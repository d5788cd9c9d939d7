#include "game/persistence/lifetime_stats_save.h"

#include <nlohmann/json.hpp>

namespace bastivor {
namespace {

constexpr const char* kMostCount = "the most a count holds";

}  // namespace

nlohmann::ordered_json LifetimeStatsSave::Write(const LifetimeStats& s) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["secondsPlayed"] = s.secondsPlayed;
  j["enemiesKilled"] = s.enemiesKilled;
  j["enemiesEscaped"] = s.enemiesEscaped;
  j["towersPlaced"] = s.towersPlaced;
  j["levelsBought"] = s.levelsBought;
  j["goldEarnedPastWorlds"] = s.goldEarnedPastWorlds;
  j["offlineGold"] = s.offlineGold;
  j["freePrestiges"] = s.freePrestiges;
  j["keepWorldPrestiges"] = s.keepWorldPrestiges;
  j["bestGoldRate"] = s.bestGoldRate;
  nlohmann::ordered_json bests = nlohmann::ordered_json::array();
  for (const LifetimeStats::WorldBest& best : s.bestStages) bests.push_back({best.world, best.stage});
  j["bestStages"] = std::move(bests);
  return j;
}

void LifetimeStatsSave::Read(SaveFieldReader& document, LifetimeStats& s, double goldCap, std::int64_t currentWorld,
                             std::int64_t maximumLevel) {
  auto section = document.Section(kKey, "a save from before statistics were kept; every statistic starts at 0");
  if (!section) return;
  SaveFieldReader& r = *section;
  r.Number("secondsPlayed", s.secondsPlayed, 0, LifetimeStats::kMostSeconds, "the most time kept");
  for (auto [key, field] :
       {std::pair{"enemiesKilled", &s.enemiesKilled}, std::pair{"enemiesEscaped", &s.enemiesEscaped},
        std::pair{"towersPlaced", &s.towersPlaced}, std::pair{"levelsBought", &s.levelsBought}}) {
    r.Integer(key, *field, 0, LifetimeStats::kMostCount, kMostCount);
  }
  r.Number("goldEarnedPastWorlds", s.goldEarnedPastWorlds, 0, goldCap, "the gold cap");
  r.Number("offlineGold", s.offlineGold, 0, goldCap, "the gold cap");
  r.Integer("freePrestiges", s.freePrestiges, 0, LifetimeStats::kMostCount, kMostCount);
  r.Integer("keepWorldPrestiges", s.keepWorldPrestiges, 0, LifetimeStats::kMostCount, kMostCount);
  r.Number("bestGoldRate", s.bestGoldRate, 0, goldCap, "the gold cap");
  r.WorldBests("bestStages", s.bestStages, currentWorld, maximumLevel);
  r.Finish();
}

}  // namespace bastivor
