// Renders a sound-effect recipe into a mono clip named after the recipe's id. Pure: the same recipe
// gives the same samples every time.
#pragma once

#include "engine/audio/audio_clip.h"
#include "game/audio/sound_effect_recipe.h"

namespace bastivor {

class SoundEffectSynth {
 public:
  static engine::AudioClipPtr Render(const SoundEffectRecipe& recipe);
};

}  // namespace bastivor
