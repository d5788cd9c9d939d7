#include "game/persistence/save_code_import.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/storage.h"
#include "game/economy/calc_utils.h"
#include "game/persistence/save_code.h"
#include "game/persistence/save_document.h"

namespace bastivor {
namespace {

SaveCodeImport::Checked Refused(SaveCodeImport::Checked checked, std::string why) {
  checked.accepted = false;
  checked.refusal = std::move(why);
  return checked;
}

}  // namespace

SaveCodeImport::Checked SaveCodeImport::Check(std::string_view code) { return Check(code, SaveLimits::Current()); }

SaveCodeImport::Checked SaveCodeImport::Check(std::string_view code, const SaveLimits& limits) {
  Checked checked;
  SaveCode::Decoded decoded = SaveCode::Decode(code);
  if (!decoded.text) return Refused(std::move(checked), decoded.error);
  checked.text = std::move(*decoded.text);
  const SaveDocument::ReadResult read = SaveDocument::Read(checked.text, checked.profile, limits);
  if (!read.readable) return Refused(std::move(checked), "the save in the code does not read (" + read.error + ")");
  checked.findings = read.findings;
  // A JSON object without a readable DataVersion is some other document: every key would fall to its
  // default, which is a fresh game, not the one the player meant to bring.
  // (A newer version is read and only then marked as a fix; one missing or unreadable keeps the default.)
  const bool newer = checked.profile.DataVersion > PlayerProfile::CurrentDataVersion;
  const bool versioned = std::any_of(read.findings.begin(), read.findings.end(), [newer](const SaveFinding& f) {
    return f.key == "DataVersion" && (f.action == SaveFinding::Action::Keep || newer);
  });
  if (!versioned) return Refused(std::move(checked), "the code holds no Bastivor save (it has no DataVersion)");
  if (newer) {
    // Importing it would drop whatever that version added; a later game can take it whole.
    return Refused(std::move(checked),
                   fmt::format("the save is of DataVersion {}, newer than this game's {}; a later version of "
                               "the game imports it",
                               checked.profile.DataVersion, PlayerProfile::CurrentDataVersion));
  }
  PlayerProfile::ConvertVersion(checked.profile);
  checked.accepted = true;
  return checked;
}

std::string SaveCodeImport::SavedAt(const std::optional<std::string>& stamp) {
  if (!stamp || stamp->empty()) return "an unknown time";
  const std::optional<engine::UtcTimePoint> at = engine::ParseUtcStamp(*stamp);
  if (!at) return "an unknown time";            // and no text of unknown length in a dialog
  std::string iso = engine::FormatIsoUtc(*at);  // 2026-12-22T18:48:09Z
  return iso.substr(0, 10) + " " + iso.substr(11, 5) + " UTC";
}

std::string SaveCodeImport::Summary(const PlayerProfile& p) {
  return fmt::format("World {}, stage {}\nGold {}, prestige points {}\n{} {}, {} research bought\nSaved {}",
                     p.currentWorld, p.currentLevel, CalcUtils::FormatNumber(p.Gold.Amount(), true),
                     CalcUtils::FormatNumber(p.Prestige.Amount(), true), p.TowerProfiles.size(),
                     p.TowerProfiles.size() == 1 ? "tower" : "towers", p.CompletedUpgradeIDs.size(),
                     SavedAt(p.lastLoginTime));
}

bool SaveCodeImport::KeepCurrent(const std::filesystem::path& savePath, engine::UtcTimePoint now,
                                 std::optional<std::filesystem::path>* keptAs) {
  if (keptAs) keptAs->reset();
  if (!engine::Storage::Exists(savePath)) return true;
  std::string stamp = engine::FormatIsoUtc(now);
  std::erase_if(stamp, [](char c) { return c == '-' || c == ':'; });
  const std::string stem = savePath.stem().string() + ".backup-before-import-" + stamp;
  const std::string extension = savePath.extension().string();
  std::filesystem::path target = savePath.parent_path() / (stem + extension);
  // Two imports within one second must not meet under one name.
  for (int n = 2; engine::Storage::Exists(target); ++n) {
    target = savePath.parent_path() / (stem + "-" + std::to_string(n) + extension);
  }
  if (!engine::Storage::Copy(savePath, target)) return false;
  if (keptAs) *keptAs = target;
  return true;
}

}  // namespace bastivor
