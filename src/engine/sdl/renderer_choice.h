// Picks and makes the window's renderer. OpenGL through Mesa's llvmpipe (what a machine without a
// graphics driver, or a virtual X server, gets) costs over 100 MB of resident memory and a slow first
// frame for drawing no faster than SDL's software renderer, so the software renderer is taken unless
// the machine can draw in hardware; a renderer named in SDL_RENDER_DRIVER is always honoured.
#pragma once

#include <string>
#include <string_view>

struct SDL_Window;
struct SDL_Renderer;

namespace engine::sdl {

struct RendererFacts {
  std::string_view videoDriver;  // SDL's: "x11", "wayland", "windows", ...
  std::string_view namedDriver;  // SDL_RENDER_DRIVER, empty when not set
  bool softwareForced = false;   // Mesa told to draw in software (LIBGL_ALWAYS_SOFTWARE)
  bool renderNode = false;       // a GPU render node (/dev/dri/renderD*)
  bool displayHasDri = false;    // the X display offers direct rendering (DRI2 or DRI3)
};

class RendererChoice {
 public:
  // Whether to ask for an accelerated renderer (false: software), and why, for the log.
  static bool PreferAccelerated(const RendererFacts& facts, std::string& why);
  // The facts of this machine and `window`.
  static RendererFacts Probe(SDL_Window* window);
  // The window's renderer, by the choice above (falling back to software); null on failure. A
  // software renderer is made without vsync, which it cannot keep: the frame cap paces it instead.
  static SDL_Renderer* Create(SDL_Window* window, bool vsync);
};

}  // namespace engine::sdl
