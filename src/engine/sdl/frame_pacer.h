// Keeps the frame rate at a cap (30 or 60 frames a second) when the display's vsync does not, and
// measures the real time each frame took.
#pragma once

#include <cstdint>

namespace engine::sdl {

class FramePacer {
 public:
  // 0: no cap (vsync paces, or nothing does).
  explicit FramePacer(int framesPerSecond = 60);

  // Waits out the rest of this frame's slot; returns the real seconds since the previous call.
  double EndFrame();
  int framesPerSecond() const { return fps_; }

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
