/*
 * Feeds hand-made SDL events to the event pump and checks what comes out. Pointer and key events
 * arrive in the input queue, focus changes and quit requests reach the static Application, and a
 * screenshot request stays in the pump until it is taken. The pump remembers which pointer is
 * down, so the order of events within a test matters.
 */
#include "engine/sdl/sdl_event_pump.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/application.h"

namespace engine::sdl {
namespace {

// Motion and button events are different members of SDL's event union with their own layouts, so
// the position must go into the one that matches the type. Passing SDL_TOUCH_MOUSEID as which
// marks an event that SDL made from a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
  }
  return e;
}

// SDL gives finger positions as fractions of the window, not pixels: 0.5 across a 1920 px window
// is pixel 960.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.fingerId = id;
  return e;
}

SDL_Event Window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

class SdlEventPumpTest : public ::testing::Test {
 protected:
  // The quit flag is static and would otherwise leak into the next test.
  void TearDown() override { Application::ResetQuit(); }

  // A landscape window: bars of 656.25 px left and right, scale 1.125.
  const glm::ivec2 window{1920, 1080};
  // The logical screen is 540 by 960, so the scale is 1080 / 960 = 1.125 and the picture is 607.5
  // px wide, leaving (1920 - 607.5) / 2 = 656.25 px on each side.
  const Letterbox box{1920, 1080};
  InputQueue queue;
  SdlEventPump pump{queue};
};

TEST_F(SdlEventPumpTest, MouseAndTouchBecomeOnePointerInLogicalCoordinates) {
  struct Step {
    SDL_Event event;
    bool queued;
    PointerPhase phase;
    glm::vec2 logical;
  };
  // The steps form one sequence through the same pump. The first maps x to (960 - 656.25) / 1.125
  // = 270 and y to 540 / 1.125 = 480. The second lies a quarter pixel inside the left bar and
  // keeps its slightly negative x, so positions are not clamped to the picture.
  const std::vector<Step> steps{
      {Mouse(SDL_MOUSEMOTION, 960, 540), true, PointerPhase::Move, {270.f, 480.f}},
      {Mouse(SDL_MOUSEBUTTONDOWN, 656, 0), true, PointerPhase::Down, {-0.25f / 1.125f, 0.f}},
      {Mouse(SDL_MOUSEBUTTONUP, 1263, 1080), true, PointerPhase::Up, {(1263.f - 656.25f) / 1.125f, 960.f}},
      // A touch: the mouse echo SDL adds is dropped, the finger is the pointer.
      {Mouse(SDL_MOUSEBUTTONDOWN, 960, 540, SDL_TOUCH_MOUSEID), false, {}, {}},
      {Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 7), true, PointerPhase::Down, {270.f, 480.f}},
      {Finger(SDL_FINGERDOWN, 0.6f, 0.6f, 8), false, {}, {}},  // a second finger
      {Mouse(SDL_MOUSEMOTION, 10, 10), false, {}, {}},         // the mouse while a finger holds the pointer
      {Finger(SDL_FINGERMOTION, 0.6f, 0.6f, 8), false, {}, {}},
      {Finger(SDL_FINGERMOTION, 0.5f, 0.25f, 7), true, PointerPhase::Move, {270.f, 240.f}},
      {Finger(SDL_FINGERUP, 0.6f, 0.6f, 8), false, {}, {}},
      {Finger(SDL_FINGERUP, 0.5f, 0.25f, 7), true, PointerPhase::Up, {270.f, 240.f}},
      {Mouse(SDL_MOUSEBUTTONUP, 10, 10), false, {}, {}},  // up without a down
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    pump.Handle(steps[i].event, box, window);
    // Draining after every step means the count below belongs to this event alone.
    const auto events = queue.Drain();
    ASSERT_EQ(events.size(), steps[i].queued ? 1u : 0u);
    if (!steps[i].queued) continue;
    EXPECT_EQ(events[0].phase, steps[i].phase);
    EXPECT_NEAR(events[0].position.x, steps[i].logical.x, 1e-3f);
    EXPECT_NEAR(events[0].position.y, steps[i].logical.y, 1e-3f);
  }
  EXPECT_FALSE(queue.pointerDown());
}

TEST_F(SdlEventPumpTest, FocusAndClosingReachTheApplication) {
  std::vector<bool> focus;
  auto subscription = Application::OnFocusChanged.Subscribe([&](bool gained) { focus.push_back(gained); });
  pump.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST), box, window);
  pump.Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED), box, window);
  // A window event of another kind must add nothing to the focus list.
  pump.Handle(Window(SDL_WINDOWEVENT_RESIZED), box, window);
  EXPECT_EQ(focus, (std::vector<bool>{false, true}));
  EXPECT_FALSE(Application::QuitRequested());
  pump.Handle(Window(SDL_WINDOWEVENT_CLOSE), box, window);
  EXPECT_TRUE(Application::QuitRequested());
  // Clears the flag set by the window's close, so that the check below proves SDL_QUIT works by
  // itself.
  Application::ResetQuit();
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  pump.Handle(quit, box, window);
  EXPECT_TRUE(Application::QuitRequested());
  EXPECT_TRUE(queue.empty());
}

SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}

TEST_F(SdlEventPumpTest, F12AsksForOneScreenshotPerPress) {
  EXPECT_FALSE(pump.TakeScreenshotRequest());
  pump.Handle(Key(SDLK_F11), box, window);
  pump.Handle(Key(SDLK_F12, 1), box, window);  // a held key's repeat is not a press
  EXPECT_FALSE(pump.TakeScreenshotRequest());
  pump.Handle(Key(SDLK_F12), box, window);
  pump.Handle(Key(SDLK_F12), box, window);  // two presses before a frame make one picture of it
  EXPECT_TRUE(pump.TakeScreenshotRequest());
  // Taking the request also clears it.
  EXPECT_FALSE(pump.TakeScreenshotRequest());
  EXPECT_TRUE(queue.empty());
}

}  // namespace
}  // namespace engine::sdl

namespace engine::sdl {
namespace {

// The whole-number wheel steps stay zero and only the precise ones are set, so the tests depend on
// the pump reading the precise values.
SDL_Event Wheel(int x, int y, float preciseX, float preciseY, Uint32 direction = SDL_MOUSEWHEEL_NORMAL,
                Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.mouseX = x;
  e.wheel.mouseY = y;
  e.wheel.preciseX = preciseX;
  e.wheel.preciseY = preciseY;
  e.wheel.direction = direction;
  e.wheel.which = which;
  return e;
}

TEST_F(SdlEventPumpTest, TheWheelBecomesAScrollStepAtThePointer) {
  pump.Handle(Wheel(996, 540, 0.f, 1.f), box, window);
  // Flipped direction reverses the sign, so -0.5 is expected to arrive as a scroll of +0.5.
  pump.Handle(Wheel(996, 540, 0.f, -0.5f, SDL_MOUSEWHEEL_FLIPPED), box, window);  // "natural" scrolling
  pump.Handle(Wheel(996, 540, 0.f, 0.f), box, window);                            // nothing turned
  // A wheel event that carries the touch id is dropped, like the mouse echo of a finger.
  pump.Handle(Wheel(996, 540, 0.f, 1.f, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID), box, window);
  const std::vector<PointerEvent> events = queue.Drain();
  ASSERT_EQ(events.size(), 2u);
  for (const PointerEvent& e : events) {
    EXPECT_EQ(e.phase, PointerPhase::Scroll);
    EXPECT_EQ(e.source, PointerSource::Mouse);
    EXPECT_NEAR(e.position.x, 302.f, 1e-3f);  // (996 - 656.25) / 1.125
    EXPECT_NEAR(e.position.y, 480.f, 1e-3f);
  }
  EXPECT_EQ(events[0].scroll, glm::vec2(0.f, 1.f));
  EXPECT_EQ(events[1].scroll, glm::vec2(0.f, 0.5f));
  // Scrolling does not count as pressing the pointer.
  EXPECT_FALSE(queue.pointerDown());
}

TEST_F(SdlEventPumpTest, EscapeAndTheNumberKeysBecomeKeyPressesOncePerPress) {
  pump.Handle(Key(SDLK_ESCAPE), box, window);
  pump.Handle(Key(SDLK_ESCAPE, 1), box, window);  // held
  pump.Handle(Key(SDLK_1), box, window);
  pump.Handle(Key(SDLK_5), box, window);
  // The keypad's 3 gives the same key as the 3 in the number row.
  pump.Handle(Key(SDLK_KP_3), box, window);
  pump.Handle(Key(SDLK_0), box, window);  // no tab of its own
  pump.Handle(Key(SDLK_a), box, window);
  pump.Handle(Key(SDLK_F12), box, window);
  const std::vector<KeyEvent> keys = queue.DrainKeys();
  // Four of the eight events count: the held Escape, 0, the letter and F12 leave no key press.
  ASSERT_EQ(keys.size(), 4u);
  EXPECT_EQ(keys[0].key, Key::Escape);
  EXPECT_EQ(keys[1].key, Key::Digit1);
  EXPECT_EQ(keys[2].key, Key::Digit5);
  EXPECT_EQ(keys[3].key, Key::Digit3);
  EXPECT_EQ(DigitOf(keys[2].key), 5);
  // Zero is the answer for a key that is not a digit.
  EXPECT_EQ(DigitOf(Key::Escape), 0);
  EXPECT_FALSE(Application::QuitRequested()) << "Escape is no way out of the game";
  EXPECT_TRUE(queue.empty());
}

}  // namespace
}  // namespace engine::sdl
