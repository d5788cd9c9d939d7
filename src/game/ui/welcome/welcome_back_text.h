// The words of the welcome back: how long the player was away in days, hours and minutes, and what
// the catch-up paid and how (best rate, the part the boost doubled, the research factor). The dialog
// and its log line read the same text.
#pragma once

#include <string>

#include "game/rewards/catch_up_payout.h"

namespace bastivor {

class WelcomeBackText {
 public:
  // Whole minutes of absence, counted down to the minute: "2 days 3 h 5 min", "1 day", "3 h",
  // "45 min"; under a minute reads "0 min".
  static std::string Duration(double seconds);
  // "You were away 3 h 5 min." over "+12.3K gold".
  static std::string Summary(const CatchUpPayout& payout);
  // One line each: the rate, the boost's part, the research factor.
  static std::string Breakdown(const CatchUpPayout& payout);
  // The whole text on one line, starting "Welcome back".
  static std::string LogLine(const CatchUpPayout& payout);

 private:
  static std::string Gold(double gold);
  static std::string Rate(double goldPerSecond);
  static std::string BoostPart(const CatchUpPayout& payout, bool opensLine);
};

}  // namespace bastivor
