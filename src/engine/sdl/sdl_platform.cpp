#include "engine/sdl/sdl_platform.h"

#include <SDL.h>

namespace engine::sdl {

std::optional<std::filesystem::path> PreferenceFolder() {
  // SDL_GetPrefPath works without initialising any subsystem.
  char* path = SDL_GetPrefPath("Bastivor", "bastivor");
  if (!path) return std::nullopt;
  std::filesystem::path result(path);
  SDL_free(path);
  return result;
}

}  // namespace engine::sdl
