// The page around the game in a browser: copies the data folder to IndexedDB after every save (and
// the save counts as kept only once it is there), saves when the tab is hidden or closed, as losing
// focus does on the desktop, and lets the returning game pay its catch-up. Its clipboard is a box on
// the page (PageClipboard). Also answers the page's read-only questions (web/pre.js): the status, the
// layout and a label's text.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/web/page_report.h"

namespace bastivor::app {

class GamePlatform;
class GameRun;
class PageClipboard;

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
  // Before each frame: what the page's box was given.
  void BeforeFrame();

  // Entered from the page's JavaScript.
  void VisibilityChanged(bool visible);
  std::string Status() const;
  std::string Layout() const;
  std::string RectOf(const std::string& name) const;
  std::string TextOf(const std::string& name) const;
  PageClipboard& clipboard() { return *clipboard_; }
  static BrowserPage* Current() { return current_; }

 private:
  std::optional<PageMapping> Mapping() const;

  GamePlatform& platform_;
  GameRun* run_ = nullptr;
  std::shared_ptr<PageClipboard> clipboard_;
  bool visible_ = true;
  static inline BrowserPage* current_ = nullptr;
};

}  // namespace bastivor::app
