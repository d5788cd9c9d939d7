#include "game/persistence/save_document.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/json_parse.h"
#include "engine/core/utc_time.h"
#include "game/persistence/save_field_reader.h"

namespace bastivor {
namespace {

using Json = nlohmann::ordered_json;

// The double that prints as the float's shortest form, so 0.1f is written "0.1" and still reads back
// as 0.1f, rather than as 0.10000000149011612.
double FloatForJson(float value) {
  char buffer[32];
  const auto printed = std::to_chars(buffer, buffer + sizeof buffer, value);
  double wide = value;
  std::from_chars(buffer, printed.ptr, wide);
  return wide;
}

Json Account(const CurrencyProfile& account) {
  Json j = Json::object();
  j["amount"] = account.amount;
  j["totalGained"] = account.totalGained;
  return j;
}

// A stamp kept as text that the elapsed-time queries cannot read is worth flagging, though the load keeps it.
void FlagUnreadableStamp(std::vector<SaveFinding>& findings, const char* key, const std::optional<std::string>& stamp) {
  if (!stamp || engine::ParseUtcStamp(*stamp)) return;
  for (SaveFinding& f : findings) {
    if (f.key == key && f.action == SaveFinding::Action::Keep) {
      f.action = SaveFinding::Action::Fix;
      f.detail += " is not a time stamp this game reads; kept as text, the seconds since it count as 0";
    }
  }
}

}  // namespace

bool SaveDocument::ReadResult::HasFixes() const {
  for (const SaveFinding& f : findings) {
    if (f.action != SaveFinding::Action::Keep) return true;
  }
  return false;
}

std::string SaveDocument::Write(const PlayerProfile& p) {
  Json doc = Json::object();
  doc["DataVersion"] = p.DataVersion;
  doc["lastLoginTime"] = p.lastLoginTime.value_or("");
  doc["creationTime"] = p.creationTime;
  doc["Gold"] = Account(p.Gold);
  doc["Premium"] = Account(p.Premium);
  doc["Prestige"] = Account(p.Prestige);
  doc["currentLevel"] = p.currentLevel;
  doc["maximumLevel"] = p.maximumLevel;
  doc["currentWorld"] = p.currentWorld;
  doc["bestGPS"] = p.bestGPS;
  doc["bestGPSstage"] = p.bestGPSstage;
  doc["currentMap"] = p.currentMap;
  doc["musicEnabled"] = p.musicEnabled;
  doc["sfxEnabled"] = p.sfxEnabled;
  doc["sellEnabled"] = p.sellEnabled;
  doc["maxRewardedLevel"] = p.maxRewardedLevel;
  doc["boostTimeRemaining"] = FloatForJson(p.boostTimeRemaining);
  doc["CompletedUpgradeIDs"] = p.CompletedUpgradeIDs;
  Json towers = Json::array();
  for (const TowerProfile& t : p.TowerProfiles) {
    Json tower = Json::object();
    tower["buildNodeIndex"] = t.buildNodeIndex;
    tower["towerTemplateUniqueID"] = t.towerTemplateUniqueID;
    tower["level"] = t.level;
    towers.push_back(std::move(tower));
  }
  doc["TowerProfiles"] = std::move(towers);
  doc["tutorialSteps"] = p.tutorialSteps;
  // Text the game put together itself is not checked for UTF-8 anywhere else; never let it stop a save.
  return doc.dump(2, ' ', false, Json::error_handler_t::replace);
}

SaveDocument::ReadResult SaveDocument::Read(std::string_view text, PlayerProfile& p) {
  ReadResult result;
  engine::JsonParse<Json> parsed = engine::ParseJsonLimited<Json>(text);
  if (!parsed.Ok()) {
    if (text.empty()) {
      result.error = "the file is empty";
    } else {
      result.error = parsed.tooDeep ? parsed.error : fmt::format("not JSON: {}", parsed.error);
    }
    return result;
  }
  const Json doc = std::move(parsed.value);
  if (!doc.is_object()) {
    result.error = fmt::format("not a JSON object but {} {}", doc.type_name(), engine::JsonBrief(doc, 40));
    return result;
  }
  result.readable = true;

  SaveFieldReader r(doc, result.findings);
  r.Integer32("DataVersion", p.DataVersion, 1);
  r.Text("lastLoginTime", p.lastLoginTime);
  r.Text("creationTime", p.creationTime);
  r.Currency("Gold", p.Gold);
  r.Currency("Premium", p.Premium);
  r.Currency("Prestige", p.Prestige);
  r.Integer("currentLevel", p.currentLevel, 1);
  r.Integer("maximumLevel", p.maximumLevel, 1);
  r.Integer("currentWorld", p.currentWorld, 1);
  r.Number("bestGPS", p.bestGPS, 0);
  r.Integer("bestGPSstage", p.bestGPSstage, 1);
  r.Integer32("currentMap", p.currentMap, 0);
  r.Boolean("musicEnabled", p.musicEnabled);
  r.Boolean("sfxEnabled", p.sfxEnabled);
  r.Boolean("sellEnabled", p.sellEnabled);
  r.Integer("maxRewardedLevel", p.maxRewardedLevel, 0);
  r.Float("boostTimeRemaining", p.boostTimeRemaining, 0);
  r.TextList("CompletedUpgradeIDs", p.CompletedUpgradeIDs);
  r.Towers("TowerProfiles", p.TowerProfiles);
  r.TextList("tutorialSteps", p.tutorialSteps);
  r.Finish();
  // A save without a creation time was made at least as long ago as its last login; the default (now)
  // would make that login look older than the profile and pay nothing for the absence.
  if (!doc.contains("creationTime") && p.lastLoginTime) p.creationTime = *p.lastLoginTime;

  // The stage played is never past the highest reached. A record read whole stands and the player goes
  // back to it; a record missing or unreadable is raised to the stage played.
  if (p.currentLevel > p.maximumLevel) {
    SaveFinding* record = nullptr;
    for (SaveFinding& f : result.findings) {
      if (f.key == "maximumLevel") record = &f;
    }
    if (record && record->action == SaveFinding::Action::Keep) {
      const std::string why = fmt::format("stage {} is past maximumLevel {}; stage {} used", p.currentLevel,
                                          p.maximumLevel, p.maximumLevel);
      p.currentLevel = p.maximumLevel;
      for (SaveFinding& f : result.findings) {
        if (f.key == "currentLevel") f = {SaveFinding::Action::Fix, "currentLevel", why};
      }
    } else {
      p.maximumLevel = p.currentLevel;
      if (record) record->detail += fmt::format("; raised to currentLevel {}", p.currentLevel);
    }
  }
  FlagUnreadableStamp(result.findings, "lastLoginTime", p.lastLoginTime);
  FlagUnreadableStamp(result.findings, "creationTime", p.creationTime);
  for (SaveFinding& f : result.findings) {
    if (f.key == "DataVersion" && f.action == SaveFinding::Action::Keep && p.DataVersion == 1) {
      f.detail += fmt::format(" (older format, brought up to {} on load)", PlayerProfile::CurrentDataVersion);
    }
  }
  return result;
}

SaveDocument::ReadResult SaveDocument::Inspect(std::string_view text) {
  PlayerProfile scratch;
  return Read(text, scratch);
}

std::optional<std::string> SaveDocument::FindNonFinite(const PlayerProfile& p) {
  const std::pair<const char*, double> numbers[] = {
      {"Gold.amount", p.Gold.amount},
      {"Gold.totalGained", p.Gold.totalGained},
      {"Premium.amount", p.Premium.amount},
      {"Premium.totalGained", p.Premium.totalGained},
      {"Prestige.amount", p.Prestige.amount},
      {"Prestige.totalGained", p.Prestige.totalGained},
      {"bestGPS", p.bestGPS},
      {"boostTimeRemaining", p.boostTimeRemaining},
  };
  for (const auto& [name, value] : numbers) {
    if (!std::isfinite(value)) return fmt::format("{} is {}", name, value);
  }
  return std::nullopt;
}

}  // namespace bastivor
