/*
 * Shows the shared purchase quantity and moves it on at a tap. The quantity itself lives in
 * MultiBuyController; this button just reads it back.
 */
#include "game/ui/widgets/multi_buy_ui.h"

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/economy/multi_buy_controller.h"
#include "game/services/audio_controller.h"

namespace bastivor {

void MultiBuyUI::OnEnable() {
  // Subscribes at the first enable alone, since a second click subscription would advance the
  // quantity twice per tap.
  if (!enabledOnce_) {
    enabledOnce_ = true;
    if (engine::Button* b = button.Get()) click_ = b->onClick.Subscribe([this] { OnTap(); });
    changed_ = MultiBuyController::OnNewMultiplier.Subscribe([this] { Refresh(); });
  }
  Refresh();
}

void MultiBuyUI::OnTap() {
  if (AudioController::Instance) AudioController::PlayAudio(AudioController::Instance->clickSFX);
  MultiBuyController::Next();
  Refresh();
}

void MultiBuyUI::Refresh() {
  if (engine::Text* text = label.Get()) text->SetText(MultiBuyController::CurrentMultiplierString());
}

}  // namespace bastivor
