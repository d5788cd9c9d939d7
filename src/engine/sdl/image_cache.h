// Textures of the game's run-time images, uploaded on first use and again only when an image's version
// changes; a greyscale variant is made on demand (locked buttons). An entry whose image is gone is freed.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/image.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

class ImageCache {
 public:
  explicit ImageCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~ImageCache();
  ImageCache(const ImageCache&) = delete;
  ImageCache& operator=(const ImageCache&) = delete;

  // Null for an invalid image (logged once per image). `opaque`, when given, tells whether every
  // pixel of the image is fully opaque: such an image needs no blending unless its tint is translucent.
  SDL_Texture* Get(const ImageRef& image, bool greyscale, bool* opaque = nullptr);
  // Frees the textures of images nobody holds any more.
  void Sweep();
  std::uint64_t uploads() const { return uploads_; }

 private:
  struct Entry {
    std::weak_ptr<const Image> image;
    std::uint64_t version = 0;
    SDL_Texture* colour = nullptr;
    SDL_Texture* grey = nullptr;
    bool opaque = false;
    bool warned = false;
  };
  static void Free(Entry& entry);
  SDL_Texture* Upload(const Image& image, bool greyscale);

  SDL_Renderer* renderer_;
  std::unordered_map<const Image*, Entry> entries_;
  std::uint64_t uploads_ = 0;
};

}  // namespace engine::sdl
