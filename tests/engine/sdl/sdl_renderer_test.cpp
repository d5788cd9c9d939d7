#include "engine/sdl/sdl_renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/sdl/software_canvas.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BASTIVOR_LEAK_CHECKED 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define BASTIVOR_LEAK_CHECKED 1
#endif
#ifdef BASTIVOR_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

namespace engine::sdl {
namespace {

// A two-line label like the panels' descriptions, thin strokes that show a lost or doubled column.
const char* const kLabel = "Prestige ends this world for prestige points.\nEach point adds 25% to all tower damage.";

DrawList OneLabel(glm::vec2 at) {
  DrawList list;
  list.SetClearColor({0.1f, 0.1f, 0.15f, 1.f});
  TextStyle style;
  style.fontSize = 17;
  list.AddScreenText(at, kLabel, style);
  return list;
}

std::vector<std::uint8_t> Drawn(SoftwareCanvas& canvas, glm::vec2 at) {
  canvas.renderer().Draw(OneLabel(at), Camera{});
  return canvas.Pixels();
}

// A label between target pixels is drawn as it would be on the nearest whole pixel: texel for texel, with
// no column of its glyphs lost or doubled, and so alike on every renderer.
TEST(SdlRendererTextTest, LabelsBetweenPixelsLandWholeOnTheNearestPixel) {
  struct Case {
    const char* what;
    int width, height;               // the target; the logical screen is letterboxed into it
    glm::vec2 at;                    // where the label is asked for, in logical units
    std::vector<glm::vec2> nearest;  // where it must look drawn (either, for a tie)
  };
  const std::vector<Case> cases{
      {"a quarter pixel right and down", 540, 960, {100.25f, 40.25f}, {{100.f, 40.f}}},
      {"three quarters right and down", 540, 960, {100.75f, 40.75f}, {{101.f, 41.f}}},
      {"half a pixel right, as a centred odd width", 540, 960, {100.5f, 40.f}, {{100.f, 40.f}, {101.f, 40.f}}},
      {"half a pixel down", 540, 960, {100.f, 40.5f}, {{100.f, 40.f}, {100.f, 41.f}}},
      {"behind bars at the sides", 600, 960, {100.75f, 40.f}, {{101.f, 40.f}}},
      {"on a target twice the size", 1080, 1920, {100.4f, 40.1f}, {{100.5f, 40.f}}},
      {"on a target twice the size, a tie", 1080, 1920, {100.25f, 40.f}, {{100.f, 40.f}, {100.5f, 40.f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    auto canvas = SoftwareCanvas::Create(error, c.width, c.height);
    ASSERT_TRUE(canvas) << error;
    const auto drawn = Drawn(*canvas, c.at);
    bool matches = false;
    for (glm::vec2 whole : c.nearest) matches = matches || drawn == Drawn(*canvas, whole);
    EXPECT_TRUE(matches) << "the label at (" << c.at.x << ", " << c.at.y << ") is not a whole-pixel copy";
  }
}

// The ink columns of the rows [top, bottom): the first and one past the last lit column.
std::pair<int, int> InkColumns(const std::vector<std::uint8_t>& rgba, int width, int top, int bottom) {
  int first = width, last = -1;
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < width; ++x) {
      if (rgba[(static_cast<std::size_t>(y) * width + x) * 4] > 128) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
    }
  }
  return {first, last + 1};
}

// Every line of a label takes its place in the box from the pivot: centred labels centre each line
// (a wrapped sentence's short last line sits in the middle), right-aligned ones align each to the right.
TEST(SdlRendererTextTest, EachLineOfALabelIsAlignedByThePivot) {
  struct Case {
    float pivotX;
    const char* what;
  };
  for (const Case& c : std::vector<Case>{{0.f, "left"}, {0.5f, "centred"}, {1.f, "right"}}) {
    SCOPED_TRACE(c.what);
    std::string error;
    auto canvas = SoftwareCanvas::Create(error);
    ASSERT_TRUE(canvas) << error;
    DrawList list;
    list.SetClearColor({0.f, 0.f, 0.f, 1.f});
    TextStyle style;
    style.fontSize = 20;
    style.pivot = {c.pivotX, 0.f};
    list.AddScreenText({270.f, 100.f}, "IIIIIIIIIIIIIIIIIIII\nII", style);
    canvas->renderer().Draw(list, Camera{});
    const auto pixels = canvas->Pixels();
    const auto [longFirst, longEnd] = InkColumns(pixels, canvas->width(), 100, 118);
    const auto [shortFirst, shortEnd] = InkColumns(pixels, canvas->width(), 124, 148);
    ASSERT_LT(longFirst, longEnd);
    ASSERT_LT(shortFirst, shortEnd);
    ASSERT_GT(longEnd - longFirst, 3 * (shortEnd - shortFirst));
    const float longAt = longFirst + (longEnd - longFirst) * c.pivotX;
    const float shortAt = shortFirst + (shortEnd - shortFirst) * c.pivotX;
    EXPECT_NEAR(shortAt, longAt, 2.f);
  }
}

// The same on a window's OpenGL renderer, where sampling between pixels showed a ghost of the label; the
// test needs a display with OpenGL (as under Xvfb) and is skipped without one.
TEST(SdlRendererTextTest, LabelsBetweenPixelsLandWholeOnOpenGl) {
#ifdef BASTIVOR_LEAK_CHECKED
  // A machine's OpenGL driver (Mesa's, without a display) keeps allocations of its own until the
  // process ends, in libraries it has unloaded by then: not ours to check.
  __lsan::ScopedDisabler driverAllocations;
#endif
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
  int driver = -1;
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string(info.name) == "opengl") driver = i;
  }
  SDL_Window* window = driver < 0 ? nullptr
                                  : SDL_CreateWindow("renderer test", 0, 0, Letterbox::kLogicalWidth,
                                                     Letterbox::kLogicalHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
  SDL_Renderer* gl = window ? SDL_CreateRenderer(window, driver, 0) : nullptr;
  if (!gl) {
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    GTEST_SKIP() << "no OpenGL renderer here: " << SDL_GetError();
  }
  {
    FontSet fonts;
    std::string error;
    ASSERT_TRUE(fonts.Open(error)) << error;
    SdlRenderer renderer(gl, fonts);
    auto drawn = [&](glm::vec2 at) {
      renderer.Draw(OneLabel(at), Camera{});
      std::vector<std::uint8_t> pixels(Letterbox::kLogicalWidth * Letterbox::kLogicalHeight * 4);
      EXPECT_EQ(SDL_RenderReadPixels(gl, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), Letterbox::kLogicalWidth * 4),
                0);
      return pixels;
    };
    const auto between = drawn({100.5f, 40.5f});
    bool matches = false;
    for (glm::vec2 whole : {glm::vec2{100.f, 40.f}, {101.f, 40.f}, {100.f, 41.f}, {101.f, 41.f}}) {
      matches = matches || between == drawn(whole);
    }
    EXPECT_TRUE(matches) << "the label half a pixel over is not a whole-pixel copy of itself";
  }
  SDL_DestroyRenderer(gl);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace engine::sdl
