// DejaVu Sans, regular and bold, from the system font folder, opened at each pixel size on first use.
// Opening checks both files, so a missing font package is reported once, plainly, at start-up.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>

struct _TTF_Font;

namespace engine::sdl {

class FontSet {
 public:
  FontSet() = default;
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  // Starts SDL_ttf and finds both faces; false with `error` naming what is missing.
  bool Open(std::string& error);
  bool isOpen() const { return open_; }
  // The face at a pixel size (clamped to 4..256), or null when it cannot be opened (logged once).
  _TTF_Font* Get(int pixelSize, bool bold);

  static constexpr const char* kRegularFile = "DejaVuSans.ttf";
  static constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";

 private:
  bool open_ = false;
  std::filesystem::path regular_;
  std::filesystem::path bold_;
  std::map<std::pair<int, bool>, _TTF_Font*> fonts_;
};

}  // namespace engine::sdl
