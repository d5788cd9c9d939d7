// The game window: resizable, its logical screen 540 wide (960 high unless SetLogicalSize picks the
// height for the window's shape), letterboxed, with an accelerated renderer
// where there is one and SDL's software renderer otherwise. Also reads back the last frame's pixels
// for screenshots of a real window.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/letterbox.h"
#include "engine/sdl/font_set.h"
#include "engine/sdl/sdl_renderer.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine::sdl {

struct WindowOptions {
  std::string title = "Bastivor";
  int width = Letterbox::kLogicalWidth;
  int height = Letterbox::kLogicalHeight;
  bool vsync = true;
};

class SdlWindow {
 public:
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Starts SDL's video subsystem and opens the window; null with `error` set when there is no display
  // or the window, renderer or fonts cannot be made.
  static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string& error);

  // Whether a video driver SDL picked shows a window: its offscreen and dummy drivers, which it falls
  // back to without a display, count only when named in SDL_VIDEODRIVER.
  static bool ShowsWindow(std::string_view driver, bool namedByHand);

  // The logical screen fitted into the window: 540 × 960 unless the interface picks another height for
  // the window's shape. The camera's viewport should match it.
  void SetLogicalSize(glm::ivec2 size);
  glm::ivec2 logicalSize() const { return logical_; }
  // Updates the letterbox to the window's current size; call once per frame before drawing.
  void BeginFrame();
  void Present();
  SdlRenderer& renderer() { return *renderer_; }
  // Maps pointer positions, which SDL gives in window coordinates.
  const Letterbox& inputLetterbox() const { return inputLetterbox_; }
  glm::ivec2 windowSize() const;
  std::uint32_t windowId() const;
  bool vsync() const { return vsync_; }
  const char* rendererName() const;
  // The logical screen of the frame drawn (before Present), scaled back to logical pixels, RGBA; empty on
  // failure.
  std::vector<std::uint8_t> ReadLogicalPixels(std::string& error) const;
  // The window's own pixels at its full size (RGBA), as the player sees them; empty on failure.
  std::vector<std::uint8_t> ReadWindowPixels(glm::ivec2& size, std::string& error) const;

 private:
  SdlWindow() = default;
  // In a browser page: the window as large as the device's pixels under the canvas. Nothing elsewhere.
  void MatchDevicePixels();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  FontSet fonts_;
  std::unique_ptr<SdlRenderer> renderer_;
  Letterbox inputLetterbox_;
  glm::ivec2 logical_{Letterbox::kLogicalWidth, Letterbox::kLogicalHeight};
  bool vsync_ = false;
  bool videoStarted_ = false;
};

}  // namespace engine::sdl
