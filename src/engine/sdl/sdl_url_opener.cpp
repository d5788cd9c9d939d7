/*
 * Zero from SDL means success; otherwise SDL's error text is logged and the caller gets false.
 */
#include "engine/sdl/sdl_url_opener.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace engine::sdl {

bool SdlUrlOpener::Open(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  Log::Warning("SDL could not open the address: {}", SDL_GetError());
  return false;
}

}  // namespace engine::sdl
