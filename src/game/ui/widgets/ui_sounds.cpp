/*
 * Plays the shared click sound, or nothing while no audio controller exists.
 */
#include "game/ui/widgets/ui_sounds.h"

#include "game/services/audio_controller.h"

namespace bastivor {

void UiSounds::PlayClick() {
  if (AudioController::Instance) AudioController::PlayAudio(AudioController::Instance->clickSFX);
}

}  // namespace bastivor
