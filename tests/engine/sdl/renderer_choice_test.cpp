// Which renderer the window asks for: hardware only where the machine has it, software where OpenGL
// would be llvmpipe, and whatever SDL_RENDER_DRIVER names.
#include "engine/sdl/renderer_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::sdl {
namespace {

TEST(RendererChoiceTest, AcceleratedOnlyWhereAGpuDraws) {
  struct Case {
    const char* what;
    RendererFacts facts;
    bool accelerated;
  };
  const std::vector<Case> cases{
      {"X with direct rendering on a GPU", {"x11", "", false, true, true}, true},
      {"a virtual X server on a machine with a GPU", {"x11", "", false, true, false}, false},
      {"X on a machine without a GPU", {"x11", "", false, false, true}, false},
      {"Mesa forced into software", {"x11", "", true, true, true}, false},
      {"Wayland with a GPU", {"wayland", "", false, true, false}, true},
      {"Wayland without one", {"wayland", "", false, false, false}, false},
      {"another platform", {"windows", "", false, false, false}, true},
      {"the software renderer named", {"x11", "software", false, true, true}, false},
      {"OpenGL named on a virtual X server", {"x11", "opengl", false, false, false}, true},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(RendererChoice::PreferAccelerated(c.facts, why), c.accelerated) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
}

}  // namespace
}  // namespace engine::sdl
