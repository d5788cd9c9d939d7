/*
 * Holds the table that links target names to entry functions. It is built on first use, and
 * FindEntry scans it for an exact match; on null, fuzz_main.cpp aborts before running an input.
 */
#include "fuzz_entries.h"

namespace bastivor::fuzz {

const std::vector<Target>& Targets() {
  static const std::vector<Target> targets = {
      {"save_reader", SaveReader},         {"save_code", SaveCodeReader},
      {"content_config", ContentConfig},   {"content_map", ContentMap},
      {"upgrade_table", UpgradeTable},     {"calc_line", CalcLine},
      {"settings_reader", SettingsReader}, {"notification_schedule", NotificationSchedule},
      {"play_mutated", PlayMutated},
  };
  return targets;
}

Entry FindEntry(const std::string& name) {
  for (const Target& t : Targets()) {
    if (name == t.name) return t.entry;
  }
  return nullptr;
}

}  // namespace bastivor::fuzz
