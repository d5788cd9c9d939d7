// A window-less drawing target: an RGBA surface with SDL's software renderer on it. It needs no video
// subsystem and no display, and draws the same pixels run after run, which is what headless
// screenshots and their tests rely on.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/letterbox.h"
#include "engine/sdl/font_set.h"
#include "engine/sdl/sdl_renderer.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine::sdl {

class SoftwareCanvas {
 public:
  ~SoftwareCanvas();
  SoftwareCanvas(const SoftwareCanvas&) = delete;
  SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

  // Null with `error` set when the surface, the renderer or the fonts cannot be made. The logical
  // screen (540 x 960 unless given) is letterboxed into the surface's pixels.
  static std::unique_ptr<SoftwareCanvas> Create(std::string& error, int width = Letterbox::kLogicalWidth,
                                                int height = Letterbox::kLogicalHeight,
                                                int logicalWidth = Letterbox::kLogicalWidth,
                                                int logicalHeight = Letterbox::kLogicalHeight);

  SdlRenderer& renderer() { return *renderer_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // The pixels drawn so far, RGBA, rows top to bottom.
  std::vector<std::uint8_t> Pixels() const;
  bool SavePng(const std::filesystem::path& path, std::string& error) const;

 private:
  SoftwareCanvas() = default;

  int width_ = 0;
  int height_ = 0;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  FontSet fonts_;
  std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace engine::sdl
