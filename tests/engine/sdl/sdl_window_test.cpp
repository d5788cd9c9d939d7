/*
 * Runs SdlWindow on SDL's dummy driver and checks what comes out: pixels read back at the logical
 * size, the letterbox after a new logical height, and events going from SDL's queue through the
 * pump to Application and the InputQueue. The fixture opens a new window for each of its tests, so
 * a logical size set in one does not reach the next. The last test opens none and checks only the
 * decision made from a driver's name and a flag.
 */
#include "engine/sdl/sdl_window.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/sdl/sdl_event_pump.h"

namespace engine::sdl {
namespace {

// A real window on SDL's dummy video driver: no display needed, software pixels.
class SdlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before Open, as SDL picks its driver when video starts; the 1 replaces a value
    // already set.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    window = SdlWindow::Open({}, error);
    ASSERT_TRUE(window) << error;
  }
  void TearDown() override {
    window.reset();
    unsetenv("SDL_VIDEODRIVER");
    Application::ResetQuit();
  }

  std::unique_ptr<SdlWindow> window;
  Camera camera;
};

TEST_F(SdlWindowTest, DrawsTheLogicalScreenAndReadsItBack) {
  DrawList list;
  list.SetClearColor({0.f, 0.f, 1.f, 1.f});
  list.AddScreenQuad({0, 0, 270, 960}, {1.f, 0.f, 0.f, 1.f});
  window->BeginFrame();
  window->renderer().Draw(list, camera);
  std::string error;
  const std::vector<std::uint8_t> pixels = window->ReadLogicalPixels(error);
  // Stops the test on a short read, since at() points into the vector unchecked.
  ASSERT_EQ(pixels.size(), 540u * 960u * 4u) << error;
  auto at = [&](int x, int y) { return &pixels[(static_cast<std::size_t>(y) * 540 + x) * 4]; };
  EXPECT_EQ(at(100, 500)[0], 255);  // the quad
  EXPECT_EQ(at(400, 500)[2], 255);  // the clear colour
  window->Present();
}

TEST_F(SdlWindowTest, AnotherLogicalHeightChangesTheLetterboxAndTheReadBack) {
  window->SetLogicalSize({540, 1170});
  EXPECT_EQ(window->logicalSize(), glm::ivec2(540, 1170));
  EXPECT_FLOAT_EQ(window->renderer().letterbox().logicalSize().y, 1170.f);
  // 540 × 960 window, 540 × 1170 screen: scaled down with bars left and right.
  EXPECT_LT(window->inputLetterbox().scale(), 1.f);
  // The height decides: 960 / 1170 is about 0.82, so 540 units take about 443 pixels and about 97
  // remain for the bars.
  EXPECT_GT(window->inputLetterbox().offset().x, 0.f);
  DrawList list;
  window->BeginFrame();
  window->renderer().Draw(list, camera);
  std::string error;
  EXPECT_EQ(window->ReadLogicalPixels(error).size(), 540u * 1170u * 4u) << error;
  // The zero width rejects the whole size, so the height of 100 is not taken either.
  window->SetLogicalSize({0, 100});  // refused
  EXPECT_EQ(window->logicalSize(), glm::ivec2(540, 1170));
}

TEST_F(SdlWindowTest, PushedWindowEventsReachTheApplicationThroughThePump) {
  InputQueue queue;
  SdlEventPump pump(queue);
  // Polled before subscribing, so that focus events from opening do not end up in the list
  // compared below.
  pump.Poll(window->inputLetterbox(), window->windowSize());  // whatever opening the window queued
  std::vector<bool> focus;
  auto subscription = Application::OnFocusChanged.Subscribe([&](bool gained) { focus.push_back(gained); });
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = window->windowId();
  event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&event);
  // SDL_PushEvent copies the event, so the same struct can be changed and pushed again.
  event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  SDL_PushEvent(&event);
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  click.button.x = 270;
  click.button.y = 480;
  SDL_PushEvent(&click);
  pump.Poll(window->inputLetterbox(), window->windowSize());
  EXPECT_EQ(focus, (std::vector<bool>{false, true}));
  const auto events = queue.Drain();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].position, glm::vec2(270.f, 480.f));
}

// Opening a window without a display makes SDL probe (and unload) every platform library, which
// sanitizers report as leaks of unloaded modules; the decision itself is checked here instead.
TEST(SdlWindowWithoutDisplay, SdlsInvisibleFallbackDriversAreNoWindowUnlessNamed) {
  EXPECT_TRUE(SdlWindow::ShowsWindow("x11", false));
  EXPECT_TRUE(SdlWindow::ShowsWindow("wayland", false));
  EXPECT_FALSE(SdlWindow::ShowsWindow("offscreen", false));
  EXPECT_FALSE(SdlWindow::ShowsWindow("dummy", false));
  EXPECT_TRUE(SdlWindow::ShowsWindow("dummy", true));
}

}  // namespace
}  // namespace engine::sdl
