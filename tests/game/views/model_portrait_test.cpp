/*
 * Checks the still pictures rendered from visual templates. A helper reduces each image to the
 * number of pixels drawn and their mean position, which is enough to tell whether a model is
 * framed well; whole pixel buffers are compared where pictures must differ or match. No frames are
 * stepped, because rendering needs only a template from the library that the base fixture
 * publishes.
 */
#include "game/views/model_portrait.h"

#include <gtest/gtest.h>

#include "views_fixture.h"

namespace bastivor {
namespace {

struct Coverage {
  int covered = 0;
  glm::vec2 centre{0.f};
};

Coverage Measure(const engine::Image& image) {
  // The centre is the mean of the covered pixels' coordinates; an image with none keeps (0, 0) and
  // avoids a division by zero.
  Coverage c;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Four bytes a pixel, row by row, alpha last: pixel (3, 2) of a 64-wide image has its alpha
      // at (2 * 64 + 3) * 4 + 3 = 527.
      if (image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3] == 0) continue;
      ++c.covered;
      c.centre += glm::vec2(x, y);
    }
  }
  if (c.covered) c.centre /= static_cast<float>(c.covered);
  return c;
}

class ModelPortraitTest : public testing_views::ViewSceneTest {};

TEST_F(ModelPortraitTest, EveryTowerAndEnemyModelMakesAFramedPictureOfItsOwn) {
  const std::vector<std::string> ids = {"tower_archer",   "tower_mortar",  "tower_frost",  "tower_repeater",
                                        "tower_ballista", "tower_longbow", "enemy_goblin", "enemy_wolf",
                                        "enemy_orc",      "enemy_bat",     "enemy_troll",  "enemy_wraith",
                                        "enemy_warlord"};
  std::vector<std::vector<std::uint8_t>> pictures;
  for (const std::string& id : ids) {
    SCOPED_TRACE(id);
    const engine::VisualTemplate* visual = VisualLibrary::Find(id);
    ASSERT_NE(visual, nullptr);
    // No background colour is passed, so alpha separates the model from the empty part of the
    // picture.
    engine::ImageRef image = ModelPortrait::Render(*visual, 64);
    ASSERT_TRUE(image && image->valid());
    const Coverage c = Measure(*image);
    // Fills a good part of the picture without spilling off it, and sits about the middle.
    EXPECT_GT(c.covered, 64 * 64 / 16);  // the frost spire is tall and thin
    // With the bound above, between 256 and 3686 of the 4096 pixels may be covered.
    EXPECT_LT(c.covered, 64 * 64 * 9 / 10);
    EXPECT_NEAR(c.centre.x, 32.f, 10.f);
    EXPECT_NEAR(c.centre.y, 32.f, 10.f);
    // Each picture is compared with all earlier ones, so every pair is checked once.
    for (const auto& other : pictures) EXPECT_NE(other, image->rgba);
    pictures.push_back(image->rgba);
  }
}

TEST_F(ModelPortraitTest, LeavesOutTheTowersPlayMarkersAndIsTheSameEveryTime) {
  const engine::VisualTemplate* visual = VisualLibrary::Find("tower_archer");
  // A copy, because the published template is shared and must keep its markers.
  engine::VisualTemplate bare = *visual;
  std::erase_if(bare.children, [](const engine::VisualTemplate& c) {
    return c.name == "Range" || c.name == "Selection" || c.name == "UpgradeMarker";
  });
  const engine::ImageRef a = ModelPortrait::Render(*visual, 48, {0.1f, 0.2f, 0.3f, 1.f});
  const engine::ImageRef b = ModelPortrait::Render(bare, 48, {0.1f, 0.2f, 0.3f, 1.f});
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->rgba, b->rgba);
  EXPECT_EQ(a->rgba, ModelPortrait::Render(*visual, 48, {0.1f, 0.2f, 0.3f, 1.f})->rgba);
  EXPECT_EQ(a->rgba[3], 255);  // an opaque background stays opaque
}

TEST_F(ModelPortraitTest, RefusesSizesOutOfRangeAndTemplatesWithNothingToShow) {
  const engine::VisualTemplate* visual = VisualLibrary::Find("tower_archer");
  EXPECT_EQ(ModelPortrait::Render(*visual, 4), nullptr);
  EXPECT_EQ(ModelPortrait::Render(*visual, 4096), nullptr);
  // A template with nothing to show gives null just as a bad size does, so callers have to test
  // the result before using it.
  EXPECT_EQ(ModelPortrait::Render(*VisualLibrary::Find("camera_rig"), 64), nullptr);
}

}  // namespace
}  // namespace bastivor
