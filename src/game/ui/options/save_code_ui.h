// The Export save and Import save buttons of the options. Export puts the game's save code on the
// clipboard and in save-code.txt and says where it went. Import takes a code from the clipboard (or
// the page's box, once the player has pasted it) and,
// when it is one this game takes, shows what it holds and asks before replacing the game; a code it
// refuses gets the reason, and the game stays as it was.
#pragma once

#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_handle.h"
#include "engine/scene/scene_handle.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/persistence/save_code_import.h"
#include "game/persistence/save_code_transfer.h"
#include "game/ui/widgets/popup_dialog_ui.h"

namespace bastivor {

class SaveCodeUI : public engine::Behaviour {
 public:
  engine::BehaviourHandle<engine::Button> exportButton;
  engine::BehaviourHandle<engine::Button> importButton;
  // The message dialog that tells how an export or an import went.
  engine::BehaviourHandle<PopupDialogUI> messageDialog;
  engine::BehaviourHandle<engine::Text> messageTitle;
  engine::BehaviourHandle<engine::Text> messageText;
  // The question before an import replaces the game.
  engine::SceneHandle confirmation;
  engine::BehaviourHandle<engine::Text> summaryText;
  engine::BehaviourHandle<engine::Button> replaceButton;
  engine::BehaviourHandle<engine::Button> cancelButton;

  void Export();
  // Asks the clipboard for the code; CheckGiven follows with what it gave.
  void Import();
  // The question when the code is taken, the reason when not.
  void CheckGiven(const std::optional<std::string>& text);
  void ConfirmImport();
  void CancelImport();

  // The dialogs' words, for the layout audit as well.
  static std::string ExportTitle(const SaveCodeTransfer::Exported& exported);
  static std::string ExportMessage(const SaveCodeTransfer::Exported& exported);
  static std::string RefusalMessage(const std::string& refusal);
  static std::string ImportedMessage(const SaveCodeTransfer::Imported& imported);

 protected:
  void OnEnable() override;

 private:
  void ShowMessage(const std::string& title, const std::string& message);

  bool enabledOnce_ = false;
  SaveCodeImport::Checked pending_;
  engine::Subscription exportClick_;
  engine::Subscription importClick_;
  engine::Subscription replaceClick_;
  engine::Subscription cancelClick_;
};

}  // namespace bastivor
