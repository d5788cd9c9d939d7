/*
 * Keeps up to two textures per image, colour and grey, keyed by the image's address and made by
 * Upload when Get first needs them. Entries hold only a weak reference, so the cache does not keep
 * images alive. The cache owns the textures: a pointer from Get can go stale once the image's
 * version changes, Sweep runs or the cache is destroyed.
 */
#include "engine/sdl/image_cache.h"

#include <SDL.h>

#include <vector>

#include "engine/core/log.h"

namespace engine::sdl {

// Must run while the renderer still exists: SDL_DestroyRenderer frees its textures itself, which
// would leave these pointers dangling.
ImageCache::~ImageCache() {
  for (auto& [key, entry] : entries_) Free(entry);
}

void ImageCache::Free(Entry& entry) {
  if (entry.colour) SDL_DestroyTexture(entry.colour);
  if (entry.grey) SDL_DestroyTexture(entry.grey);
  entry.colour = entry.grey = nullptr;
}

SDL_Texture* ImageCache::Get(const ImageRef& image, bool greyscale, bool* opaque) {
  if (opaque) *opaque = false;
  if (!image) return nullptr;
  Entry& entry = entries_[image.get()];
  // Same address but another image (the old one died and memory was reused), or new pixels.
  if (entry.image.lock() != image || entry.version != image->version) {
    Free(entry);
    entry.image = image;
    entry.version = image->version;
    entry.warned = false;
  }
  // A reference into the entry, so the upload below is stored there; a failed one stays null and
  // is tried again on the next call.
  SDL_Texture*& texture = greyscale ? entry.grey : entry.colour;
  if (texture) {
    if (opaque) *opaque = entry.opaque;
    return texture;
  }
  if (!image->valid()) {
    if (!entry.warned) {
      Log::Warning("image of {}x{} with {} bytes of pixels cannot be drawn; it needs width x height x 4", image->width,
                   image->height, image->rgba.size());
      entry.warned = true;
    }
    return nullptr;
  }
  texture = Upload(*image, greyscale);
  entry.opaque = true;
  // Alpha is every fourth byte from index 3; the scan stops at the first one below 255.
  for (std::size_t i = 3; i < image->rgba.size() && entry.opaque; i += 4) entry.opaque = image->rgba[i] == 255;
  if (opaque && texture) *opaque = entry.opaque;
  return texture;
}

SDL_Texture* ImageCache::Upload(const Image& image, bool greyscale) {
  std::vector<std::uint8_t> pixels = image.rgba;
  if (greyscale) {
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
      // The weights add up to 256, so white stays 255 and pure red gives 255 * 77 >> 8 = 76. Alpha
      // is untouched, so `opaque` holds for both variants.
      const auto luma = static_cast<std::uint8_t>((pixels[i] * 77 + pixels[i + 1] * 150 + pixels[i + 2] * 29) >> 8);
      pixels[i] = pixels[i + 1] = pixels[i + 2] = luma;
    }
  }
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
  if (!texture) {
    Log::Error("cannot make a {}x{} texture: {}", image.width, image.height, SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(texture, nullptr, pixels.data(), image.width * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  ++uploads_;
  return texture;
}

void ImageCache::Sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.image.expired()) {
      Free(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::sdl
