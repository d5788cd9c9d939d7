#include "app/window/game_display.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_folder.h"

namespace bastivor::app {
namespace {

// A development run takes pictures over several sessions into one folder; none may replace another.
TEST(GameDisplayTest, ScreenshotsTakeTheFirstFreeNumber) {
  testing_support::TempFolder folder;
  EXPECT_EQ(GameDisplay::NextScreenshotPath(folder.path()), folder.path() / "screenshot-1.png");
  std::ofstream(folder.path() / "screenshot-1.png") << "x";
  std::ofstream(folder.path() / "screenshot-3.png") << "x";
  EXPECT_EQ(GameDisplay::NextScreenshotPath(folder.path()), folder.path() / "screenshot-2.png");
  std::ofstream(folder.path() / "screenshot-2.png") << "x";
  EXPECT_EQ(GameDisplay::NextScreenshotPath(folder.path()), folder.path() / "screenshot-4.png");
}

}  // namespace
}  // namespace bastivor::app
