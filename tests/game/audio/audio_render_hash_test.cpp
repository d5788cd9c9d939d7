// What the player hears, pinned to the sample: every sound effect and the first seconds of every music
// track, as the 16-bit samples the mixer is handed, hashed and compared with values recorded from the
// game. A change that is meant to keep the sound (moving code, moving recipes into data) must keep these.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/audio/music_library.h"
#include "game/audio/sound_library.h"
#include "support/committed_content.h"

namespace bastivor {
namespace {

constexpr int kRate = 44100;
constexpr int kMusicSeconds = 8;
constexpr int kChunk = 1024;  // what the mixer asks for at a time

// As the mixer backend converts: clamped, scaled by 32767, rounded to nearest.
std::int16_t ToSample(float v) { return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f)); }

// FNV-1a, 64 bits, over the samples' little-endian bytes.
std::uint64_t Fnv1a(const std::vector<std::int16_t>& samples) {
  std::uint64_t h = 14695981039346656037ull;
  for (const std::int16_t s : samples) {
    const auto u = static_cast<std::uint16_t>(s);
    for (const std::uint8_t byte : {static_cast<std::uint8_t>(u & 0xff), static_cast<std::uint8_t>(u >> 8)}) {
      h ^= byte;
      h *= 1099511628211ull;
    }
  }
  return h;
}

struct Rendered {
  std::size_t samples = 0;
  std::uint64_t hash = 0;
};

std::map<std::string, Rendered> RenderEffects() {
  std::map<std::string, Rendered> out;
  const SoundLibrary library = SoundLibrary::Build(testing_support::CommittedContent().soundEffects);
  for (const auto& clip : library.Clips()) {
    std::vector<std::int16_t> s;
    for (const float v : clip->samples()) s.push_back(ToSample(v));
    out[clip->name()] = {s.size(), Fnv1a(s)};
  }
  return out;
}

std::map<std::string, Rendered> RenderMusic() {
  std::map<std::string, Rendered> out;
  for (const auto& clip : MusicLibrary::BuildPlaylist(testing_support::CommittedContent().musicTracks)) {
    auto stream = engine::AudioClip::OpenStream(clip);
    std::vector<std::int16_t> s;
    std::vector<float> buffer(2 * kChunk);
    for (int left = kMusicSeconds * kRate; left > 0;) {
      const int want = std::min(left, kChunk);
      const int n = stream->Render(buffer.data(), want);
      for (int i = 0; i < 2 * n; ++i) s.push_back(ToSample(buffer[i]));
      if (n < want) break;
      left -= n;
    }
    out[clip->name()] = {s.size(), Fnv1a(s)};
  }
  return out;
}

void ExpectSame(const std::map<std::string, Rendered>& expected, const std::map<std::string, Rendered>& actual) {
  EXPECT_EQ(actual.size(), expected.size());
  for (const auto& [name, want] : expected) {
    const auto it = actual.find(name);
    if (it == actual.end()) {
      ADD_FAILURE() << name << " is no longer rendered";
      continue;
    }
    EXPECT_EQ(it->second.samples, want.samples) << name;
    EXPECT_EQ(it->second.hash, want.hash) << name << std::hex << ": hash 0x" << it->second.hash;
  }
  for (const auto& [name, got] : actual) {
    if (!expected.contains(name)) ADD_FAILURE() << name << " is new: " << got.samples << std::hex << ", 0x" << got.hash;
  }
}

TEST(AudioRenderHashTest, EverySoundEffectKeepsItsSamples) {
  // Name, then the clip's mono samples and their hash.
  const std::map<std::string, Rendered> expected = {
      {"sfx_arrow_fire", {5953, 0xc1c25c2d517f720bull}},     {"sfx_arrow_hit", {3087, 0x9287852e123f2faeull}},
      {"sfx_ballista_fire", {13230, 0x16249f0d676970f1ull}}, {"sfx_bolt_hit", {7056, 0x6870b7059d775289ull}},
      {"sfx_click", {1544, 0xd16b4ed81dfb29ebull}},          {"sfx_dart_fire", {1764, 0xeebdab44ba111efcull}},
      {"sfx_dart_hit", {1544, 0x10ee17886153c350ull}},       {"sfx_frost_cast", {14112, 0x877cbf154b4d35bbull}},
      {"sfx_frost_shatter", {14112, 0x7d22daaacd7a0c2ull}},  {"sfx_longbow_fire", {9702, 0xfcf946fc85f2e2a2ull}},
      {"sfx_mortar_blast", {27342, 0xbc65c4d6f1080c74ull}},  {"sfx_mortar_fire", {16758, 0xd02b686b49583b68ull}},
      {"sfx_purchase", {21830, 0x6c03447046e5153dull}},      {"sfx_tower_down", {12348, 0xd24fb749792ea356ull}},
  };
  ExpectSame(expected, RenderEffects());
}

TEST(AudioRenderHashTest, TheOpeningSecondsOfEveryTrackKeepTheirSamples) {
  // Name, then the interleaved stereo samples of the first eight seconds and their hash.
  const std::map<std::string, Rendered> expected = {
      {"Frost Lanterns", {705600, 0x48ed3bc098176c52ull}},
      {"Iron Vanguard", {705600, 0x3ab5ad3670a6d5f5ull}},
      {"Morning Ramparts", {705600, 0xdfcf5902ee49143ull}},
  };
  ExpectSame(expected, RenderMusic());
  // The playlist goes on from a random first track in this order.
  std::vector<std::string> order;
  for (const auto& clip : MusicLibrary::BuildPlaylist(testing_support::CommittedContent().musicTracks))
    order.push_back(clip->name());
  EXPECT_EQ(order, (std::vector<std::string>{"Morning Ramparts", "Iron Vanguard", "Frost Lanterns"}));
}

}  // namespace
}  // namespace bastivor
