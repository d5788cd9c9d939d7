// Where the game's frames go: a real window when there is a display, or a software surface for
// `--screenshot` without one. Pumps the window's events into the engine each frame, draws, presents,
// paces, and saves the last frame as a PNG when asked, or any frame of a window on the F12 key.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/input_queue.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/still_frame_filter.h"
#include "engine/sdl/frame_pacer.h"
#include "engine/sdl/sdl_event_pump.h"
#include "engine/sdl/sdl_window.h"
#include "engine/sdl/software_canvas.h"

namespace bastivor::app {

struct DisplayOptions {
  bool window = true;                // try a window first
  std::filesystem::path screenshot;  // empty: none
  int frameCap = 60;                 // when vsync is off
  glm::ivec2 windowSize{0, 0};       // the window's first size in pixels; 0 × 0 for 540 × 960
};

class GameDisplay {
 public:
  // A window if asked and possible, else a software surface if a screenshot is wanted, else null.
  // `note` says why there is no window, when there is none.
  static std::unique_ptr<GameDisplay> Open(const DisplayOptions& options, std::string& note, std::string& error);

  bool hasWindow() const { return window_ != nullptr; }
  // Null for a software surface.
  engine::sdl::SdlWindow* window() { return window_.get(); }
  std::string Describe() const;
  engine::Renderer& renderer();
  engine::InputQueue& input() { return input_; }

  // Window events (pointer, focus, close) go to the engine; call before the game's frame step.
  void PollEvents();
  // Draws the frame and shows it, unless it would look exactly like the frame already shown (then the
  // window keeps its pixels). A window reads its pixels back for SaveScreenshot only when
  // `keepForScreenshot` is set (it costs a read-back); a surface always has its last frame.
  // Returns the real seconds since the previous frame, after pacing.
  double ShowFrame(const engine::DrawList& list, const engine::Camera& camera, bool keepForScreenshot);
  bool SaveScreenshot(std::string& error);
  // When the last frame was shown (before the pacing that follows it).
  std::chrono::steady_clock::time_point lastShown() const { return lastShown_; }

  // The first screenshot-<n>.png (n from 1) not yet in `folder`, so earlier pictures are never replaced.
  static std::filesystem::path NextScreenshotPath(const std::filesystem::path& folder);

 private:
  GameDisplay() = default;
  // Every ten seconds the log gets the drawing cost per frame, for comparing machines and backends.
  void NoteFrameTime(double drawMs, bool drawn);
  // The interface canvas and the logical screen take the window's shape (540 wide, the height
  // following), whenever the window's size changes.
  void FitScreenToWindow();
  // The device's 60-frames option (on the options screen): a window runs at 60 or 30 frames a second.
  void FollowFrameRateOption();
  // F12 in a window: the frame just drawn goes to the data folder, and the log names the file.
  void SaveRequestedScreenshot();

  // Unchanged frames in a row after which a window rests (FramePacer's resting rate).
  static constexpr std::uint64_t kRestAfterFrames = 30;

  struct Timing {
    std::uint64_t frames = 0;
    std::uint64_t drawn = 0;
    std::uint64_t layered = 0;
    std::uint64_t inPart = 0;  // drawn only where they changed
    std::uint64_t pixelsInPart = 0;
    double totalMs = 0.0;
    double longestMs = 0.0;
    std::chrono::steady_clock::time_point since;
  };

  DisplayOptions options_;
  std::unique_ptr<engine::sdl::SdlWindow> window_;
  std::unique_ptr<engine::sdl::SoftwareCanvas> canvas_;
  engine::InputQueue input_;
  engine::sdl::SdlEventPump pump_{input_};
  std::unique_ptr<engine::sdl::FramePacer> pacer_;
  std::vector<std::uint8_t> kept_;
  std::string readError_;
  Timing timing_;
  int appliedCap_ = 0;  // the option's cap the pacer was last made for
  glm::ivec2 fittedWindow_{0, 0};
  glm::ivec2 keptSize_{0, 0};  // of the logical screen when kept_ was read
  bool screenshotRequested_ = false;
  engine::StillFrameFilter still_;
  std::chrono::steady_clock::time_point lastShown_;
};

}  // namespace bastivor::app
