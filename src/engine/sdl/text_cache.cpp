/*
 * Looks up a run of text by its exact string, pixel size and weight, and on a miss renders it in
 * white and uploads it as a texture. BeginFrame advances the frame counter that Get stamps on the
 * entries it returns, and that stamp decides what Evict frees. Eviction happens only there, so the
 * cache may grow past its limit during a frame, and a pointer from Get holds until a later
 * BeginFrame drops its entry.
 */
#include "engine/sdl/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/log.h"

namespace engine::sdl {

std::size_t TextCache::KeyHash::operator()(const Key& key) const {
  const std::size_t h = std::hash<std::string>{}(key.text);
  return h ^ (static_cast<std::size_t>(key.pixelSize) * 0x9E3779B97F4A7C15ull) ^ (key.bold ? 0x5bd1e995u : 0u);
}

TextCache::TextCache(SDL_Renderer* renderer, FontSet& fonts, std::size_t maxEntries, std::uint64_t maxIdleFrames)
    : renderer_(renderer),
      fonts_(fonts),
      maxEntries_(std::max<std::size_t>(maxEntries, 1)),
      maxIdleFrames_(maxIdleFrames) {
  SDL_RendererInfo info;
  keepGlyphs_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void TextCache::Free(Entry& entry) {
  if (entry.texture) SDL_DestroyTexture(entry.texture);
  if (entry.glyphs) SDL_FreeSurface(entry.glyphs);
}

// The renderer must outlive the cache, since SDL frees a renderer's textures along with it.
TextCache::~TextCache() {
  for (auto& [key, entry] : entries_) Free(entry);
}

void TextCache::BeginFrame() {
  ++frame_;
  Evict();
}

void TextCache::Evict() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // With a limit of 300, an entry last used in frame 10 survives frame 310 and goes in frame
    // 311.
    if (frame_ - it->second.lastUsedFrame > maxIdleFrames_) {
      Free(it->second);
      it = entries_.erase(it);
      ++evictions_;
    } else {
      ++it;
    }
  }
  if (entries_.size() <= maxEntries_) return;
  // Over the limit: drop the least recently used, down to three quarters, so this is not redone each frame.
  std::vector<std::pair<std::uint64_t, const Key*>> byAge;
  byAge.reserve(entries_.size());
  for (const auto& [key, entry] : entries_) byAge.emplace_back(entry.lastUsedFrame, &key);
  // For a limit of 1024 the target is 768, so 1025 entries lose 257. A limit of 1 gives a target
  // of 0 and empties the cache.
  const std::size_t target = maxEntries_ * 3 / 4;
  const std::size_t drop = entries_.size() - target;
  // Only the split matters, not the order within it: the first `drop` elements end up the oldest.
  std::nth_element(byAge.begin(), byAge.begin() + static_cast<std::ptrdiff_t>(drop), byAge.end());
  std::vector<Key> doomed;
  for (std::size_t i = 0; i < drop; ++i) doomed.push_back(*byAge[i].second);
  for (const Key& key : doomed) {
    const auto it = entries_.find(key);
    Free(it->second);
    entries_.erase(it);
    ++evictions_;
  }
}

int TextCache::LineSkip(int pixelSize, bool bold) {
  TTF_Font* font = fonts_.Get(pixelSize, bold);
  return font ? TTF_FontLineSkip(font) : pixelSize;
}

const TextCache::Entry* TextCache::Get(std::string_view text, int pixelSize, bool bold) {
  probe_.text.assign(text);
  probe_.pixelSize = pixelSize;
  probe_.bold = bold;
  const auto found = entries_.find(probe_);
  if (found != entries_.end()) {
    found->second.lastUsedFrame = frame_;
    ++hits_;
    return &found->second;
  }
  TTF_Font* font = fonts_.Get(pixelSize, bold);
  // Nothing is stored here, so the next call asks for the font again.
  if (!font) return nullptr;
  Entry entry;
  entry.lastUsedFrame = frame_;
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, probe_.text.c_str(), SDL_Color{255, 255, 255, 255});
  if (surface) {
    entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    entry.width = surface->w;
    entry.height = surface->h;
    if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    Uint32 format = 0;
    if (keepGlyphs_ && entry.texture && SDL_QueryTexture(entry.texture, &format, nullptr, nullptr, nullptr) == 0 &&
        format == SDL_PIXELFORMAT_ARGB8888) {
      // The texture took the rendered pixels as they are (or converted them to this same format).
      entry.glyphs = surface->format->format == format ? surface : SDL_ConvertSurfaceFormat(surface, format, 0);
    }
    // When the entry took the surface itself as its glyphs, it now owns it and Free releases it
    // later.
    if (entry.glyphs != surface) SDL_FreeSurface(surface);
    ++uploads_;
  } else {
    // Text with no visible glyphs still takes its width.
    TTF_SizeUTF8(font, probe_.text.c_str(), &entry.width, &entry.height);
  }
  // Map nodes stay put when the table rehashes, so later insertions leave this pointer valid.
  return &entries_.emplace(probe_, entry).first->second;
}

}  // namespace engine::sdl
