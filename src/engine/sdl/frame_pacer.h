// Keeps the frame rate at a cap (30 or 60 frames a second) when the display's vsync does not, and
// measures the real time each frame took. A window whose frames have not changed for a while rests at a
// lower rate, waking at once for an event.
#pragma once

#include <cstdint>

namespace engine::sdl {

class FramePacer {
 public:
  // 0: no cap (vsync paces, or nothing does).
  explicit FramePacer(int framesPerSecond = 60);

  // Frames a second at which a window that shows nothing new rests, and the display's rate assumed
  // when vsync paces but a frame was not presented (so nothing waited for the display).
  static constexpr int kRestingFramesPerSecond = 20;
  static constexpr int kDisplayFramesPerSecond = 60;

  // Waits out the rest of this frame's slot; returns the real seconds since the previous call.
  // `shown`: the frame was presented (with vsync, the present waited for the display). `resting`: the
  // frames have looked the same for a while, so the slot is longer, and an event cuts it short.
  double EndFrame(bool shown = true, bool resting = false);
  int framesPerSecond() const { return fps_; }
  // The rate a frame's slot is measured at: 0 for no wait.
  static int SlotRate(int cap, bool shown, bool resting);

 private:
  int fps_;
  std::uint64_t frequency_;
  std::uint64_t last_;
  std::uint64_t next_;
#if defined(__EMSCRIPTEN__)
  bool timingSet_ = false;  // the browser's frame timing is asked for once
#endif
};

}  // namespace engine::sdl
