// The layout tests' font measure gives what the renderer lays out and draws, so a label they pass is
// one the player reads whole.
#include "support/real_text_measure.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/sdl/software_canvas.h"

namespace engine::sdl {
namespace {

TEST(RealTextMeasureTest, MeasuresWhatTheRendererLaysOut) {
  testing_support::RealTextMeasure measure;
  if (!measure.open()) GTEST_SKIP() << measure.error();
  std::string error;
  auto canvas = SoftwareCanvas::Create(error);
  ASSERT_TRUE(canvas) << error;
  struct Case {
    const char* text;
    int size;
    bool bold;
  };
  const Case cases[] = {{"Longbow Keep", 26, true},
                        {"999.99 AW", 17, true},
                        {"x1.43", 21, true},
                        {"Level 99,999", 16, true},
                        {"+999.99 AW\nGold", 21, true},
                        {"Chills everything it hits to half speed", 14, false},
                        {"12,345<color=#11ff11> +(6)</color>", 26, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(measure.Measure(c.text, c.size, c.bold), canvas->renderer().MeasureText(c.text, c.size, c.bold))
        << c.text << " at " << c.size;
    EXPECT_EQ(Text::Measure(c.text, c.size, c.bold), measure.Measure(c.text, c.size, c.bold)) << "installed";
  }
}

}  // namespace
}  // namespace engine::sdl
