// The generated upgrade table: comma-separated rows (name, cost, value, tower position, type word,
// identifier) that most global upgrades come from. The content loader parses the text once; the
// upgrade controller turns the parsed rows into upgrade records when it starts.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "game/core/tower_template.h"
#include "game/core/upgrade_template.h"
#include "game/progression/generated_upgrade.h"

namespace bastivor {

struct GameConfigTemplate;

struct GeneratedUpgradeTemplate {
  // Something a row of the table got wrong. An error row is left out of the list; a warning row is kept.
  struct Finding {
    bool error = true;
    std::size_t line = 0;  // from 1
    std::string message;
  };

  std::string sourceName;                       // file the text came from, for messages
  std::string text;                             // the table, one row per line
  std::vector<TowerTemplatePtr> towersByIndex;  // the tower types the rows name by position, from 0
  std::vector<GeneratedUpgrade> generatedUpgradeList;

  // Replaces the row list with the rows of `text`; lines whose first field is empty are skipped.
  std::vector<Finding> ProcessString();
  // Fresh upgrade records, one per row in row order, with icons from the tower or the configuration.
  std::vector<UpgradeTemplatePtr> GetGeneratedUpgrades(const GameConfigTemplate& config) const;
};

}  // namespace bastivor
