/*
 * Joins the game to the web page around it. The page calls the extern "C" functions, which reach
 * the live BrowserPage through its static pointer and do nothing or answer "null" when there is
 * none. Saves go the other way: the store handler parks its callback, starts the copy to
 * IndexedDB, and bastivor_store_synced later passes on the result. Until Attach is called, the
 * status counts 0 frames and the other questions answer "null".
 */
#include "app/web/browser_page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <functional>
#include <optional>
#include <utility>

#include "app/web/page_clipboard.h"
#include "app/web/page_report.h"
#include "app/window/game_platform.h"
#include "app/window/game_run.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/store_sync.h"
#include "engine/services/clipboard.h"

namespace bastivor::app {
namespace {

// Holds the callback while the copy runs, as JavaScript cannot carry a std::function.
std::function<void(bool)> pendingSync;

}  // namespace

BrowserPage::BrowserPage(GamePlatform& platform) : platform_(platform), clipboard_(std::make_shared<PageClipboard>()) {
  current_ = this;
  // In place of SDL's, which the platform installed: the page's box reaches the player.
  engine::Clipboard::SetService(clipboard_);
  engine::StoreSync::SetHandler(
      [](std::function<void(bool)> done) {
        // Stored before the copy starts, so the answer finds it. The `false` given to syncfs means
        // from memory to IndexedDB; `true` would load.
        pendingSync = std::move(done);
        // IndexedDB answers later, on the page's event loop; the game plays on meanwhile.
        EM_ASM({
          FS.syncfs(
              false, function(error) {
                if (error) console.warn('Bastivor: the save could not be copied to IndexedDB: ' + error);
                Module['_bastivor_store_synced'](error ? 0 : 1);
              });
        });
      },
      "the browser's storage did not take it");
  engine::Log::Info("Local notifications are off in the browser");
}

// After this, calls from the page find no current page and do nothing.
BrowserPage::~BrowserPage() {
  engine::StoreSync::SetHandler(nullptr);
  engine::Clipboard::SetService(nullptr);
  current_ = nullptr;
}

// Keeps only the address, so the run must live for as long as the page can ask about it.
void BrowserPage::Attach(GameRun& run) { run_ = &run; }

void BrowserPage::FirstFrameShown() {
  const double ms = EM_ASM_DOUBLE({
    Module['firstFrameMs'] = performance.now();
    return Module['firstFrameMs'];
  });
  engine::Log::Info("First frame shown {:.0f} ms after the page began to load", ms);
}

void BrowserPage::BeforeFrame() { clipboard_->DeliverGiven(); }

void BrowserPage::VisibilityChanged(bool visible) {
  // pagehide follows visibilitychange when a tab closes; the save is made once.
  if (visible == visible_) return;
  // Hidden, hidden, visible raises the event twice: false, then true.
  visible_ = visible;
  engine::Application::OnFocusChanged.Raise(visible);
}

std::string BrowserPage::Status() const { return PageReport::Status(run_ ? run_->frames() : 0); }

std::optional<PageMapping> BrowserPage::Mapping() const {
  GameDisplay* display = platform_.display();
  // The window can be missing even when a run is attached, and positions need both.
  if (!run_ || !display || !display->window()) return std::nullopt;
  // The window has the device's pixels (SdlWindow::MatchDevicePixels); the page counts CSS pixels.
  return PageMapping{display->window()->inputLetterbox(), static_cast<float>(emscripten_get_device_pixel_ratio())};
}

std::string BrowserPage::Layout() const {
  const std::optional<PageMapping> mapping = Mapping();
  // A mapping exists only with a run attached, so `run_` is not null here.
  return mapping ? PageReport::Layout(run_->interface(), *mapping) : "null";
}

std::string BrowserPage::RectOf(const std::string& name) const {
  const std::optional<PageMapping> mapping = Mapping();
  return mapping ? PageReport::RectOf(run_->interface(), *mapping, name) : "null";
}

std::string BrowserPage::TextOf(const std::string& name) const {
  // Text has no position, so this works without a window.
  if (!run_) return "null";
  return PageReport::TextOf(run_->interface(), name);
}

}  // namespace bastivor::app

// The page's entries: web/pre.js calls these through Module.
extern "C" {

EMSCRIPTEN_KEEPALIVE void bastivor_store_synced(int kept) {
  // The slot is emptied before the call, so a callback that starts another save can fill it again
  // without losing the new one.
  std::function<void(bool)> done = std::move(bastivor::app::pendingSync);
  bastivor::app::pendingSync = nullptr;
  if (done) done(kept != 0);
}

EMSCRIPTEN_KEEPALIVE void bastivor_page_visible(int visible) {
  if (auto* page = bastivor::app::BrowserPage::Current()) page->VisibilityChanged(visible != 0);
}

EMSCRIPTEN_KEEPALIVE const char* bastivor_status() {
  // Static, so the pointer outlives the return. The next call of this function overwrites the
  // text, so the page must copy it first.
  static std::string text;
  auto* page = bastivor::app::BrowserPage::Current();
  text = page ? page->Status() : "null";
  return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* bastivor_layout() {
  static std::string text;
  auto* page = bastivor::app::BrowserPage::Current();
  text = page ? page->Layout() : "null";
  return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* bastivor_rect(const char* name) {
  static std::string text;
  auto* page = bastivor::app::BrowserPage::Current();
  // A null name is answered like a missing page, since a std::string cannot be made from it.
  text = page && name ? page->RectOf(name) : "null";
  return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* bastivor_text(const char* name) {
  static std::string text;
  auto* page = bastivor::app::BrowserPage::Current();
  text = page && name ? page->TextOf(name) : "null";
  return text.c_str();
}

// The page's box was given a save code (its Import button).
EMSCRIPTEN_KEEPALIVE void bastivor_code_given() {
  if (auto* page = bastivor::app::BrowserPage::Current()) page->clipboard().TakeGiven();
}

}  // extern "C"
