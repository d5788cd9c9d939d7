// Save codes in the running game. Export saves the game, turns the profile into a code, and puts it on
// the clipboard (in a browser: in a box on the page) and in save-code.txt in the data folder. Import takes a checked
// code (SaveCodeImport), saves the game and keeps that save as a backup, then makes the code's save the game
// (GameMain:: LoadWorld), keeping this device's music, sound and selling switches; when anything before that fails, the
// game stays as it was.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/services/clipboard.h"
#include "game/persistence/save_code_import.h"

namespace bastivor {

class SaveCodeTransfer {
 public:
  static constexpr const char* kCodeFileName = "save-code.txt";

  struct Exported {
    std::string code;  // empty when the game could not be turned into one (`error` says why)
    std::string error;
    bool onClipboard = false;
    bool onPage = false;    // the clipboard is the page's box, which shows the code to copy
    bool inFile = false;    // save-code.txt written
    std::string fileError;  // why not
  };
  static Exported Export();

  // The clipboard's code, checked; a clipboard without text is refused as such.
  static SaveCodeImport::Checked CheckClipboard() { return CheckText(engine::Clipboard::GetText()); }
  // What the player gave (engine::Clipboard::AskForText), checked the same way.
  static SaveCodeImport::Checked CheckText(const std::optional<std::string>& text);

  struct Imported {
    bool done = false;
    std::string error;                          // why not; the game is unchanged then
    std::optional<std::filesystem::path> kept;  // the backup of the replaced save
  };
  static Imported Import(const SaveCodeImport::Checked& checked);
};

}  // namespace bastivor
