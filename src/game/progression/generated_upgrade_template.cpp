/*
 * Turns comma-separated text into upgrade rows, and the rows into upgrade records. ProcessString
 * splits the text into lines and fields as views into `text`, checks each row and replaces
 * generatedUpgradeList with the rows that passed, returning a finding for each problem.
 * GetGeneratedUpgrades reads that list, the tower types its rows point to and the configuration's
 * icons, so the text has to be processed first.
 */
#include "game/progression/generated_upgrade_template.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/number_text.h"
#include "game/core/game_config_template.h"

namespace bastivor {
namespace {

// Fewer fields refuse the row, further ones are ignored; the message in ProcessString spells out
// the same 6.
constexpr std::size_t kColumns = 6;

// Lines end at a line feed, a carriage return, or the pair; a spreadsheet's CRLF is one break.
std::vector<std::string_view> SplitLines(std::string_view text) {
  // Blank lines are kept so that line numbers match the text: "a\n\nb" gives "a", "" and "b".
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // Text that ends in a break adds no empty last line.
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (std::size_t comma = line.find(','); comma != std::string_view::npos; comma = line.find(',', start)) {
    fields.push_back(line.substr(start, comma - start));
    start = comma + 1;
  }
  // What follows the last comma is pushed even when empty, so an empty line still gives one field
  // and the caller may read fields[0].
  fields.push_back(line.substr(start));
  return fields;
}

// Spreadsheets pad numbers with spaces now and then; that is no reason to refuse the row.
std::string_view TrimSpaces(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// A number in the whole field, with a period for the decimal point whatever the machine's settings.
template <typename T>
std::optional<T> ParseNumber(std::string_view field) {
  field = TrimSpaces(field);
  // std::from_chars takes no leading plus, so "+5" is read as "5".
  if (!field.empty() && field.front() == '+') field.remove_prefix(1);
  if constexpr (std::is_floating_point_v<T>) {
    const std::optional<double> value = engine::NumberText::Parse(field);
    // NaN would pass the caller's `< 0` and `<= 0` checks, since those comparisons are false for
    // it.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return static_cast<T>(*value);
  } else {
    T value{};
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The end check refuses leftovers such as "3x"; a number too big for T comes back as an error
    // code.
    if (field.empty() || ec != std::errc() || end != field.data() + field.size()) return std::nullopt;
    return value;
  }
}

}  // namespace

std::vector<GeneratedUpgradeTemplate::Finding> GeneratedUpgradeTemplate::ProcessString() {
  std::vector<Finding> findings;
  std::vector<GeneratedUpgrade> rows;
  std::size_t lineNumber = 0;
  for (std::string_view line : SplitLines(text)) {
    ++lineNumber;
    const std::vector<std::string_view> fields = SplitFields(line);
    if (fields[0].empty()) continue;  // blank lines and lines starting with a comma hold no row
    auto fail = [&](std::string message) { findings.push_back({true, lineNumber, std::move(message)}); };
    // Checked first and on its own, because the code below reads up to fields[5].
    if (fields.size() < kColumns) {
      fail(fmt::format("has {} field(s) but a row needs 6: name, cost, value, tower position, type, identifier",
                       fields.size()));
      continue;
    }
    GeneratedUpgrade row;
    row.name = std::string(fields[0]);
    const std::optional<double> cost = ParseNumber<double>(fields[1]);
    const std::optional<double> value = ParseNumber<double>(fields[2]);
    // Failures are collected instead of leaving at the first, so a row with a bad cost and a bad
    // value reports both.
    bool ok = true;
    if (!cost || *cost < 0) {
      fail(fmt::format("cost (field 2) is \"{}\"; expected a number of gold, 0 or more", fields[1]));
      ok = false;
    }
    // The upgrade controller multiplies these values together, so a single 0 would bring the whole
    // product to 0.
    if (!value || *value <= 0) {
      fail(fmt::format("value (field 3) is \"{}\"; expected a factor above 0", fields[2]));
      ok = false;
    }
    const std::string_view word = fields[4];
    if (word == "Damage" || word == "Speed") {
      row.upgradeType = word == "Damage" ? UpgradeType::TowerDamage : UpgradeType::TowerAttackSpeed;
      // With three towers, 0 to 2 pick one, 3 is refused and -1 leaves towerTemplate empty, which
      // means every tower. A gold row's position is not read.
      const std::optional<std::int32_t> position = ParseNumber<std::int32_t>(fields[3]);
      if (!position) {
        fail(fmt::format("tower position (field 4) is \"{}\"; expected a whole number, negative for every tower",
                         fields[3]));
        ok = false;
      } else if (*position >= 0 && static_cast<std::size_t>(*position) >= towersByIndex.size()) {
        fail(fmt::format("tower position (field 4) is {} but the table names only {} tower(s), positions 0 to {}",
                         *position, towersByIndex.size(), static_cast<std::int64_t>(towersByIndex.size()) - 1));
        ok = false;
      } else if (*position >= 0) {
        row.towerTemplate = towersByIndex[static_cast<std::size_t>(*position)];
      }
    } else if (word != "Gold") {
      // The type word is case-sensitive; anything else pays out as gold, which is rarely what was meant.
      findings.push_back({false, lineNumber,
                          fmt::format("type (field 5) \"{}\" is not Damage, Speed or Gold (letter case counts); "
                                      "the row is read as a gold upgrade",
                                      word)});
    }
    row.identifier = std::string(fields[5]);
    if (row.identifier.empty()) {
      fail("identifier (field 6) is empty; saves remember upgrades by it");
      ok = false;
    }
    if (!ok) continue;
    row.cost = *cost;
    row.value = *value;
    rows.push_back(std::move(row));
  }
  generatedUpgradeList = std::move(rows);
  return findings;
}

std::vector<UpgradeTemplatePtr> GeneratedUpgradeTemplate::GetGeneratedUpgrades(const GameConfigTemplate& config) const {
  std::vector<UpgradeTemplatePtr> upgrades;
  upgrades.reserve(generatedUpgradeList.size());
  for (const GeneratedUpgrade& row : generatedUpgradeList) {
    // New objects on each call: records from two calls never compare equal as pointers.
    auto upgrade = std::make_shared<UpgradeTemplate>();
    // The record's name carries the identifier that saves store; the row's own name goes to
    // UpgradeName.
    upgrade->name = row.identifier;
    upgrade->UpgradeName = row.name;
    upgrade->isPrestige = false;
    upgrade->CurrencyType = CurrencyType::Gold;
    upgrade->Cost = row.cost;
    upgrade->AffectedTower = row.towerTemplate;
    if (row.towerTemplate) {
      upgrade->Image = row.towerTemplate->UpgradeIcon;
    } else {
      // Without a tower, damage and speed rows share the damage icon.
      upgrade->Image = row.upgradeType == UpgradeType::AllGold ? config.upgradeGoldIcon : config.upgradeDamageIcon;
    }
    upgrade->UpgradeType = row.upgradeType;
    upgrade->UpgradeValue = row.value;
    upgrades.push_back(std::move(upgrade));
  }
  return upgrades;
}

}  // namespace bastivor
