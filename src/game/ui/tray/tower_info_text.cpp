/*
 * Derives a tower's role and its formatted numbers from its template, keeping no state. RoleOf
 * tests the template's traits one after another and joins what it finds. The number methods take
 * damage, speed and cost from CalcUtils and BuildManager and the range straight from the template;
 * Number does the digits for damage, speed and range.
 */
#include "game/ui/tray/tower_info_text.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "game/battle/build_manager.h"
#include "game/economy/calc_utils.h"

namespace bastivor {

namespace {

std::string Join(const std::vector<std::string>& parts, const std::string& between) {
  std::string out;
  for (const std::string& part : parts) out += (out.empty() ? "" : between) + part;
  return out;
}

}  // namespace

// The order of the checks is the order of the words: a freezing tower with splash starts "Freeze ·
// Splash". Only the two fire rates exclude each other, and a rate between 0.25 and 3 adds no word.
TowerInfoText::Role TowerInfoText::RoleOf(const TowerTemplate& type) {
  std::vector<std::string> titles;
  std::vector<std::string> sentences;
  const bool freezes = std::find(type.TowerProperties.begin(), type.TowerProperties.end(), TowerProperties::Freeze) !=
                       type.TowerProperties.end();
  if (freezes) {
    titles.emplace_back("Freeze");
    sentences.emplace_back("Slows every enemy it hits for a few seconds.");
  }
  if (type.SplashRadius > 0) {
    titles.emplace_back("Splash");
    sentences.emplace_back("Each hit also hurts the enemies around it.");
  }
  if (type.Range >= kLongRange) {
    titles.emplace_back("Long range");
    sentences.emplace_back("Reaches enemies far along the path.");
  }
  if (type.AttacksPerSecond >= kRapidFire) {
    titles.emplace_back("Rapid fire");
    sentences.emplace_back("A stream of light shots.");
  } else if (type.AttacksPerSecond <= kHeavyHitter) {
    titles.emplace_back("Heavy hitter");
    sentences.emplace_back("One slow, crushing shot at a time.");
  }
  if (!type.TrackTarget) {
    titles.emplace_back("Lobbed");
    sentences.emplace_back("Shots land where the enemy stood.");
  }
  if (titles.empty()) {
    titles.emplace_back("Single target");
    sentences.emplace_back("Shots that chase one enemy at a time.");
  }
  // A middle dot between the words, written as UTF-8.
  return {Join(titles, " \xC2\xB7 "), Join(sentences, " ")};
}

std::string TowerInfoText::Damage(const TowerTemplate& type) {
  return Number(CalcUtils::GetTowerDamage(type, 1)) + " per hit";
}

std::string TowerInfoText::AttacksPerSecond(const TowerTemplate& type) {
  return Number(static_cast<double>(CalcUtils::GetTowerSpeed(type)));
}

std::string TowerInfoText::Range(const TowerTemplate& type) {
  // Exactly 3 is medium and exactly 5 is long, the same bound RoleOf uses for its long range.
  const char* word = type.Range < kShortRange ? "short" : type.Range >= kLongRange ? "long" : "medium";
  return fmt::format("{} ({})", Number(type.Range), word);
}

std::string TowerInfoText::Price(const TowerTemplate& type) {
  return CalcUtils::FormatNumber(BuildManager::GetNewTowerCost(type), false) + " gold";
}

std::string TowerInfoText::Number(double value) {
  // The negated test catches NaN as well as negative values, since value >= 0 is false for both.
  if (value >= 1000 || !(value >= 0)) return CalcUtils::FormatNumber(value, false);
  // Trailing zeros go first, then a bare point: 5.5 becomes "5.50" and "5.5", 100 becomes
  // "100.00", "100." and "100". The point stops the loop, so zeros of the whole part survive.
  std::string text = fmt::format("{:.2f}", value);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

}  // namespace bastivor
