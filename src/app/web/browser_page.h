// The page around the game in a browser: copies the data folder to IndexedDB after every save (and
// the save counts as kept only once it is there), saves when the tab is hidden or closed, as losing
// focus does on the desktop, and lets the returning game pay its catch-up. Also answers the page's
// read-only questions (web/pre.js): the status and the layout.
#pragma once

#include <string>

namespace bastivor::app {

class GamePlatform;
class GameRun;

class BrowserPage {
 public:
  // Where web/pre.js mounts IndexedDB, and where the data package puts the content.
  static constexpr const char* kDataFolder = "/bastivor";
  static constexpr const char* kContentFolder = "/content";

  // Installs the store's copy after each save; one page at a time.
  explicit BrowserPage(GamePlatform& platform);
  ~BrowserPage();
  BrowserPage(const BrowserPage&) = delete;
  BrowserPage& operator=(const BrowserPage&) = delete;

  void Attach(GameRun& run);
  // Notes on the page when the first frame was shown, counted from the page's own start.
  void FirstFrameShown();

  // Entered from the page's JavaScript.
  void VisibilityChanged(bool visible);
  std::string Status() const;
  std::string Layout() const;
  std::string RectOf(const std::string& name) const;
  static BrowserPage* Current() { return current_; }

 private:
  GamePlatform& platform_;
  GameRun* run_ = nullptr;
  bool visible_ = true;
  static inline BrowserPage* current_ = nullptr;
};

}  // namespace bastivor::app
