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

int FramePacer::SlotRate(int cap, bool shown, bool resting) {
  // With vsync (no cap) only a present waits for the display; a frame not presented waits as if it had.
  const int rate = cap > 0 ? cap : shown ? 0 : kDisplayFramesPerSecond;
  if (!resting) return rate;
  return std::min(rate > 0 ? rate : kDisplayFramesPerSecond, kRestingFramesPerSecond);
}

double FramePacer::EndFrame(bool shown, bool resting) {
#if defined(__EMSCRIPTEN__)
  // In a page the browser's animation frames pace the game, and a wait would stall the page: a cap
  // below the display's rate skips every other animation frame instead.
  if (!timingSet_) {
    timingSet_ = true;
    emscripten_set_main_loop_timing(EM_TIMING_RAF, fps_ > 0 && fps_ < 45 ? 2 : 1);
  }
  (void)shown;
  (void)resting;
#else
  const int rate = SlotRate(fps_, shown, resting);
  if (rate > 0) {
    const std::uint64_t slotStart = next_;
    next_ += frequency_ / static_cast<std::uint64_t>(rate);
    std::uint64_t now = SDL_GetPerformanceCounter();
    // A frame that ran long starts the schedule afresh rather than racing to catch up.
    if (now > next_ + frequency_ / 4) next_ = now;
    // Sleep, never spin: a frame that starts up to a millisecond late costs nothing a player sees,
    // while spinning out the last millisecond would burn a core on every frame. The wait is rounded
    // up, so one sleep covers the slot: rounded down, every frame woke twice, the second time for the
    // fraction of a millisecond left. The schedule stays on its slots, so late starts do not add up.
    while (now < next_) {
      const std::uint64_t waitMs = std::max<std::uint64_t>(((next_ - now) * 1000 + frequency_ - 1) / frequency_, 1);
      if (resting) {
        // Input (or a window shown again) must not wait out a resting slot: the first event, left in
        // the queue for the next frame's pump, cuts the slot to a busy frame's.
        if (SDL_WaitEventTimeout(nullptr, static_cast<int>(waitMs)) == 1) {
          resting = false;
          const int busy = SlotRate(fps_, shown, false);
          if (busy > 0) next_ = std::min(next_, slotStart + frequency_ / static_cast<std::uint64_t>(busy));
        }
      } else {
        SDL_Delay(static_cast<Uint32>(waitMs));
      }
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
