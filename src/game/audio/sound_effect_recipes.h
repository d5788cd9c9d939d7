// The game's sound effects as recipes: the three interface sounds and a fire and a hit sound for each
// tower type, under the sound ids the tower records name.
#pragma once

#include <vector>

#include "game/audio/sound_effect_recipe.h"

namespace bastivor {

class SoundEffectRecipes {
 public:
  static constexpr const char* kClick = "sfx_click";
  static constexpr const char* kPurchase = "sfx_purchase";
  static constexpr const char* kTowerDown = "sfx_tower_down";

  static const std::vector<SoundEffectRecipe>& All();
};

}  // namespace bastivor
