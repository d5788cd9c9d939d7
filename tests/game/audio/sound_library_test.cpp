/*
 * Checks that sound effects exist for the ids in use and that their samples are fit to play. The
 * ids come from walking the raw config JSON and from the interface's own list, while the clips
 * come from building a library out of the committed recipes, so the first test ties two separate
 * sources together. The others inspect the built clips, compare two builds, and render a small
 * handmade recipe whose timing can be worked out by hand.
 */
#include "game/audio/sound_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "game/audio/interface_sounds.h"
#include "game/audio/sound_effect_synth.h"
#include "support/committed_content.h"

namespace bastivor {
namespace {

// Every fireSFX and hitSFX the committed content names, wherever the record sits.
void CollectSoundIds(const nlohmann::json& node, std::set<std::string>& ids) {
  // Recurses through objects and arrays alike; any other value ends the descent.
  if (node.is_object()) {
    for (const auto& [key, value] : node.items()) {
      // The type check matters because get would throw on a null or a number. The set keeps an id
      // used by several records once.
      if ((key == "fireSFX" || key == "hitSFX") && value.is_string()) ids.insert(value.get<std::string>());
      CollectSoundIds(value, ids);
    }
  } else if (node.is_array()) {
    for (const auto& value : node) CollectSoundIds(value, ids);
  }
}

TEST(SoundLibraryTest, EverySoundTheContentNamesIsMade) {
  std::ifstream in(std::string(BASTIVOR_SOURCE_DATA_DIR) + "/config.json");
  ASSERT_TRUE(in) << "data/config.json";
  std::set<std::string> ids;
  CollectSoundIds(nlohmann::json::parse(in), ids);
  // Counted before the interface ids join, so a walk that finds too little cannot be hidden by
  // them.
  ASSERT_GE(ids.size(), 6u);
  ids.insert(InterfaceSounds::kAll.begin(), InterfaceSounds::kAll.end());
  const SoundLibrary library = SoundLibrary::Build(testing_support::CommittedContent().soundEffects);
  for (const std::string& id : ids) EXPECT_NE(library.Find(id), nullptr) << id;
  // An unknown id must give null, otherwise the loop above would prove nothing.
  EXPECT_EQ(library.Find("sfx_nothing"), nullptr);
}

TEST(SoundLibraryTest, ClipsAreShortAudibleBoundedAndEndQuietly) {
  const SoundLibrary library = SoundLibrary::Build(testing_support::CommittedContent().soundEffects);
  std::set<std::string> names;
  for (const auto& clip : library.Clips()) {
    names.insert(clip->name());
    const auto& s = clip->samples();
    ASSERT_FALSE(s.empty()) << clip->name();
    EXPECT_EQ(clip->channels(), 1) << clip->name();
    EXPECT_LE(clip->length(), 1.0) << clip->name();
    EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return std::isfinite(v) && std::abs(v) < 1.f; }))
        << clip->name();
    const float peak =
        std::abs(*std::max_element(s.begin(), s.end(), [](float a, float b) { return std::abs(a) < std::abs(b); }));
    EXPECT_GT(peak, 0.05f) << clip->name();
    // A clip starts from and returns to silence, so a first or last sample far from zero would be
    // an audible step.
    EXPECT_LT(std::abs(s.front()), 0.05f) << clip->name() << " starts with a click";
    EXPECT_LT(std::abs(s.back()), 0.01f) << clip->name() << " ends with a click";
  }
  EXPECT_EQ(names.size(), library.Clips().size()) << "ids are unique";
}

TEST(SoundLibraryTest, SynthesisIsDeterministic) {
  const SoundLibrary a = SoundLibrary::Build(testing_support::CommittedContent().soundEffects);
  const SoundLibrary b = SoundLibrary::Build(testing_support::CommittedContent().soundEffects);
  // Stops the test on a mismatch, as the loop indexes both lists by the same position.
  ASSERT_EQ(a.Clips().size(), b.Clips().size());
  for (std::size_t i = 0; i < a.Clips().size(); ++i) {
    EXPECT_EQ(a.Clips()[i]->samples(), b.Clips()[i]->samples()) << a.Clips()[i]->name();
  }
}

TEST(SoundEffectSynthTest, LayersStartAtTheirDelayAndTheClipSpansTheLongest) {
  SoundEffectRecipe recipe;
  recipe.id = "two";
  SoundLayer early;
  early.length = 0.05f;
  SoundLayer late;
  late.delay = 0.1f;
  late.length = 0.1f;
  late.startHz = late.endHz = 880.f;
  recipe.layers = {early, late};
  const auto clip = SoundEffectSynth::Render(recipe);
  EXPECT_EQ(clip->name(), "two");
  EXPECT_EQ(clip->frameCount(), 8820u);  // 0.2 s
  const auto& s = clip->samples();
  // The early layer ends at 0.05 s, sample 2205, and the late one begins at 0.1 s, sample 4410.
  // Ten samples of slack allow for rounding at the early layer's end; the rest must be exactly
  // zero.
  const auto gapBegin = s.begin() + 2205 + 10, gapEnd = s.begin() + 4410;
  EXPECT_TRUE(std::all_of(gapBegin, gapEnd, [](float v) { return v == 0.f; })) << "silence between the layers";
  EXPECT_GT(std::abs(*std::max_element(gapEnd, s.end())), 0.1f);

  // With no layers there is nothing to span, so the clip comes out empty.
  recipe.layers.clear();
  EXPECT_TRUE(SoundEffectSynth::Render(recipe)->IsEmpty());
}

}  // namespace
}  // namespace bastivor
