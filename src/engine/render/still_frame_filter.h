// Decides whether a window draws a frame: not when it would look exactly like the frame on screen (its
// signature is the last drawn one's), since redrawing a still screen 60 times a second only spends
// the battery. A forced redraw (the window was uncovered or resized, a screenshot is wanted) always draws.
#pragma once

#include <cstdint>
#include <optional>

namespace engine {

class StillFrameFilter {
 public:
  // True when the frame with this signature must be drawn; it then counts as the one on screen.
  bool ShouldDraw(std::uint64_t signature);
  // The next frame is drawn whatever its signature.
  void ForceRedraw() { forced_ = true; }

  std::uint64_t drawn() const { return drawn_; }
  // Frames skipped in a row since the last one drawn: how long the screen has been still.
  std::uint64_t unchangedRun() const { return run_; }
  std::uint64_t skipped() const { return skipped_; }

 private:
  std::optional<std::uint64_t> shown_;
  bool forced_ = false;
  std::uint64_t drawn_ = 0;
  std::uint64_t skipped_ = 0;
  std::uint64_t run_ = 0;
};

}  // namespace engine
