/*
 * Drains SDL's event queue and sorts each event by how it leaves: pointer, wheel and key events go
 * into the shared input queue, quit, close and focus go straight to Application, and redraw and
 * screenshot requests wait as flags until a caller takes them. Poll feeds Handle, which filters by
 * event type and passes what is left to the Push helpers. Mouse and finger share one pointer
 * through two held flags, each of which blocks the other's press, so a gesture is finished by the
 * device that began it.
 */
#include "engine/sdl/sdl_event_pump.h"

#include <SDL.h>

#include "engine/core/application.h"
#include "engine/input/pointer_event.h"

namespace engine::sdl {

void SdlEventPump::Poll(const Letterbox& letterbox, glm::ivec2 windowSize) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event, letterbox, windowSize);
}

// Reading clears the flag, so several window events between two calls give a single true, and a
// second caller would get false.
bool SdlEventPump::TakeRedrawRequest() {
  const bool requested = redrawRequested_;
  redrawRequested_ = false;
  return requested;
}

bool SdlEventPump::TakeScreenshotRequest() {
  const bool requested = screenshotRequested_;
  screenshotRequested_ = false;
  return requested;
}

void SdlEventPump::PushPointer(std::uint8_t phase, glm::vec2 windowPoint, bool touch, std::uint32_t timestampMs,
                               const Letterbox& letterbox) {
  PointerEvent pointer;
  pointer.phase = static_cast<PointerPhase>(phase);
  pointer.position = letterbox.WindowToLogical(windowPoint);
  pointer.source = touch ? PointerSource::Touch : PointerSource::Mouse;
  // Dividing by a double keeps the milliseconds: 1500 becomes 1.5 seconds.
  pointer.realTime = timestampMs / 1000.0;
  queue_.Push(pointer);
}

void SdlEventPump::PushWheel(const SDL_Event& event, const Letterbox& letterbox) {
  const SDL_MouseWheelEvent& wheel = event.wheel;
  if (wheel.which == SDL_TOUCH_MOUSEID) return;
  // SDL negates the amounts when it reports a flipped direction, so a flipped preciseY of 2 is
  // turned back into -2.
  const float flip = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
  PointerEvent pointer;
  pointer.phase = PointerPhase::Scroll;
  pointer.position = letterbox.WindowToLogical({static_cast<float>(wheel.mouseX), static_cast<float>(wheel.mouseY)});
  pointer.source = PointerSource::Mouse;
  pointer.realTime = wheel.timestamp / 1000.0;
  pointer.scroll = glm::vec2(wheel.preciseX, wheel.preciseY) * flip;
  // An event that carries no movement on either axis is dropped.
  if (pointer.scroll != glm::vec2(0.f)) queue_.Push(pointer);
}

void SdlEventPump::PushKey(const SDL_Event& event) {
  if (event.key.repeat != 0) return;
  const SDL_Keycode sym = event.key.keysym.sym;
  KeyEvent key;
  key.realTime = event.key.timestamp / 1000.0;
  if (sym == SDLK_ESCAPE) {
    key.key = Key::Escape;
  } else if (sym >= SDLK_1 && sym <= SDLK_9) {
    // Relies on the digit values of Key being consecutive from Digit1: the 3 key is two past
    // SDLK_1 and gives Digit1 + 2. Zero lies outside both this range and the keypad's.
    key.key = static_cast<Key>(static_cast<int>(Key::Digit1) + (sym - SDLK_1));
  } else if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) {
    key.key = static_cast<Key>(static_cast<int>(Key::Digit1) + (sym - SDLK_KP_1));
  } else {
    return;
  }
  queue_.PushKey(key);
}

void SdlEventPump::Handle(const SDL_Event& event, const Letterbox& letterbox, glm::ivec2 windowSize) {
  // Counts events that are ignored below as well.
  ++handled_;
  const auto down = static_cast<std::uint8_t>(PointerPhase::Down);
  const auto move = static_cast<std::uint8_t>(PointerPhase::Move);
  const auto up = static_cast<std::uint8_t>(PointerPhase::Up);
  const glm::vec2 window(windowSize);
  switch (event.type) {
    case SDL_QUIT:
      Application::RequestQuit();
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::OnFocusChanged.Raise(true);
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Application::OnFocusChanged.Raise(false);
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) Application::RequestQuit();
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
          redrawRequested_ = true;
          break;
        default:
          break;
      }
      break;
    // SDL also reports touches as mouse events; those are skipped, the finger events carry them.
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || fingerDown_) break;
      mouseDown_ = true;
      PushPointer(down, {event.button.x, event.button.y}, false, event.button.timestamp, letterbox);
      break;
    case SDL_MOUSEBUTTONUP:
      // A release counts only if its press was accepted, so a button pressed during a touch leaves
      // no stray Up.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
      mouseDown_ = false;
      PushPointer(up, {event.button.x, event.button.y}, false, event.button.timestamp, letterbox);
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) break;
      PushPointer(move, {event.motion.x, event.motion.y}, false, event.motion.timestamp, letterbox);
      break;
    case SDL_FINGERDOWN:
      if (fingerDown_ || mouseDown_) break;  // a second finger is not a second pointer
      fingerDown_ = true;
      finger_ = event.tfinger.fingerId;
      // Touch positions are fractions of the window: x 0.25 in a window 1280 wide becomes 320, the
      // same units as the mouse.
      PushPointer(down, {event.tfinger.x * window.x, event.tfinger.y * window.y}, true, event.tfinger.timestamp,
                  letterbox);
      break;
    case SDL_FINGERMOTION:
      if (!fingerDown_ || event.tfinger.fingerId != finger_) break;
      PushPointer(move, {event.tfinger.x * window.x, event.tfinger.y * window.y}, true, event.tfinger.timestamp,
                  letterbox);
      break;
    case SDL_FINGERUP:
      // Only the tracked finger ends the gesture. Another finger still resting on the screen does
      // not take over; the next pointer press needs a new finger-down event.
      if (!fingerDown_ || event.tfinger.fingerId != finger_) break;
      fingerDown_ = false;
      PushPointer(up, {event.tfinger.x * window.x, event.tfinger.y * window.y}, true, event.tfinger.timestamp,
                  letterbox);
      break;
    case SDL_MOUSEWHEEL:
      PushWheel(event, letterbox);
      break;
    case SDL_KEYDOWN:
      // F12 still reaches PushKey, which drops it as neither Escape nor a digit.
      if (event.key.keysym.sym == SDLK_F12 && event.key.repeat == 0) screenshotRequested_ = true;
      PushKey(event);
      break;
    default:
      break;
  }
}

}  // namespace engine::sdl
