// Turns SDL's events into the engine's: the mouse and the first finger on the screen into one pointer
// in logical coordinates and the mouse wheel into scroll steps at it, Escape and the number keys into
// key presses (all queued for the interface), focus changes into Application::OnFocusChanged, closing
// the window into Application::RequestQuit, the F12 development key into a screenshot request, and the
// window shown, uncovered or resized into a redraw request.
// No SDL type leaves this class.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>

#include "engine/input/input_queue.h"
#include "engine/render/letterbox.h"

union SDL_Event;

namespace engine::sdl {

class SdlEventPump {
 public:
  explicit SdlEventPump(InputQueue& queue) : queue_(queue) {}

  // Handles everything SDL has queued. `letterbox` maps window coordinates; `windowSize` (window
  // coordinates) scales the 0..1 positions of touches.
  void Poll(const Letterbox& letterbox, glm::ivec2 windowSize);
  // One event; Poll's body, and what tests feed synthetic events to.
  void Handle(const SDL_Event& event, const Letterbox& letterbox, glm::ivec2 windowSize);

  std::uint64_t handled() const { return handled_; }
  // Whether F12 was pressed since the last call (held keys repeat; only fresh presses count).
  bool TakeScreenshotRequest();
  // Whether the window was shown, uncovered or resized since the last call: its pixels must be drawn
  // again even if the frame did not change.
  bool TakeRedrawRequest();

 private:
  void PushPointer(std::uint8_t phase, glm::vec2 windowPoint, bool touch, std::uint32_t timestampMs,
                   const Letterbox& letterbox);
  void PushWheel(const SDL_Event& event, const Letterbox& letterbox);
  void PushKey(const SDL_Event& event);

  InputQueue& queue_;
  bool mouseDown_ = false;
  bool fingerDown_ = false;
  std::int64_t finger_ = 0;  // the finger that is the pointer while it touches
  std::uint64_t handled_ = 0;
  bool screenshotRequested_ = false;
  bool redrawRequested_ = false;
};

}  // namespace engine::sdl
