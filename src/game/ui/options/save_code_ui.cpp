/*
 * Runs the export and import of a save code and words their results. An export is one step, made
 * and then reported. An import is a chain: Import asks for the text, CheckGiven checks it and
 * opens the question, and ConfirmImport or CancelImport ends it. The checked code waits in
 * pending_ between question and answer, and both endings clear it.
 */
#include "game/ui/options/save_code_ui.h"

#include <cctype>

#include "engine/scene/scene_object.h"
#include "engine/services/clipboard.h"
#include "game/ui/widgets/ui_sounds.h"

namespace bastivor {
namespace {

// Raises only the first byte, and an empty text comes back empty. The cast to unsigned char
// matters because toupper is undefined for negative values, which a plain char can hold for bytes
// above 127.
std::string Sentence(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

}  // namespace

void SaveCodeUI::OnEnable() {
  // The handles are read just this once, so a button set after the first enable would stay
  // unwired.
  if (enabledOnce_) return;
  enabledOnce_ = true;
  if (engine::Button* b = exportButton.Get()) exportClick_ = b->onClick.Subscribe([this] { Export(); });
  if (engine::Button* b = importButton.Get()) importClick_ = b->onClick.Subscribe([this] { Import(); });
  if (engine::Button* b = replaceButton.Get()) replaceClick_ = b->onClick.Subscribe([this] { ConfirmImport(); });
  if (engine::Button* b = cancelButton.Get()) cancelClick_ = b->onClick.Subscribe([this] { CancelImport(); });
}

std::string SaveCodeUI::ExportTitle(const SaveCodeTransfer::Exported& exported) {
  if (exported.code.empty() || (!exported.onClipboard && !exported.inFile)) return "Code not made";
  if (exported.onPage) return "Save code ready";
  // At least one of the two places took the code by now, so without the clipboard it was the file.
  return exported.onClipboard ? "Save code copied" : "Save code written";
}

std::string SaveCodeUI::ExportMessage(const SaveCodeTransfer::Exported& exported) {
  // An empty code marks a failed export; the error is then the whole message.
  if (exported.code.empty()) return Sentence(exported.error) + ".";
  const std::string file = SaveCodeTransfer::kCodeFileName;
  const char* next = "Import it on the other device to play on there.";
  // A browser's data folder is out of the player's reach: the page's box is where to take it from.
  if (exported.onPage)
    return std::string("Your save code is in the box at the top of the page: copy it from there. ") + next;
  if (exported.onClipboard && exported.inFile) {
    return "Your save code is on the clipboard and in " + file + " in the game's data folder. " + next;
  }
  if (exported.onClipboard) {
    return "Your save code is on the clipboard (" + file + " could not be written). " + next;
  }
  if (exported.inFile) {
    return "The clipboard did not take the code; it is in " + file + " in the game's data folder. " + next;
  }
  // Only this case quotes fileError, as neither place has the code.
  return "Neither the clipboard nor " + file + " took the code (" + exported.fileError + ").";
}

std::string SaveCodeUI::RefusalMessage(const std::string& refusal) {
  // The part in brackets is the reader's detail, for bastivor-cli; the player gets the sentence.
  const std::size_t detail = refusal.find(" (");
  // Without a bracket `detail` is npos and substr keeps the whole text. For example, "the code is
  // damaged (block 3)" becomes "The code is damaged. Your game is unchanged."
  return Sentence(refusal.substr(0, detail)) + ". Your game is unchanged.";
}

std::string SaveCodeUI::ImportedMessage(const SaveCodeTransfer::Imported& imported) {
  std::string message = "The code's game is now yours.";
  if (imported.kept) message += " The one it replaced is kept as a backup in the game's data folder.";
  // An import that was done can still carry an error, which is added here as a further sentence.
  if (!imported.error.empty()) message += " " + Sentence(imported.error) + ".";
  return message;
}

void SaveCodeUI::ShowMessage(const std::string& title, const std::string& message) {
  // The words are put in before the dialog is switched on, so it does not open with those of the
  // message before.
  if (engine::Text* t = messageTitle.Get()) t->SetText(title);
  if (engine::Text* t = messageText.Get()) t->SetText(message);
  if (PopupDialogUI* d = messageDialog.Get()) {
    d->sceneObject().SetActive(true);
    d->Populate();
  }
}

void SaveCodeUI::Export() {
  UiSounds::PlayClick();
  const SaveCodeTransfer::Exported exported = SaveCodeTransfer::Export();
  ShowMessage(ExportTitle(exported), ExportMessage(exported));
}

void SaveCodeUI::Import() {
  UiSounds::PlayClick();
  // The clipboard answers at once; a page answers once the player has pasted the code into its box.
  const engine::BehaviourHandle<SaveCodeUI> self(this);
  // The answer may come after this component is gone, so the callback holds a handle, not `this`,
  // and drops the answer when the handle is empty.
  engine::Clipboard::AskForText([self](const std::optional<std::string>& text) {
    if (SaveCodeUI* ui = self.Get()) ui->CheckGiven(text);
  });
}

void SaveCodeUI::CheckGiven(const std::optional<std::string>& text) {
  // A missing text is handed on as it is, so "nothing given" is refused along the same path as a
  // bad code.
  pending_ = SaveCodeTransfer::CheckText(text);
  if (!pending_.accepted) {
    ShowMessage("Code not imported", RefusalMessage(pending_.refusal));
    return;
  }
  if (engine::Text* t = summaryText.Get()) t->SetText(SaveCodeImport::Summary(pending_.profile));
  if (engine::SceneObject* o = confirmation.Get()) o->SetActive(true);
  // The confirmation is a plain node, not a PopupDialogUI, so the shared flag is set by hand; each
  // way of closing it has to clear the flag again.
  PopupDialogUI::dialogShown = true;
}

void SaveCodeUI::ConfirmImport() {
  UiSounds::PlayClick();
  if (engine::SceneObject* o = confirmation.Get()) o->SetActive(false);
  // Cleared ahead of ShowMessage, so this line cannot undo what the message dialog does to the
  // flag.
  PopupDialogUI::dialogShown = false;
  const SaveCodeTransfer::Imported imported = SaveCodeTransfer::Import(pending_);
  // Emptied only after Import has used it, so the same code is not kept for a second go.
  pending_ = {};
  if (!imported.done) {
    ShowMessage("Code not imported", RefusalMessage(imported.error));
    return;
  }
  ShowMessage("Save imported", ImportedMessage(imported));
}

void SaveCodeUI::CancelImport() {
  UiSounds::PlayClick();
  pending_ = {};
  if (engine::SceneObject* o = confirmation.Get()) o->SetActive(false);
  PopupDialogUI::dialogShown = false;
}

}  // namespace bastivor
