// What the tray's info card says about a tower type, in a player's words: its role, read from its
// content (splash, freeze, long range, rapid fire, ...), and its numbers as the card writes them.
#pragma once

#include <string>

#include "game/core/tower_template.h"

namespace bastivor {

class TowerInfoText {
 public:
  // Where a tower's reach counts as short or long, in world units (the path runs 30-45 of them).
  static constexpr float kShortRange = 3.f;
  static constexpr float kLongRange = 5.f;
  // At least this many attacks a second is rapid fire; at most this many, a heavy hitter.
  static constexpr float kRapidFire = 3.f;
  static constexpr float kHeavyHitter = 0.25f;

  struct Role {
    std::string title;        // a few words: "Splash · Freeze"
    std::string explanation;  // a sentence for each of them
  };

  static Role RoleOf(const TowerTemplate& type);
  // The damage of one hit of a new tower (level 1, with the research bought so far).
  static std::string Damage(const TowerTemplate& type);
  static std::string AttacksPerSecond(const TowerTemplate& type);
  // The range with its word: "5.5 (long)".
  static std::string Range(const TowerTemplate& type);
  // What the next tower of the type costs.
  static std::string Price(const TowerTemplate& type);
  // Up to two decimals below a thousand ("1.25", "0.11", "5"), the game's short form above.
  static std::string Number(double value);
};

}  // namespace bastivor
