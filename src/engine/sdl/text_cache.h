// Label textures, rendered once per (text, size, weight) and reused while the text stays the same, so a
// label drawn every frame costs no upload. Glyphs are rendered white and tinted when drawn, so a colour
// change (a health number turning blue) needs no new texture either. Entries unused for a while, and the
// oldest ones past the size limit, are freed at the start of a frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/sdl/font_set.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine::sdl {

class TextCache {
 public:
  struct Entry {
    SDL_Texture* texture = nullptr;  // null for text that renders to nothing (all spaces)
    // The texture's pixels (ARGB8888), kept on a software renderer, which can blend them itself.
    SDL_Surface* glyphs = nullptr;
    int width = 0;
    int height = 0;
    std::uint64_t lastUsedFrame = 0;
  };

  TextCache(SDL_Renderer* renderer, FontSet& fonts, std::size_t maxEntries = 1024, std::uint64_t maxIdleFrames = 300);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // Frees what has gone unused; call once per frame before drawing.
  void BeginFrame();
  // The texture of one run of text (no line breaks, no tags); null when the font is unusable.
  const Entry* Get(std::string_view text, int pixelSize, bool bold);
  // Height of one line at a size, the advance from one line to the next.
  int LineSkip(int pixelSize, bool bold);

  std::size_t size() const { return entries_.size(); }
  std::uint64_t uploads() const { return uploads_; }
  std::uint64_t hits() const { return hits_; }
  std::uint64_t evictions() const { return evictions_; }

 private:
  struct Key {
    std::string text;
    int pixelSize;
    bool bold;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };

  void Evict();
  static void Free(Entry& entry);

  SDL_Renderer* renderer_;
  FontSet& fonts_;
  bool keepGlyphs_ = false;
  std::size_t maxEntries_;
  std::uint64_t maxIdleFrames_;
  std::uint64_t frame_ = 0;
  std::unordered_map<Key, Entry, KeyHash> entries_;
  Key probe_;  // reused for look-ups, so a hit allocates nothing
  std::uint64_t uploads_ = 0;
  std::uint64_t hits_ = 0;
  std::uint64_t evictions_ = 0;
};

}  // namespace engine::sdl
