#include "app/window/game_display.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

#include "engine/core/log.h"
#include "engine/core/storage.h"
#include "engine/render/frame_signature.h"
#include "engine/render/png_writer.h"
#include "engine/ui/ui_screen.h"
#include "game/persistence/device_settings.h"

namespace bastivor::app {

std::unique_ptr<GameDisplay> GameDisplay::Open(const DisplayOptions& options, std::string& note, std::string& error) {
  std::unique_ptr<GameDisplay> display(new GameDisplay());
  display->options_ = options;
  if (options.window) {
    engine::sdl::WindowOptions windowOptions;
    if (options.windowSize.x > 0 && options.windowSize.y > 0) {
      windowOptions.width = options.windowSize.x;
      windowOptions.height = options.windowSize.y;
    }
    display->window_ = engine::sdl::SdlWindow::Open(windowOptions, note);
    if (display->window_) {
      display->FitScreenToWindow();
      // With vsync the display paces the frames; without it, the cap does.
      display->pacer_ = std::make_unique<engine::sdl::FramePacer>(display->window_->vsync() ? 0 : options.frameCap);
      return display;
    }
  }
  if (options.screenshot.empty()) return nullptr;
  // Off screen the surface takes the shape a window of the asked size would lay out, so a screenshot
  // shows that shape's layout (at its logical size, as a window's --screenshot does).
  glm::vec2 screen{engine::UiScreen::kWidth, engine::UiScreen::kDefaultHeight};
  if (options.windowSize.x > 0 && options.windowSize.y > 0) {
    screen = engine::UiScreen::FitWindow(glm::vec2(options.windowSize));
    engine::Log::Info("Surface for a {}x{} window: the screen is laid out at {}x{}", options.windowSize.x,
                      options.windowSize.y, screen.x, screen.y);
  }
  const int width = static_cast<int>(screen.x), height = static_cast<int>(screen.y);
  display->canvas_ = engine::sdl::SoftwareCanvas::Create(error, width, height, width, height);
  if (!display->canvas_) return nullptr;
  // Off screen nothing waits for a display, so frames run as fast as they are drawn.
  display->pacer_ = std::make_unique<engine::sdl::FramePacer>(0);
  return display;
}

std::string GameDisplay::Describe() const {
  if (window_) {
    const glm::ivec2 size = window_->windowSize();
    return fmt::format("a {}x{} window ({} renderer{})", size.x, size.y, window_->rendererName(),
                       window_->vsync() ? ", vsync" : fmt::format(", capped at {} fps", options_.frameCap));
  }
  return fmt::format("a {}x{} software surface", canvas_->width(), canvas_->height());
}

engine::Renderer& GameDisplay::renderer() {
  if (window_) return window_->renderer();
  return canvas_->renderer();
}

void GameDisplay::PollEvents() {
  if (!window_) return;
  FitScreenToWindow();  // before the events, so they are mapped onto the screen as drawn
  pump_.Poll(window_->inputLetterbox(), window_->windowSize());
  if (pump_.TakeScreenshotRequest()) screenshotRequested_ = true;
  if (pump_.TakeRedrawRequest()) {
    // Shown again or resized: what the window holds may not be the last frame, so it is drawn whole.
    still_.ForceRedraw();
    window_->renderer().ForgetLastFrame();
  }
}

double GameDisplay::ShowFrame(const engine::DrawList& list, const engine::Camera& camera, bool keepForScreenshot) {
  const auto started = std::chrono::steady_clock::now();
  if (window_) window_->BeginFrame();
  // The same frame in a window of the same size looks the same: the window keeps showing it.
  engine::HashStream signature;
  signature.Add(engine::FrameSignature::Of(list, camera));
  const engine::Letterbox& box = window_ ? window_->renderer().letterbox() : canvas_->renderer().letterbox();
  signature.Add(box.scale()).Add(box.offset().x).Add(box.offset().y);
  if (keepForScreenshot || screenshotRequested_) still_.ForceRedraw();
  const bool draw = still_.ShouldDraw(signature.value());
  if (window_) {
    if (draw) {
      window_->renderer().Draw(list, camera);
      if (keepForScreenshot && !options_.screenshot.empty()) {
        kept_ = window_->ReadLogicalPixels(readError_);
        keptSize_ = window_->logicalSize();
      }
      if (screenshotRequested_) SaveRequestedScreenshot();
      window_->Present();
    }
  } else if (draw) {
    canvas_->renderer().Draw(list, camera);  // the surface keeps the pixels until the next frame
  }
  lastShown_ = std::chrono::steady_clock::now();
  NoteFrameTime(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count(), draw);
  if (window_) FollowFrameRateOption();
  // A window still for half a second rests between frames (the game steps less often, an event wakes
  // it at once); a surface is never paced.
  const bool resting = window_ && still_.unchangedRun() >= kRestAfterFrames;
  return pacer_->EndFrame(draw || !window_, resting);
}

std::filesystem::path GameDisplay::NextScreenshotPath(const std::filesystem::path& folder) {
  for (int n = 1;; ++n) {
    std::filesystem::path path = folder / fmt::format("screenshot-{}.png", n);
    std::error_code unreadable;  // a folder that cannot be read fails at the write, which says so
    if (!std::filesystem::exists(path, unreadable)) return path;
  }
}

void GameDisplay::SaveRequestedScreenshot() {
  screenshotRequested_ = false;
  std::string error;
  // At the window's own size: a 1080 x 1920 window saves 1080 x 1920 pixels, as sharp as on screen.
  glm::ivec2 size{0};
  const std::vector<std::uint8_t> pixels = window_->ReadWindowPixels(size, error);
  const std::filesystem::path path = NextScreenshotPath(engine::Storage::DataFolder());
  if (pixels.empty() || !engine::PngWriter::Write(path, size.x, size.y, pixels, error)) {
    engine::Log::Warning("Screenshot not saved as {}: {}", path.string(), error);
    return;
  }
  engine::Log::Info("Screenshot saved as {}", path.string());
}

void GameDisplay::FitScreenToWindow() {
  const glm::ivec2 pixels = window_->windowSize();
  if (pixels == fittedWindow_) return;
  fittedWindow_ = pixels;
  // The battlefield's framing follows the canvas, so the camera's aspect changes with it.
  const glm::vec2 screen = engine::UiScreen::FitWindow(glm::vec2(pixels));
  window_->SetLogicalSize(glm::ivec2(screen));
  engine::Log::Info("Window {}x{}: the screen is laid out at {}x{}", pixels.x, pixels.y, screen.x, screen.y);
}

void GameDisplay::FollowFrameRateOption() {
  const int cap = DeviceSettings::Current().FrameRateCap();
  if (cap == appliedCap_) return;
  appliedCap_ = cap;
  // A display's vsync already paces at its rate (60 on phones and most screens); 30 needs a cap of its own.
  const bool vsyncPaces = window_->vsync() && cap >= DeviceSettings::kHighFrameRate;
  pacer_ = std::make_unique<engine::sdl::FramePacer>(vsyncPaces ? 0 : cap);
  engine::Log::Info("Frame rate: up to {} frames a second", cap);
}

void GameDisplay::NoteFrameTime(double drawMs, bool drawn) {
  ++timing_.frames;
  if (drawn) ++timing_.drawn;
  if (drawn && renderer().LastFrameStats().trianglesInLayer > 0) ++timing_.layered;
  if (drawn) {
    const engine::FrameStats& drawnStats = renderer().LastFrameStats();
    const glm::vec2 screen =
        window_ ? glm::vec2(window_->logicalSize()) : glm::vec2(canvas_->width(), canvas_->height());
    if (drawnStats.redrawPixels > 0 && static_cast<double>(drawnStats.redrawPixels) < screen.x * screen.y) {
      ++timing_.inPart;
      timing_.pixelsInPart += drawnStats.redrawPixels;
    }
  }
  timing_.totalMs += drawMs;
  timing_.longestMs = std::max(timing_.longestMs, drawMs);
  const auto now = std::chrono::steady_clock::now();
  if (timing_.frames == 1) timing_.since = now;
  if (now - timing_.since < std::chrono::seconds(10)) return;
  const engine::FrameStats& stats = renderer().LastFrameStats();
  engine::Log::Info(
      "Drawing: {} frames in {:.1f} s, {:.2f} ms a frame on average, {:.2f} ms at most, {} drawn ({} unchanged, "
      "not redrawn; {} over the static layer; {} only in the parts that changed, {:.0f} pixels each on average); "
      "last frame {} triangles, {} labels, {} label uploads, {} triangles in the static layer ({} drawn again)",
      timing_.frames, std::chrono::duration<double>(now - timing_.since).count(),
      timing_.totalMs / static_cast<double>(timing_.frames), timing_.longestMs, timing_.drawn,
      timing_.frames - timing_.drawn, timing_.layered, timing_.inPart,
      timing_.inPart ? static_cast<double>(timing_.pixelsInPart) / static_cast<double>(timing_.inPart) : 0.0,
      stats.trianglesDrawn, stats.textDraws, stats.textUploads, stats.trianglesInLayer, stats.trianglesFromLayerAgain);
  timing_ = {};
}

bool GameDisplay::SaveScreenshot(std::string& error) {
  if (options_.screenshot.empty()) return true;
  if (canvas_) return canvas_->SavePng(options_.screenshot, error);
  if (kept_.empty()) {
    if (!readError_.empty()) {
      error = readError_;
      return false;
    }
    error = fmt::format("no frame was drawn to save as {}", options_.screenshot.string());
    return false;
  }
  return engine::PngWriter::Write(options_.screenshot, keptSize_.x, keptSize_.y, kept_, error);
}

}  // namespace bastivor::app
