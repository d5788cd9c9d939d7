/*
 * Checks the last save failure on each Update and opens the dialog when one first appears; told_
 * holds back repeats, so failures at minutes 1, 2 and 3 open it once.
 */
#include "game/ui/save_notices/save_failure_ui.h"

#include <fmt/format.h>

#include "engine/scene/scene_object.h"
#include "game/core/game_main.h"

namespace bastivor {

std::string SaveFailureUI::MessageFor(const std::string& reason) {
  return fmt::format("Your progress could not be saved:\n{}.\nThe game tries again every minute.", reason);
}

void SaveFailureUI::Update() {
  const GameMain* game = GameMain::Instance;
  if (!game) return;
  const auto& failure = game->LastSaveFailure();
  if (!failure) {
    // No failure on record: the next one is news again.
    told_ = false;
    return;
  }
  if (told_) return;
  told_ = true;
  if (engine::Text* text = message.Get()) text->SetText(MessageFor(*failure));
  if (PopupDialogUI* popup = dialog.Get()) {
    popup->sceneObject().SetActive(true);
    popup->Populate();
  }
}

}  // namespace bastivor
