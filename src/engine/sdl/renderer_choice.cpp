#include "engine/sdl/renderer_choice.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "engine/core/log.h"

namespace engine::sdl {

namespace {

bool HasRenderNode() {
  std::error_code unreadable;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", unreadable)) {
    if (entry.path().filename().string().starts_with("renderD")) return true;
  }
  return false;
}

// Asks the X server SDL talks to, through the Xlib SDL has already loaded (nothing new is linked).
bool XDisplayHasDri(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!xlib) return false;
  using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
  auto query = reinterpret_cast<QueryExtension>(dlsym(xlib, "XQueryExtension"));
  bool found = false;
  int opcode = 0, event = 0, error = 0;
  if (query) {
    found = query(info.info.x11.display, "DRI3", &opcode, &event, &error) ||
            query(info.info.x11.display, "DRI2", &opcode, &event, &error);
  }
  dlclose(xlib);
  return found;
#else
  (void)window;
  return false;
#endif
}

}  // namespace

bool RendererChoice::PreferAccelerated(const RendererFacts& facts, std::string& why) {
  if (!facts.namedDriver.empty()) {
    why = "as SDL_RENDER_DRIVER asks";
    // SDL makes the named one whatever the flags say; software still needs its own set-up.
    return facts.namedDriver != "software";
  }
  if (facts.softwareForced) {
    why = "OpenGL is forced into software";
    return false;
  }
  if (facts.videoDriver == "x11") {
    if (facts.renderNode && facts.displayHasDri) {
      why = "the X display renders directly on a GPU";
      return true;
    }
    why = "the X display has no direct rendering on a GPU, so OpenGL would be llvmpipe";
    return false;
  }
  if (facts.videoDriver == "wayland" || facts.videoDriver == "kmsdrm") {
    why = facts.renderNode ? "there is a GPU" : "there is no GPU, so OpenGL would be llvmpipe";
    return facts.renderNode;
  }
  why = "the platform draws in hardware";
  return true;
}

RendererFacts RendererChoice::Probe(SDL_Window* window) {
  RendererFacts facts;
  const char* driver = SDL_GetCurrentVideoDriver();
  facts.videoDriver = driver ? driver : "";
  const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  facts.namedDriver = named ? named : "";
  const char* forced = SDL_getenv("LIBGL_ALWAYS_SOFTWARE");
  facts.softwareForced = forced && *forced && *forced != '0';
  facts.renderNode = HasRenderNode();
  facts.displayHasDri = facts.videoDriver == "x11" && XDisplayHasDri(window);
  return facts;
}

SDL_Renderer* RendererChoice::Create(SDL_Window* window, bool vsync) {
  std::string why;
  const bool accelerated = PreferAccelerated(Probe(window), why);
  SDL_Renderer* renderer = nullptr;
  if (accelerated) {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!renderer) {
      Log::Warning("no accelerated renderer ({}); drawing in software", SDL_GetError());
      why = "the accelerated one failed";
    }
  }
  if (!renderer) {
    // Without this SDL backs the window's surface with an OpenGL texture, loading the very driver
    // the software renderer is meant to avoid.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    // SDL may still call it vsynced, after a vsync hint, though nothing waits for the display.
    if (renderer) SDL_RenderSetVSync(renderer, 0);
  }
  if (renderer) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    Log::Info("Renderer: {} ({})", info.name ? info.name : "unknown", why);
  }
  return renderer;
}

}  // namespace engine::sdl
