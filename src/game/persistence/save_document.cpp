#include "game/persistence/save_document.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/json_parse.h"
#include "engine/core/json_writer.h"
#include "engine/core/number_text.h"
#include "engine/core/utc_time.h"
#include "game/persistence/lifetime_stats_save.h"
#include "game/persistence/save_field_reader.h"
#include "game/rewards/reward_controller.h"

namespace bastivor {
namespace {

using Json = nlohmann::ordered_json;

// The double that prints as the float's shortest form, so 0.1f is written "0.1" and still reads back
// as 0.1f, rather than as 0.10000000149011612.
double FloatForJson(float value) {
  const std::optional<double> wide = engine::NumberText::Parse(engine::NumberText::Shortest(value));
  return wide ? *wide : value;
}

void Account(engine::JsonWriter& out, const CurrencyProfile& account) {
  out.BeginObject();
  out.Key("amount").Number(account.amount);
  out.Key("totalGained").Number(account.totalGained);
  out.EndObject();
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
  engine::JsonWriter out(2);
  out.BeginObject();
  out.Key("DataVersion").Integer(p.DataVersion);
  out.Key("lastLoginTime").String(p.lastLoginTime.value_or(""));
  out.Key("creationTime").String(p.creationTime);
  Account(out.Key("Gold"), p.Gold);
  Account(out.Key("Premium"), p.Premium);
  Account(out.Key("Prestige"), p.Prestige);
  out.Key("currentLevel").Integer(p.currentLevel);
  out.Key("maximumLevel").Integer(p.maximumLevel);
  out.Key("currentWorld").Integer(p.currentWorld);
  out.Key("bestGPS").Number(p.bestGPS);
  out.Key("bestGPSstage").Integer(p.bestGPSstage);
  out.Key("currentMap").Integer(p.currentMap);
  out.Key("musicEnabled").Bool(p.musicEnabled);
  out.Key("sfxEnabled").Bool(p.sfxEnabled);
  out.Key("sellEnabled").Bool(p.sellEnabled);
  out.Key("maxRewardedLevel").Integer(p.maxRewardedLevel);
  out.Key("boostTimeRemaining").Number(FloatForJson(p.boostTimeRemaining));
  out.Key("CompletedUpgradeIDs").Strings(p.CompletedUpgradeIDs);
  out.Key("TowerProfiles").BeginArray();
  for (const TowerProfile& t : p.TowerProfiles) {
    out.BeginObject();
    out.Key("buildNodeIndex").Integer(t.buildNodeIndex);
    out.Key("towerTemplateUniqueID").String(t.towerTemplateUniqueID);
    out.Key("level").Integer(t.level);
    out.EndObject();
  }
  out.EndArray();
  out.Key("tutorialSteps").Strings(p.tutorialSteps);
  // Last, so that a game from before it was kept reads everything above as it always did.
  LifetimeStatsSave::Write(p.lifetimeStats, out.Key(LifetimeStatsSave::kKey));
  out.EndObject();
  // Text the game put together itself is not checked for UTF-8 anywhere else: invalid bytes are
  // written as U+FFFD, never stopping a save.
  return out.Take();
}

SaveDocument::ReadResult SaveDocument::Read(std::string_view text, PlayerProfile& profile) {
  return Read(text, profile, SaveLimits::Current());
}

SaveDocument::ReadResult SaveDocument::Read(std::string_view text, PlayerProfile& p, const SaveLimits& limits) {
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
  constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
  r.Integer32("DataVersion", p.DataVersion, 1, kInt32Max);
  r.Text("lastLoginTime", p.lastLoginTime);
  r.Text("creationTime", p.creationTime);
  r.Currency("Gold", p.Gold);
  r.Currency("Premium", p.Premium);
  r.Currency("Prestige", p.Prestige);
  // The stage played must not pass the highest reached: settled after the reads, below.
  r.Integer("currentLevel", p.currentLevel, 1, limits.maximumStage, "maximumStage");
  r.Integer("maximumLevel", p.maximumLevel, 1, limits.maximumStage, "maximumStage");
  // A record read whole stands and the stage played goes back to it; a record missing or unreadable
  // is raised to the stage played instead, below, so no progress is lost to a default.
  const bool recordRead = std::any_of(result.findings.begin(), result.findings.end(), [](const SaveFinding& f) {
    return f.key == "maximumLevel" && f.action == SaveFinding::Action::Keep;
  });
  if (recordRead) r.AtMost("currentLevel", p.currentLevel, p.maximumLevel, "maximumLevel");
  r.Integer("currentWorld", p.currentWorld, 1, SaveLimits::kMostWorlds);
  r.Number("bestGPS", p.bestGPS, 0, p.Gold.maxValue(), "the gold cap");
  r.Integer("bestGPSstage", p.bestGPSstage, 1, p.maximumLevel, "maximumLevel");
  r.Integer32("currentMap", p.currentMap, 0, limits.lastMap);
  r.Boolean("musicEnabled", p.musicEnabled);
  r.Boolean("sfxEnabled", p.sfxEnabled);
  r.Boolean("sellEnabled", p.sellEnabled);
  // Rewards are claimed up to the highest stage reached, never past it.
  r.Integer("maxRewardedLevel", p.maxRewardedLevel, 0, p.maximumLevel, "maximumLevel");
  r.Float("boostTimeRemaining", p.boostTimeRemaining, 0, RewardController::MaximumBoostTime, "the most boost time");
  r.TextList("CompletedUpgradeIDs", p.CompletedUpgradeIDs);
  r.Towers("TowerProfiles", p.TowerProfiles, limits);
  r.TextList("tutorialSteps", p.tutorialSteps);
  LifetimeStatsSave::Read(r, p.lifetimeStats, p.Gold.maxValue(), p.currentWorld, p.maximumLevel);
  r.Finish();
  // A save without a creation time was made at least as long ago as its last login; the default (now)
  // would make that login look older than the profile and pay nothing for the absence.
  if (!doc.contains("creationTime") && p.lastLoginTime) p.creationTime = *p.lastLoginTime;

  if (p.currentLevel > p.maximumLevel) {
    for (SaveFinding& f : result.findings) {
      if (f.key == "maximumLevel") f.detail += fmt::format("; raised to currentLevel {}", p.currentLevel);
    }
    p.maximumLevel = p.currentLevel;
  }
  FlagUnreadableStamp(result.findings, "lastLoginTime", p.lastLoginTime);
  FlagUnreadableStamp(result.findings, "creationTime", p.creationTime);
  for (SaveFinding& f : result.findings) {
    if (f.key != "DataVersion" || f.action != SaveFinding::Action::Keep) continue;
    if (p.DataVersion == 1) {
      f.detail += fmt::format(" (older format, brought up to {} on load)", PlayerProfile::CurrentDataVersion);
    } else if (p.DataVersion > PlayerProfile::CurrentDataVersion) {
      // Saving it in today's format would drop whatever the newer version added.
      f.action = SaveFinding::Action::Fix;
      f.detail += fmt::format(
          " is newer than this game's format ({0}): what this version does not know is left out of its saves, so "
          "the file is copied aside (gamesave.newer-v{1}-<time>.json) before the first save over it",
          PlayerProfile::CurrentDataVersion, p.DataVersion);
    }
  }
  return result;
}

SaveDocument::ReadResult SaveDocument::Inspect(std::string_view text) { return Inspect(text, SaveLimits::Current()); }

SaveDocument::ReadResult SaveDocument::Inspect(std::string_view text, const SaveLimits& limits) {
  PlayerProfile scratch;
  return Read(text, scratch, limits);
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
      {"LifetimeStats.secondsPlayed", p.lifetimeStats.secondsPlayed},
      {"LifetimeStats.goldEarnedPastWorlds", p.lifetimeStats.goldEarnedPastWorlds},
      {"LifetimeStats.offlineGold", p.lifetimeStats.offlineGold},
      {"LifetimeStats.bestGoldRate", p.lifetimeStats.bestGoldRate},
  };
  for (const auto& [name, value] : numbers) {
    if (!std::isfinite(value)) return fmt::format("{} is {}", name, value);
  }
  return std::nullopt;
}

}  // namespace bastivor
