// The entries for the readers of single texts: the save, save codes, calc lines, settings and the
// notification schedule.
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/cli/calc_evaluator.h"
#include "engine/services/notification_schedule_file.h"
#include "fuzz_entries.h"
#include "fuzz_support.h"
#include "game/persistence/device_settings.h"
#include "game/persistence/player_profile.h"
#include "game/persistence/save_code.h"
#include "game/persistence/save_code_import.h"
#include "game/persistence/save_document.h"

namespace bastivor::fuzz {

// What is compared is the first written text with the second, not the input with either. An input
// in another layout or with entries the reader ignores therefore passes, as long as writing
// settles after one round.
void SaveReader(const std::uint8_t* data, std::size_t size) {
  QuietLog quiet;
  PlayerProfile profile;
  const SaveDocument::ReadResult result = SaveDocument::Read(Text(data, size), profile);
  if (!result.readable || SaveDocument::FindNonFinite(profile)) return;  // moved aside, or never written
  // The conversion comes before the first write and is not repeated after the second read, so the
  // text of a converted profile has to be stable by itself.
  PlayerProfile::ConvertVersion(profile);
  const std::string written = SaveDocument::Write(profile);
  PlayerProfile again;
  const SaveDocument::ReadResult reread = SaveDocument::Read(written, again);
  if (!reread.readable) throw Broken("a save the game wrote does not read back: " + reread.error);
  // Comparing texts covers whatever Write puts out without comparing profiles field by field; a
  // field that Write leaves out would not be noticed here.
  if (SaveDocument::Write(again) != written) throw Broken("a save read back writes differently:\n" + written);
}

void SaveCodeReader(const std::uint8_t* data, std::size_t size) {
  QuietLog quiet;
  const std::string input = Text(data, size);
  // The input as a code: refused with a reason, or whole, in which case its text codes the same again.
  const SaveCode::Decoded decoded = SaveCode::Decode(input);
  // The two sides are equal just when text and reason are both there or both absent, so exactly
  // one of them has to be set.
  if (decoded.text.has_value() == !decoded.error.empty()) throw Broken("a code both decoded and refused, or neither");
  // Both sides are optionals: if the second Decode refuses, its empty text differs from the
  // present one and is caught here too.
  if (decoded.text && SaveCode::Decode(SaveCode::Encode(*decoded.text)).text != decoded.text) {
    throw Broken("a decoded code's text does not survive coding again");
  }
  const SaveCodeImport::Checked checked = SaveCodeImport::Check(input);
  if (checked.accepted == !checked.refusal.empty()) throw Broken("a code both accepted and refused, or neither");
  // The input as a save's text: every text comes back from its code unchanged.
  if (SaveCode::Decode(SaveCode::Encode(input)).text != input) throw Broken("a text does not survive its code");
}

// Blank lines between others are evaluated as well, and a trailing '\r' stays on the line, which
// RunCalc would have removed. An empty input gives no lines and checks nothing.
void CalcLine(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(Text(data, size));
  for (std::string line; std::getline(in, line);) {
    const std::string answer = app::EvaluateCalcLine(line);
    if (answer.find('\n') != std::string::npos) throw Broken("an answer of more than one line: " + answer);
    // With exceptions off, an answer that is not JSON becomes a discarded value, which is not an
    // object and so ends in the same throw below.
    const auto doc = nlohmann::json::parse(answer, nullptr, false);
    // A size of one rules out an answer that holds both keys.
    if (!doc.is_object() || doc.size() != 1 || !(doc.contains("ok") || doc.contains("error"))) {
      throw Broken("an answer that is not {\"ok\"} or {\"error\"}: " + answer);
    }
  }
}

void SettingsReader(const std::uint8_t* data, std::size_t size) {
  QuietLog quiet;
  std::string problem;
  const auto settings = DeviceSettings::Parse(Text(data, size), problem);
  if (!settings && problem.empty()) throw Broken("settings refused without a reason");
}

void NotificationSchedule(const std::uint8_t* data, std::size_t size) {
  QuietLog quiet;
  std::string problem;
  std::vector<std::string> skipped;
  const auto contents = engine::NotificationScheduleFile::Read(Text(data, size), problem, skipped);
  if (!contents) return;
  const std::string written = engine::NotificationScheduleFile::Write(*contents);
  // Kept apart from the first list: entries of the input may be skipped, but the text written from
  // what was kept must lose none.
  std::vector<std::string> skippedAgain;
  const auto again = engine::NotificationScheduleFile::Read(written, problem, skippedAgain);
  if (!again) throw Broken("a schedule the game wrote does not read back: " + problem);
  if (!skippedAgain.empty()) throw Broken("a schedule the game wrote loses entries: " + skippedAgain.front());
  if (engine::NotificationScheduleFile::Write(*again) != written)
    throw Broken("a schedule read back writes differently");
}

void ContentConfig(const std::uint8_t* data, std::size_t size) { LoadWithFile("config.json", Text(data, size)); }

void ContentMap(const std::uint8_t* data, std::size_t size) { LoadWithFile("maps/meadow.json", Text(data, size)); }

void UpgradeTable(const std::uint8_t* data, std::size_t size) { LoadWithFile("upgrades.csv", Text(data, size)); }

}  // namespace bastivor::fuzz
