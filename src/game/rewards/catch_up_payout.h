// What one catch-up paid for an absence and how the gold was made, for whoever tells the player
// (the welcome-back dialog): the time away, the gold, and the rate, boost and research behind it.
#pragma once

namespace bastivor {

struct CatchUpPayout {
  double secondsAway = 0;
  double gold = 0;            // what was added to the gold account
  double goldPerSecond = 0;   // the best gold rate it was paid at
  double boostedSeconds = 0;  // the part of the absence the 2x boost doubled
  double goldMultiplier = 1;  // the research gold factor

  // The gold the doubled part added on top of the single rate.
  double BoostGold() const { return goldPerSecond * boostedSeconds * goldMultiplier; }
};

}  // namespace bastivor
