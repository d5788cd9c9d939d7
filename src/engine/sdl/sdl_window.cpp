#include "engine/sdl/sdl_window.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/log.h"
#include "engine/sdl/renderer_choice.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/html5.h>
#endif

namespace engine::sdl {

SdlWindow::~SdlWindow() {
  renderer_.reset();
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options, std::string& error) {
  std::unique_ptr<SdlWindow> window(new SdlWindow());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = fmt::format("no display to open a window on ({})", SDL_GetError());
    return nullptr;
  }
  window->videoStarted_ = true;
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!ShowsWindow(driver, SDL_getenv("SDL_VIDEODRIVER") != nullptr)) {
    error = fmt::format("no display to open a window on (SDL found only its {} video driver)", driver);
    return nullptr;
  }
  // In a page the canvas takes its size from the page's style sheet; BeginFrame gives it the device's
  // pixels (MatchDevicePixels), for either renderer.
  const Uint32 flags = SDL_WINDOW_RESIZABLE;
  window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height, flags);
  if (!window->window_) {
    error = fmt::format("cannot open the game window: {}", SDL_GetError());
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window->window_, Letterbox::kLogicalWidth / 4, Letterbox::kLogicalHeight / 4);
  window->sdlRenderer_ = RendererChoice::Create(window->window_, options.vsync);
  if (!window->sdlRenderer_) {
    error = fmt::format("cannot start a renderer for the window: {}", SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(window->sdlRenderer_, &info);
  window->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  if (!window->fonts_.Open(error)) return nullptr;
  window->renderer_ = std::make_unique<SdlRenderer>(window->sdlRenderer_, window->fonts_);
  window->renderer_->SetTargetFormat(SDL_GetWindowPixelFormat(window->window_));
  window->BeginFrame();
  return window;
}

bool SdlWindow::ShowsWindow(std::string_view driver, bool namedByHand) {
  return namedByHand || (driver != "offscreen" && driver != "dummy");
}

void SdlWindow::SetLogicalSize(glm::ivec2 size) {
  if (size.x < 1 || size.y < 1) return;
  logical_ = size;
  BeginFrame();
}

void SdlWindow::BeginFrame() {
  MatchDevicePixels();
  int outputW = 0, outputH = 0;
  SDL_GetRendererOutputSize(sdlRenderer_, &outputW, &outputH);
  renderer_->SetLetterbox(Letterbox(outputW, outputH, logical_.x, logical_.y));
  int windowW = 0, windowH = 0;
  SDL_GetWindowSize(window_, &windowW, &windowH);
  inputLetterbox_ = Letterbox(windowW, windowH, logical_.x, logical_.y);
}

void SdlWindow::MatchDevicePixels() {
#if defined(__EMSCRIPTEN__)
  // SDL's own high-DPI mode keeps the window at CSS pixels and its software renderer's surface with
  // it, so the browser would scale a soft picture up. Instead the window is made as many pixels as
  // the screen has under the canvas (its CSS size times the device pixel ratio): the canvas's backing
  // store is that size, both renderers draw every pixel of it, and the interface lays out for it as
  // for a desktop window of that size. SDL maps the pointer through the same ratio. The page's own
  // resizes put the window back at CSS pixels; the next frame matches it again.
  double cssW = 0, cssH = 0;
  if (emscripten_get_element_css_size("#canvas", &cssW, &cssH) != EMSCRIPTEN_RESULT_SUCCESS) return;
  const double ratio = emscripten_get_device_pixel_ratio();
  const int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
  const int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
  int nowW = 0, nowH = 0;
  SDL_GetWindowSize(window_, &nowW, &nowH);
  if (w != nowW || h != nowH) SDL_SetWindowSize(window_, w, h);
#endif
}

void SdlWindow::Present() { SDL_RenderPresent(sdlRenderer_); }

glm::ivec2 SdlWindow::windowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

std::uint32_t SdlWindow::windowId() const { return SDL_GetWindowID(window_); }

const char* SdlWindow::rendererName() const {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(sdlRenderer_, &info);
  return info.name ? info.name : "unknown";  // SDL's own static string
}

std::vector<std::uint8_t> SdlWindow::ReadWindowPixels(glm::ivec2& size, std::string& error) const {
  int outputW = 0, outputH = 0;
  SDL_GetRendererOutputSize(sdlRenderer_, &outputW, &outputH);
  std::vector<std::uint8_t> full(static_cast<std::size_t>(outputW) * outputH * 4);
  // Read the whole target, without the letterbox's scale and viewport in the way.
  SDL_RenderSetViewport(sdlRenderer_, nullptr);
  SDL_RenderSetScale(sdlRenderer_, 1.f, 1.f);
  if (SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_RGBA32, full.data(), outputW * 4) != 0) {
    error = fmt::format("cannot read the window's pixels: {}", SDL_GetError());
    return {};
  }
  size = {outputW, outputH};
  return full;
}

std::vector<std::uint8_t> SdlWindow::ReadLogicalPixels(std::string& error) const {
  glm::ivec2 output{0};
  const std::vector<std::uint8_t> full = ReadWindowPixels(output, error);
  if (full.empty()) return {};
  const int outputW = output.x, outputH = output.y;
  const Letterbox& box = renderer_->letterbox();
  const int w = logical_.x, h = logical_.y;
  std::vector<std::uint8_t> logical(static_cast<std::size_t>(w) * h * 4);
  // Nearest sample of each logical pixel's centre, so a window of any size saves the logical screen.
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const glm::vec2 p = box.LogicalToWindow({x + 0.5f, y + 0.5f});
      const int sx = std::clamp(static_cast<int>(p.x), 0, outputW - 1);
      const int sy = std::clamp(static_cast<int>(p.y), 0, outputH - 1);
      std::memcpy(&logical[(static_cast<std::size_t>(y) * w + x) * 4],
                  &full[(static_cast<std::size_t>(sy) * outputW + sx) * 4], 4);
    }
  }
  return logical;
}

}  // namespace engine::sdl
