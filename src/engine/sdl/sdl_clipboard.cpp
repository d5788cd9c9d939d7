#include "engine/sdl/sdl_clipboard.h"

#include <SDL.h>

#include <string>

#include "engine/core/log.h"

namespace engine::sdl {

bool SdlClipboard::SetText(std::string_view text) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  if (SDL_SetClipboardText(std::string(text).c_str()) == 0) return true;
  Log::Warning("SDL could not set the clipboard: {}", SDL_GetError());
  return false;
}

std::optional<std::string> SdlClipboard::GetText() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return std::nullopt;
  // SDL answers an empty string, never null, for a clipboard without text; it is freed either way.
  char* text = SDL_GetClipboardText();
  if (!text) return std::nullopt;
  std::string result(text);
  SDL_free(text);
  if (result.empty()) return std::nullopt;
  return result;
}

}  // namespace engine::sdl
