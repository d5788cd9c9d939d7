#include "game/audio/sound_effect_recipes.h"

namespace bastivor {

namespace {

// Fields in order: waveform, startHz, endHz, delay, length, attack, decay, filterStartHz, filterEndHz,
// resonance, gain, vibratoHz, vibratoSemitones.
using W = Waveform;

std::vector<SoundEffectRecipe> MakeRecipes() {
  std::vector<SoundEffectRecipe> r;
  // Interface: short and dry, so that rapid tapping never smears.
  r.push_back({SoundEffectRecipes::kClick,
               {{W::Square, 1800, 1100, 0, 0.035f, 0.001f, 0.018f, 5000, 3000, 0.7f, 0.3f},
                {W::Noise, 1, 1, 0, 0.01f, 0.0005f, 0.004f, 7000, 7000, 0.7f, 0.15f}},
               11});
  // A coin: two bright partials a fifth apart, the second a moment later.
  r.push_back({SoundEffectRecipes::kPurchase,
               {{W::Sine, 1318.5f, 1318.5f, 0, 0.3f, 0.002f, 0.22f, 16000, 16000, 0.7f, 0.35f},
                {W::Triangle, 2637, 2637, 0, 0.12f, 0.001f, 0.06f, 9000, 9000, 0.7f, 0.12f},
                {W::Sine, 1975.5f, 1975.5f, 0.075f, 0.42f, 0.002f, 0.32f, 16000, 16000, 0.7f, 0.35f},
                {W::Triangle, 3951, 3951, 0.075f, 0.15f, 0.001f, 0.08f, 9000, 9000, 0.7f, 0.1f}},
               12});
  // Stone set down on earth: a low thump and a dull scrape.
  r.push_back({SoundEffectRecipes::kTowerDown,
               {{W::Sine, 150, 55, 0, 0.28f, 0.002f, 0.2f, 16000, 16000, 0.7f, 0.75f},
                {W::Noise, 1, 1, 0, 0.14f, 0.001f, 0.07f, 2200, 350, 1.0f, 0.4f},
                {W::Triangle, 420, 300, 0.01f, 0.06f, 0.001f, 0.03f, 3000, 3000, 0.7f, 0.15f}},
               13});

  // Archer: the twang of a string and the whistle of the arrow.
  r.push_back({"sfx_arrow_fire",
               {{W::Triangle, 720, 330, 0, 0.09f, 0.001f, 0.06f, 4000, 2000, 1.2f, 0.25f},
                {W::Noise, 1, 1, 0.005f, 0.13f, 0.01f, 0.08f, 3800, 1400, 2.5f, 0.35f}},
               21});
  r.push_back({"sfx_arrow_hit",
               {{W::Noise, 1, 1, 0, 0.06f, 0.0005f, 0.03f, 2600, 1200, 1.0f, 0.45f},
                {W::Sine, 320, 170, 0, 0.07f, 0.001f, 0.04f, 16000, 16000, 0.7f, 0.3f}},
               22});
  // Mortar: a deep boom going out, a wide blast coming down.
  r.push_back({"sfx_mortar_fire",
               {{W::Sine, 95, 42, 0, 0.38f, 0.002f, 0.26f, 16000, 16000, 0.7f, 0.8f},
                {W::Noise, 1, 1, 0, 0.26f, 0.001f, 0.14f, 1300, 280, 1.0f, 0.4f}},
               23});
  r.push_back({"sfx_mortar_blast",
               {{W::Noise, 1, 1, 0, 0.62f, 0.001f, 0.42f, 3200, 180, 1.1f, 0.6f},
                {W::Sine, 72, 30, 0, 0.5f, 0.002f, 0.36f, 16000, 16000, 0.7f, 0.7f}},
               24});
  // Frost spire: a rising, wavering shimmer, then crystals breaking.
  r.push_back({"sfx_frost_cast",
               {{W::Sine, 1150, 2300, 0, 0.32f, 0.03f, 0.28f, 16000, 16000, 0.7f, 0.22f, 7, 0.35f},
                {W::Triangle, 1725, 3450, 0.03f, 0.28f, 0.03f, 0.22f, 9000, 9000, 0.7f, 0.12f, 7, 0.35f},
                {W::Noise, 1, 1, 0, 0.3f, 0.05f, 0.22f, 7500, 7500, 4.0f, 0.07f}},
               25});
  r.push_back({"sfx_frost_shatter",
               {{W::Noise, 1, 1, 0, 0.32f, 0.0005f, 0.2f, 9000, 3000, 3.0f, 0.3f},
                {W::Sine, 2637, 2637, 0, 0.2f, 0.001f, 0.14f, 16000, 16000, 0.7f, 0.14f},
                {W::Sine, 3520, 3520, 0.02f, 0.2f, 0.001f, 0.12f, 16000, 16000, 0.7f, 0.12f},
                {W::Sine, 4186, 4186, 0.05f, 0.2f, 0.001f, 0.1f, 16000, 16000, 0.7f, 0.1f}},
               26});
  // Repeater: fires five times a second, so a dry tick and a faint click.
  r.push_back({"sfx_dart_fire",
               {{W::Square, 1250, 620, 0, 0.04f, 0.0005f, 0.022f, 4200, 2500, 0.7f, 0.18f},
                {W::Noise, 1, 1, 0, 0.03f, 0.0005f, 0.015f, 5500, 5500, 0.7f, 0.18f}},
               27});
  r.push_back({"sfx_dart_hit", {{W::Noise, 1, 1, 0, 0.035f, 0.0005f, 0.018f, 4200, 2000, 1.2f, 0.28f}}, 28});
  // Ballista: a heavy wooden thwack and the rush of the bolt.
  r.push_back({"sfx_ballista_fire",
               {{W::Saw, 230, 90, 0, 0.3f, 0.001f, 0.2f, 1600, 380, 1.6f, 0.4f},
                {W::Noise, 1, 1, 0, 0.18f, 0.002f, 0.1f, 900, 600, 1.0f, 0.35f}},
               29});
  r.push_back({"sfx_bolt_hit",
               {{W::Sine, 190, 80, 0, 0.16f, 0.001f, 0.11f, 16000, 16000, 0.7f, 0.6f},
                {W::Noise, 1, 1, 0, 0.13f, 0.0005f, 0.08f, 2100, 480, 1.0f, 0.4f}},
               30});
  // Longbow keep: a longer, lower string than the archer's.
  r.push_back({"sfx_longbow_fire",
               {{W::Triangle, 520, 250, 0, 0.22f, 0.001f, 0.15f, 3200, 1400, 1.4f, 0.3f},
                {W::Noise, 1, 1, 0.01f, 0.17f, 0.015f, 0.1f, 2600, 1100, 2.0f, 0.3f}},
               31});
  return r;
}

}  // namespace

const std::vector<SoundEffectRecipe>& SoundEffectRecipes::All() {
  static const std::vector<SoundEffectRecipe> recipes = MakeRecipes();
  return recipes;
}

}  // namespace bastivor
