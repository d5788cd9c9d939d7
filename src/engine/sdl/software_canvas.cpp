/*
 * Stacks the engine's renderer on an SDL software renderer that draws into a surface in memory.
 * Create builds these in order and returns null at the first failure, leaving the destructor to
 * free what exists. Pixels copies the surface out, and SavePng encodes that copy.
 */
#include "engine/sdl/software_canvas.h"

#include <SDL.h>
#include <fmt/format.h>

#include <cstring>

#include "engine/render/png_writer.h"

namespace engine::sdl {

SoftwareCanvas::~SoftwareCanvas() {
  renderer_.reset();  // its caches hold textures of the SDL renderer
  // The SDL renderer draws into surface_ without owning it, so it goes first; either may be null
  // after a failed Create.
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

std::unique_ptr<SoftwareCanvas> SoftwareCanvas::Create(std::string& error, int width, int height, int logicalWidth,
                                                       int logicalHeight) {
  std::unique_ptr<SoftwareCanvas> canvas(new SoftwareCanvas());
  canvas->width_ = width;
  canvas->height_ = height;
  // RGBA32 means bytes in R, G, B, A order on any endianness, so Pixels needs no conversion.
  canvas->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!canvas->surface_) {
    error = fmt::format("cannot make a {}x{} drawing surface: {}", width, height, SDL_GetError());
    return nullptr;
  }
  canvas->sdlRenderer_ = SDL_CreateSoftwareRenderer(canvas->surface_);
  if (!canvas->sdlRenderer_) {
    error = fmt::format("cannot start the software renderer: {}", SDL_GetError());
    return nullptr;
  }
  if (!canvas->fonts_.Open(error)) return nullptr;
  canvas->renderer_ = std::make_unique<SdlRenderer>(canvas->sdlRenderer_, canvas->fonts_);
  canvas->renderer_->SetLetterbox(Letterbox(width, height, logicalWidth, logicalHeight));
  canvas->renderer_->SetTargetFormat(canvas->surface_->format->format);
  canvas->renderer_->SetTargetSurface(canvas->surface_);
  return canvas;
}

std::vector<std::uint8_t> SoftwareCanvas::Pixels() const {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width_) * height_ * 4);
  if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
  const auto* source = static_cast<const std::uint8_t*>(surface_->pixels);
  for (int row = 0; row < height_; ++row) {
    // Surface rows lie pitch bytes apart and may be padded, while the copy is packed: at width
    // 540, row 2 starts at byte 4320.
    std::memcpy(pixels.data() + static_cast<std::size_t>(row) * width_ * 4,
                source + static_cast<std::size_t>(row) * surface_->pitch, static_cast<std::size_t>(width_) * 4);
  }
  if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
  return pixels;
}

bool SoftwareCanvas::SavePng(const std::filesystem::path& path, std::string& error) const {
  return PngWriter::Write(path, width_, height_, Pixels(), error);
}

}  // namespace engine::sdl
