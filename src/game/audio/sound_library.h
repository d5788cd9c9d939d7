// Every sound effect of the game, synthesised once at start-up from the content's recipes and found by
// its id (the ids tower records name as fireSFX and hitSFX, plus the three interface sounds).
#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "game/audio/sound_effect_recipe.h"

namespace bastivor {

class SoundLibrary {
 public:
  static SoundLibrary Build(const std::vector<SoundEffectRecipe>& recipes);

  // Null for an id no recipe makes.
  engine::AudioClipPtr Find(std::string_view id) const;
  const std::vector<engine::AudioClipPtr>& Clips() const { return clips_; }

 private:
  std::vector<engine::AudioClipPtr> clips_;
};

}  // namespace bastivor
