// What a player has done over every world since the profile began, kept in the save and shown on the
// statistics page. The game counts into it where each thing happens (a kill, a placement, a prestige),
// so nothing here is worked out afresh from other state. Every count stops at its limit, never wraps.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace bastivor {

class LifetimeStats {
 public:
  struct WorldBest {
    std::int64_t world = 1;
    std::int64_t stage = 1;
    friend bool operator==(const WorldBest&, const WorldBest&) = default;
  };

  // Far past any play and still exact as a JSON number read into a double (2^53).
  static constexpr std::int64_t kMostCount = 9'000'000'000'000'000;
  // About 31,700 years.
  static constexpr double kMostSeconds = 1e12;
  // The worlds whose best stage is kept, the latest; the save stays small over thousands of prestiges.
  static constexpr std::size_t kMostWorldsKept = 100;

  // Seconds a frame played; a negative or non-finite one counts nothing.
  void AddPlayTime(double seconds) {
    if (!(seconds > 0) || !std::isfinite(seconds)) return;
    secondsPlayed = std::min(secondsPlayed + seconds, kMostSeconds);
  }
  void CountKill() { Count(enemiesKilled, 1); }
  void CountEscape() { Count(enemiesEscaped, 1); }
  void CountTowerPlaced() { Count(towersPlaced, 1); }
  void CountLevelsBought(std::int64_t levels) { Count(levelsBought, levels); }
  void CountPrestige(bool keepWorld) { Count(keepWorld ? keepWorldPrestiges : freePrestiges, 1); }
  // Amounts stop at `cap`, the gold account's.
  void AddOfflineGold(double gold, double cap) { Add(offlineGold, gold, cap); }
  // The gold earned in a world that a prestige is about to clear from the gold account.
  void BankWorldGold(double worldGold, double cap) { Add(goldEarnedPastWorlds, worldGold, cap); }
  void NoteGoldRate(double perSecond);
  // A stage started in `world`; worlds only ever come in rising order.
  void ReachStage(std::int64_t world, std::int64_t stage);

  // The best stage kept for `world`; 0 when none is.
  std::int64_t BestStageOf(std::int64_t world) const;
  // All gold ever earned: the past worlds' and `currentWorldGold`, at most `cap`.
  double GoldEarned(double currentWorldGold, double cap) const;

  double secondsPlayed = 0;
  std::int64_t enemiesKilled = 0;
  std::int64_t enemiesEscaped = 0;
  std::int64_t towersPlaced = 0;
  std::int64_t levelsBought = 0;
  double goldEarnedPastWorlds = 0;
  double offlineGold = 0;
  std::int64_t freePrestiges = 0;
  std::int64_t keepWorldPrestiges = 0;
  double bestGoldRate = 0;
  std::vector<WorldBest> bestStages;  // worlds rising, at most kMostWorldsKept

 private:
  static void Count(std::int64_t& counter, std::int64_t by);
  static void Add(double& total, double amount, double cap);
};

}  // namespace bastivor
