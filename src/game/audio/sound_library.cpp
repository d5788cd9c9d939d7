/*
 * Renders each recipe into a clip up front and finds clips by a linear scan, so the first recipe
 * wins when two share an id.
 */
#include "game/audio/sound_library.h"

#include "game/audio/sound_effect_synth.h"

namespace bastivor {

SoundLibrary SoundLibrary::Build(const std::vector<SoundEffectRecipe>& recipes) {
  SoundLibrary library;
  library.clips_.reserve(recipes.size());
  for (const SoundEffectRecipe& recipe : recipes) library.clips_.push_back(SoundEffectSynth::Render(recipe));
  return library;
}

engine::AudioClipPtr SoundLibrary::Find(std::string_view id) const {
  for (const auto& clip : clips_) {
    if (clip->name() == id) return clip;
  }
  return nullptr;
}

}  // namespace bastivor
