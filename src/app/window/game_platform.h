// What the bastivor program sets up around the game before its first frame, and takes down after its
// last: the quit signals, the data folder with the log and analytics files in it, the content, the
// display (a window, a software surface for a screenshot, or none) and the desktop's ad, notification
// and web-page services.
#pragma once

#include <memory>
#include <string>

#include "app/content/content_loader.h"
#include "app/window/game_display.h"
#include "app/window/game_options.h"

namespace bastivor::app {

class GamePlatform {
 public:
  // Null, with the reason printed, when the game cannot start.
  static std::unique_ptr<GamePlatform> Open(const GameOptions& options);
  // Closes the display and takes the services and the log away again.
  ~GamePlatform();
  GamePlatform(const GamePlatform&) = delete;
  GamePlatform& operator=(const GamePlatform&) = delete;

  const ContentResult& content() const { return content_; }
  // Null when nothing is drawn (a headless run without a screenshot).
  GameDisplay* display() { return display_.get(); }
  bool windowed() const { return display_ && display_->hasWindow(); }
  // Why there is no window, when there is none.
  std::string noWindow() const;

 private:
  GamePlatform() = default;
  bool Start(const GameOptions& options);

  ContentResult content_;
  std::unique_ptr<GameDisplay> display_;
  std::string noWindow_;
};

}  // namespace bastivor::app
