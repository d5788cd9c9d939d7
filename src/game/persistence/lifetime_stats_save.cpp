/*
 * Turns the statistics into one JSON object and back. Write and Read must use the same key names,
 * since each value is found again by its key alone. Read hands every field its lower and upper
 * bound together with a phrase naming the upper one.
 */
#include "game/persistence/lifetime_stats_save.h"

namespace bastivor {
namespace {

// The phrase that names the limit; the number itself is LifetimeStats::kMostCount.
constexpr const char* kMostCount = "the most a count holds";

}  // namespace

void LifetimeStatsSave::Write(const LifetimeStats& s, engine::JsonWriter& out) {
  out.BeginObject();
  out.Key("secondsPlayed").Number(s.secondsPlayed);
  out.Key("enemiesKilled").Integer(s.enemiesKilled);
  out.Key("enemiesEscaped").Integer(s.enemiesEscaped);
  out.Key("towersPlaced").Integer(s.towersPlaced);
  out.Key("levelsBought").Integer(s.levelsBought);
  out.Key("goldEarnedPastWorlds").Number(s.goldEarnedPastWorlds);
  out.Key("offlineGold").Number(s.offlineGold);
  out.Key("freePrestiges").Integer(s.freePrestiges);
  out.Key("keepWorldPrestiges").Integer(s.keepWorldPrestiges);
  out.Key("bestGoldRate").Number(s.bestGoldRate);
  out.Key("bestStages").BeginArray();
  // Each entry is a bare pair, world first: stage 40 in world 3 is written as [3,40].
  for (const LifetimeStats::WorldBest& best : s.bestStages)
    out.BeginArray().Integer(best.world).Integer(best.stage).EndArray();
  out.EndArray();
  out.EndObject();
}

void LifetimeStatsSave::Read(SaveFieldReader& document, LifetimeStats& s, double goldCap, std::int64_t currentWorld,
                             std::int64_t maximumLevel) {
  auto section = document.Section(kKey, "a save from before statistics were kept; every statistic starts at 0");
  // Without the section, the statistics stay as the caller passed them.
  if (!section) return;
  SaveFieldReader& r = *section;
  r.Number("secondsPlayed", s.secondsPlayed, 0, LifetimeStats::kMostSeconds, "the most time kept");
  // These four counts share one range, so a single loop reads them through pointers to their
  // fields.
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
  // Needs the world and highest stage of this same save, so the caller must read those first.
  r.WorldBests("bestStages", s.bestStages, currentWorld, maximumLevel);
  r.Finish();
}

}  // namespace bastivor
