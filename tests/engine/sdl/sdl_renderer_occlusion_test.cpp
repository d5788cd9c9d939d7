#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "engine/render/mesh_builder.h"
#include "engine/sdl/software_canvas.h"

namespace engine::sdl {
namespace {

struct Difference {
  int pixels = 0;
  int largest = 0;  // in any channel
};

Difference Compare(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  Difference d;
  for (std::size_t i = 0; i + 3 < std::min(a.size(), b.size()); i += 4) {
    int largest = 0;
    for (int k = 0; k < 3; ++k) largest = std::max(largest, std::abs(a[i + k] - b[i + k]));
    if (largest > 0) ++d.pixels;
    d.largest = std::max(d.largest, largest);
  }
  return d;
}

// What the player sees does not change when hidden drawing is left out, rectangles are filled as such
// and a dimmer is folded into the colours beneath: a battlefield, panels at fractional positions, labels,
// then a dimmer and a dialog, or a full-screen panel.
TEST(SdlRendererOcclusionTest, LeavingOutHiddenDrawingKeepsThePixels) {
  const Mesh box = MeshBuilder::Box(glm::vec3(1.f));
  Camera camera;
  camera.SetPosition({0.f, 12.f, -14.f});
  camera.LookAt({0.f, 0.f, -1.f});
  struct Case {
    const char* what;
    bool dimmer;
    bool fullPanel;
    int tolerance;  // the dimmer's darkening rounds once instead of in the blend
  };
  const std::vector<Case> cases = {
      {"panels over the battlefield", false, false, 0},
      {"a dialog over a dimmer", true, false, 2},
      {"a full-screen panel", false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrawList list;
    list.SetClearColor({0.3f, 0.5f, 0.3f, 1.f});
    for (int i = 0; i < 5; ++i)
      list.AddMesh(box, glm::translate(glm::mat4(1.f), {i * 1.5f - 3.f, 0.5f, 0.f}), {0.8f, 0.4f, 0.2f, 1.f});
    list.AddScreenQuad({12.3f, 20.6f, 200.5f, 55.2f}, {0.1f, 0.1f, 0.15f, 1.f});
    list.AddScreenQuad({30.f, 30.f, 40.f, 20.f}, {0.9f, 0.8f, 0.1f, 1.f});
    list.AddScreenQuad({0.f, 680.f, 540.f, 200.f}, {0.1f, 0.1f, 0.15f, 0.85f});
    list.AddScreenText({20.f, 700.f}, "Archer Tower", {});
    list.AddScreenQuad({10.5f, 400.25f, 520.f, 140.5f}, {0.2f, 0.25f, 0.3f, 1.f});
    if (c.dimmer) list.AddScreenQuad({0.f, 0.f, 540.f, 960.f}, {0.f, 0.f, 0.f, 0.6f});
    if (c.fullPanel) list.AddScreenQuad({0.f, 0.f, 540.f, 960.f}, {0.12f, 0.14f, 0.2f, 1.f});
    list.AddScreenQuad({40.3f, 270.7f, 460.f, 420.f}, {0.15f, 0.17f, 0.25f, 1.f});
    list.AddScreenText({100.f, 550.f}, "Drag out towers to deploy them!", {});

    std::string error;
    auto canvas = SoftwareCanvas::Create(error);
    ASSERT_TRUE(canvas) << error;
    canvas->renderer().pass().SetHideOccluded(false);
    canvas->renderer().Draw(list, camera);
    const std::vector<std::uint8_t> everything = canvas->Pixels();
    canvas->renderer().pass().SetHideOccluded(true);
    canvas->renderer().Draw(list, camera);
    const Difference d = Compare(everything, canvas->Pixels());
    EXPECT_LE(d.largest, c.tolerance) << d.pixels << " pixels differ";
    if (c.fullPanel) {
      EXPECT_EQ(canvas->renderer().LastFrameStats().trianglesDrawn, 0u);
    }
  }
}

}  // namespace
}  // namespace engine::sdl
