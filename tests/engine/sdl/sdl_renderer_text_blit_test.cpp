#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/sdl/font_set.h"
#include "engine/sdl/sdl_renderer.h"

namespace engine::sdl {
namespace {

constexpr int kWidth = 540, kHeight = 960;

// A renderer on an xRGB surface, as on the window's.
struct Window {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  std::unique_ptr<SdlRenderer> renderer;

  explicit Window(FontSet& fonts) {
    if (!sdl) return;
    renderer = std::make_unique<SdlRenderer>(sdl, fonts);
    renderer->SetTargetFormat(surface->format->format);
    renderer->SetTargetSurface(surface);
  }
  ~Window() {
    renderer.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (surface) SDL_FreeSurface(surface);
  }
  bool SameAs(const Window& other) const {
    return std::memcmp(surface->pixels, other.surface->pixels, static_cast<std::size_t>(surface->pitch) * kHeight) == 0;
  }
};

// Labels drawn straight into the window's surface against SDL copying every one: screen labels in
// colours and alphas, under a clip and across the screen's edges, and world labels scaled with their
// distance, moving over a few frames (only what changed is drawn again).
TEST(SdlRendererTextBlitTest, LabelsHaveThePixelsOfSdlsCopies) {
  FontSet fonts;
  std::string error;
  ASSERT_TRUE(fonts.Open(error)) << error;
  Window own(fonts), bySdl(fonts);
  ASSERT_TRUE(own.renderer && bySdl.renderer) << SDL_GetError();
  bySdl.renderer->SetOwnRaster(false);
  Camera camera;
  camera.SetViewportSize({static_cast<float>(kWidth), static_cast<float>(kHeight)});
  camera.SetPosition({0.f, 12.f, -12.f});
  camera.LookAt({0.f, 0.f, 0.f});
  for (int frame = 0; frame < 8; ++frame) {
    SCOPED_TRACE(frame);
    const float f = static_cast<float>(frame);
    DrawList list;
    list.SetClearColor({0.2f, 0.3f, 0.25f, 1.f});
    TextStyle style;
    style.fontSize = 20;
    list.AddScreenText({20.f + 3.f * f, 30.f}, "Gold 1.25M", style);
    style.color = {1.f, 0.8f, 0.1f, 1.f};
    list.AddScreenText({-15.f + f, 100.f}, "<color=#55ccff>Stage</color> 35 / 35", style);
    style.color = {1.f, 1.f, 1.f, 0.45f};
    style.pivot = {0.5f, 0.5f};
    list.AddScreenText({kWidth - 10.f, kHeight - 8.f + f}, "Across the corner", style);
    list.PushClipRect({100.f, 200.f, 90.5f, 17.f});
    style.color = {0.3f, 1.f, 0.4f, 1.f};
    list.AddScreenText({130.f, 205.f + f}, "Cut by the clip", style);
    list.PopClipRect();
    TextStyle world;
    world.fontSize = 18;
    world.pivot = {0.5f, 1.f};
    for (int i = 0; i < 4; ++i) {
      world.color = {1.f, 1.f - 0.2f * static_cast<float>(i), 1.f, 1.f};
      list.AddWorldText({-4.f + 2.6f * static_cast<float>(i), 0.5f, 6.f - 3.f * static_cast<float>(i) - 0.4f * f},
                        "1.49M", 0.35f + 0.05f * f, world);
    }
    list.AddWorldText({-7.8f + 0.2f * f, 0.5f, -2.f}, "at the edge", 0.6f, world);
    own.renderer->Draw(list, camera);
    bySdl.renderer->Draw(list, camera);
    ASSERT_TRUE(own.SameAs(bySdl));
  }
}

}  // namespace
}  // namespace engine::sdl
