#include "game/persistence/save_code_transfer.h"

#include "engine/core/log.h"
#include "engine/core/storage.h"
#include "engine/core/wall_clock.h"
#include "engine/services/clipboard.h"
#include "game/core/game_main.h"
#include "game/persistence/save_code.h"
#include "game/persistence/save_document.h"

namespace bastivor {

SaveCodeTransfer::Exported SaveCodeTransfer::Export() {
  Exported result;
  GameMain* game = GameMain::Instance;
  const PlayerProfile* profile = GameMain::PlayerProfile;
  if (!game || !profile) {
    result.error = "there is no game to export";
    return result;
  }
  // The save brings the towers, stage and research into the profile and stamps it; a failed write
  // still does both, and the code is then the only copy of this moment.
  game->Save();
  if (const auto bad = SaveDocument::FindNonFinite(*profile)) {
    result.error = *bad + ", which a save cannot hold";
    return result;
  }
  result.code = SaveCode::Encode(SaveDocument::Write(*profile));
  result.onClipboard = engine::Clipboard::SetText(result.code);
  result.onPage = result.onClipboard && engine::Clipboard::ShowsText();
  result.inFile = engine::Storage::WriteAllTextAtomic(engine::Storage::PathFor(kCodeFileName), result.code + "\n",
                                                      &result.fileError);
  engine::Log::Info("Save code exported ({0} characters){1}{2}", result.code.size(),
                    result.onPage        ? ", on the page"
                    : result.onClipboard ? ", on the clipboard"
                                         : "",
                    result.inFile ? ", in save-code.txt" : "");
  return result;
}

SaveCodeImport::Checked SaveCodeTransfer::CheckText(const std::optional<std::string>& text) {
  if (!text) {
    SaveCodeImport::Checked none;
    none.refusal = "the clipboard holds no text";
    return none;
  }
  return SaveCodeImport::Check(*text);
}

SaveCodeTransfer::Imported SaveCodeTransfer::Import(const SaveCodeImport::Checked& checked) {
  Imported result;
  GameMain* game = GameMain::Instance;
  if (!checked.accepted) {
    result.error = checked.refusal;
    return result;
  }
  if (!game) {
    result.error = "there is no game to replace";
    return result;
  }
  // The game as it stands goes to disk and aside before anything replaces it, so nothing is lost:
  // the write must have landed before the file is copied aside.
  const bool asked = game->Save();
  game->WaitForSaves();
  if (!asked || game->LastSaveFailure()) {
    result.error = "your game could not be saved (" + game->LastSaveFailure().value_or("unknown reason") +
                   "), so it is not replaced";
    return result;
  }
  const std::filesystem::path savePath = engine::Storage::PathFor(PlayerProfile::SAVE_NAME);
  if (!SaveCodeImport::KeepCurrent(savePath, engine::WallClock::UtcNow(), &result.kept)) {
    result.error = "your save could not be kept as a backup, so it is not replaced";
    return result;
  }
  engine::Log::Info("Importing a save code: world {0}, stage {1}; the save it replaces is kept as {2}",
                    checked.profile.currentWorld, checked.profile.currentLevel,
                    result.kept ? result.kept->filename().string() : std::string("(none)"));
  // The switches are this device's choice (music on a desktop, silence on a phone), and the options
  // screen shows them as they stand.
  PlayerProfile incoming = checked.profile;
  if (const PlayerProfile* current = GameMain::PlayerProfile) {
    incoming.musicEnabled = current->musicEnabled;
    incoming.sfxEnabled = current->sfxEnabled;
    incoming.sellEnabled = current->sellEnabled;
  }
  const bool loaded = game->LoadWorld(std::move(incoming));
  game->WaitForSaves();
  if (!loaded || game->LastSaveFailure()) {
    // The new world is the game now; only its first save failed, which the save notice tells.
    result.error =
        "the imported game could not be saved yet (" + game->LastSaveFailure().value_or("unknown reason") + ")";
  }
  result.done = true;
  return result;
}

}  // namespace bastivor
