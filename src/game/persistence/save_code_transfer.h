// Save codes in the running game. Export saves the game, turns the profile into a code, and puts it on
// the clipboard and in save-code.txt in the data folder. Import takes a checked code (SaveCodeImport),
// saves the game and keeps that save as a backup, then makes the code's save the game (GameMain::
// LoadWorld), keeping this device's music, sound and selling switches; when anything before that
// fails, the game stays as it was.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "game/persistence/save_code_import.h"

namespace bastivor {

class SaveCodeTransfer {
 public:
  static constexpr const char* kCodeFileName = "save-code.txt";

  struct Exported {
    std::string code;  // empty when the game could not be turned into one (`error` says why)
    std::string error;
    bool onClipboard = false;
    bool inFile = false;    // save-code.txt written
    std::string fileError;  // why not
  };
  static Exported Export();

  // The clipboard's code, checked; a clipboard without text is refused as such.
  static SaveCodeImport::Checked CheckClipboard();

  struct Imported {
    bool done = false;
    std::string error;                          // why not; the game is unchanged then
    std::optional<std::filesystem::path> kept;  // the backup of the replaced save
  };
  static Imported Import(const SaveCodeImport::Checked& checked);
};

}  // namespace bastivor
