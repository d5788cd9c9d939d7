#include "engine/sdl/frame_pacer.h"

#include <SDL.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include <algorithm>

namespace engine::sdl {

FramePacer::FramePacer(int framesPerSecond)
    : fps_(std::max(framesPerSecond, 0)),
      frequency_(SDL_GetPerformanceFrequency()),
      last_(SDL_GetPerformanceCounter()),
      next_(last_) {}

double FramePacer::EndFrame() {
#if defined(__EMSCRIPTEN__)
  // In a page the browser's animation frames pace the game, and a wait would stall the page: a cap
  // below the display's rate skips every other animation frame instead.
  if (!timingSet_) {
    timingSet_ = true;
    emscripten_set_main_loop_timing(EM_TIMING_RAF, fps_ > 0 && fps_ < 45 ? 2 : 1);
  }
#else
  if (fps_ > 0) {
    next_ += frequency_ / static_cast<std::uint64_t>(fps_);
    std::uint64_t now = SDL_GetPerformanceCounter();
    // A frame that ran long starts the schedule afresh rather than racing to catch up.
    if (now > next_ + frequency_ / 4) next_ = now;
    // Sleep, never spin: a frame that starts up to a millisecond late costs nothing a player sees,
    // while spinning out the last millisecond would burn a core on every frame.
    while (now < next_) {
      const std::uint64_t waitMs = (next_ - now) * 1000 / frequency_;
      SDL_Delay(static_cast<Uint32>(std::max<std::uint64_t>(waitMs, 1)));
      now = SDL_GetPerformanceCounter();
    }
  }
#endif
  const std::uint64_t now = SDL_GetPerformanceCounter();
  const double seconds = static_cast<double>(now - last_) / static_cast<double>(frequency_);
  last_ = now;
  return seconds;
}

}  // namespace engine::sdl
