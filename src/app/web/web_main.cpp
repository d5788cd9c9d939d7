// The game in a browser page. The page has mounted the data folder from IndexedDB and synced it in
// before this runs (web/pre.js); the content and the font come in the page's data package.
#include <emscripten.h>

#include <chrono>
#include <memory>
#include <optional>

#include "app/web/browser_page.h"
#include "app/window/game_options.h"
#include "app/window/game_platform.h"
#include "app/window/game_run.h"

namespace {

using bastivor::app::GameRun;

// Live for the page's lifetime: main returns to the browser, which then calls the frames.
std::optional<bastivor::app::GameOptions> options;
std::unique_ptr<bastivor::app::GamePlatform> platform;
std::unique_ptr<GameRun> run;
std::unique_ptr<bastivor::app::BrowserPage> page;

void AnimationFrame() {
  page->BeforeFrame();
  if (!run->Frame()) {
    run->Finish();
    emscripten_cancel_main_loop();
    return;
  }
  if (run->frames() == 1) page->FirstFrameShown();
}

}  // namespace

int main() {
  const auto launched = GameRun::SteadyClock::now();
  const char* argv[] = {"bastivor", "--data-dir", bastivor::app::BrowserPage::kDataFolder, "--content",
                        bastivor::app::BrowserPage::kContentFolder};
  int exitCode = 0;
  options = bastivor::app::GameOptions::Parse(static_cast<int>(std::size(argv)), const_cast<char**>(argv), exitCode);
  if (!options) return exitCode;
  platform = bastivor::app::GamePlatform::Open(*options);
  if (!platform) return 1;
  page = std::make_unique<bastivor::app::BrowserPage>(*platform);
  run = std::make_unique<GameRun>(*options, *platform, launched);
  page->Attach(*run);
  // The browser's animation frames call the frame; this does not return.
  emscripten_set_main_loop(AnimationFrame, 0, 1);
  return 0;
}
