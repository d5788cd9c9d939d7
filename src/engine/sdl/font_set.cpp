/*
 * Finds a folder that holds both faces, starts SDL_ttf, then hands out fonts opened on demand and
 * kept in a map by size and weight. Open has to come before Get, which answers null while `open_`
 * is false. The set owns the fonts it returns: callers must not close them, and the pointers die
 * with the set.
 */
#include "engine/sdl/font_set.h"

#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <system_error>
#include <vector>

#include "engine/core/log.h"

namespace engine::sdl {
namespace {

// Where Debian's fonts-dejavu-core puts the faces, and where other systems tend to.
const std::vector<std::filesystem::path>& FontFolders() {
  static const std::vector<std::filesystem::path> folders{"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF",
                                                          "/usr/share/fonts/dejavu",
                                                          "/usr/local/share/fonts/truetype/dejavu"};
  return folders;
}

}  // namespace

FontSet::~FontSet() {
  // Fonts are closed before TTF_Quit, since SDL_ttf must still be running to close them.
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  fonts_.clear();
  if (open_) TTF_Quit();
}

bool FontSet::Open(std::string& error) {
  if (open_) return true;
  std::error_code ec;
  for (const auto& folder : FontFolders()) {
    // Both faces must come from the same folder, and the first such folder wins. With `ec` passed,
    // an unreadable folder counts as a miss instead of throwing.
    if (std::filesystem::is_regular_file(folder / kRegularFile, ec) &&
        std::filesystem::is_regular_file(folder / kBoldFile, ec)) {
      regular_ = folder / kRegularFile;
      bold_ = folder / kBoldFile;
      break;
    }
  }
  if (regular_.empty()) {
    error = fmt::format("the game's font is missing: no {} and {} in {} (install fonts-dejavu-core)", kRegularFile,
                        kBoldFile, FontFolders().front().string());
    return false;
  }
  if (TTF_Init() != 0) {
    error = fmt::format("SDL_ttf cannot start: {}", TTF_GetError());
    return false;
  }
  // Set before the trial opens below, because Get returns null while it is false.
  open_ = true;
  if (!Get(24, false) || !Get(24, true)) {
    error = fmt::format("cannot open the game's font {} or {}: {}", regular_.string(), bold_.string(), TTF_GetError());
    return false;
  }
  return true;
}

TTF_Font* FontSet::Get(int pixelSize, bool bold) {
  if (!open_) return nullptr;
  // Clamped before the key is made, so requests for 300 and 256 share one entry.
  pixelSize = std::clamp(pixelSize, 4, 256);
  const auto key = std::make_pair(pixelSize, bold);
  const auto found = fonts_.find(key);
  if (found != fonts_.end()) return found->second;
  TTF_Font* font = TTF_OpenFont((bold ? bold_ : regular_).string().c_str(), pixelSize);
  if (!font) {
    Log::Error("cannot open the font {} at {} px: {}", (bold ? bold_ : regular_).string(), pixelSize, TTF_GetError());
  } else {
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  }
  fonts_[key] = font;  // a failure is remembered too, so it is logged once
  return font;
}

}  // namespace engine::sdl
