/*
 * Checks what the painter puts into a draw list for a scene of canvases. The tests build small
 * hierarchies through the fixture, draw them, and read back screen items for screen canvases, or
 * billboards and world texts for world ones. Item order matters, since later items lie on top. The
 * list belongs to the fixture and is cleared before a second drawing in the same test, so that the
 * expectations see one frame's output.
 */
#include "engine/ui/ui_painter.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "ui_test_fixture.h"

namespace {

using Kind = engine::ScreenItemKind;

// A 2 by 2 opaque white picture: 4 pixels of 4 bytes make the 16 bytes. Having a sprite is what
// makes an element come out as an Image item where a plain one gives a Quad.
engine::ImageRef Sprite() {
  auto image = std::make_shared<engine::Image>();
  image->width = image->height = 2;
  image->rgba.assign(16, 255);
  return image;
}

class UiPainterTest : public testing_support::UiTest {
 protected:
  std::vector<Kind> Kinds() const {
    std::vector<Kind> kinds;
    for (const auto& item : list.screenItems()) kinds.push_back(item.kind);
    return kinds;
  }
  engine::DrawList list;
};

// The popup is created first but has sort order 10 against 0, so creation order alone would give
// the wrong result. Within the Hud a parent comes before its children, and siblings follow in the
// order they were made. The inactive image leaves no item.
TEST_F(UiPainterTest, CanvasesDrawInSortOrderAndElementsInHierarchyOrder) {
  engine::SceneObject* popup = MakeCanvas("Popup", 10);
  engine::SceneObject* hud = MakeCanvas("Hud", 0);
  MakeImage("Dim", popup, 0, 0, 540, 960)->color = {0, 0, 0, 0.5f};
  engine::UiImage* panel = MakeImage("Panel", hud, 0, 0, 300, 200);
  engine::UiImage* icon = MakeImage("Icon", &panel->sceneObject(), 10, 10, 64, 64);
  icon->sprite = Sprite();
  MakeRect("Label", &panel->sceneObject(), 80, 10, 200, 40)->AddComponent<engine::Text>()->SetText("Archer");
  MakeImage("Hidden", hud, 0, 0, 10, 10)->sceneObject().SetActive(false);

  engine::UiPainter::Draw(list, nullptr);
  EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Quad, Kind::Image, Kind::Text, Kind::Quad}));
  EXPECT_EQ(list.screenItems()[1].rect, (engine::ScreenRect{10, 10, 64, 64}));
  EXPECT_EQ(list.screenItems()[2].text, "Archer");
  EXPECT_EQ(list.screenItems()[3].color.a, 0.5f);  // the popup's dimmer, on top
}

// The image's 0.8 times 0.5 for each of the two groups gives 0.2. AlphaAt returns only the groups'
// share, 0.25, without the image's own colour.
TEST_F(UiPainterTest, GroupAlphaMultipliesAndAFadedOutPanelDrawsNothing) {
  engine::SceneObject* hud = MakeCanvas("Hud");
  engine::SceneObject* panel = MakeRect("Panel", hud, 0, 0, 300, 200);
  auto* outer = panel->AddComponent<engine::CanvasGroup>();
  engine::SceneObject* inner = MakeRect("Inner", panel, 0, 0, 300, 200);
  auto* innerGroup = inner->AddComponent<engine::CanvasGroup>();
  MakeImage("Fill", inner, 0, 0, 10, 10)->color = {1, 0, 0, 0.8f};
  outer->alpha = 0.5f;
  innerGroup->alpha = 0.5f;
  engine::UiPainter::Draw(list, nullptr);
  ASSERT_EQ(list.screenItems().size(), 1u);
  EXPECT_FLOAT_EQ(list.screenItems()[0].color.a, 0.2f);
  EXPECT_FLOAT_EQ(engine::CanvasGroup::AlphaAt(*Find("Fill")), 0.25f);

  // Emptied first so that only the second drawing can decide the check below. At group alpha 0 the
  // image is left out, not added as a transparent item.
  list.Clear();
  outer->alpha = 0.f;
  engine::UiPainter::Draw(list, nullptr);
  EXPECT_TRUE(list.screenItems().empty());
}

// The bar hangs under the masked viewport and the icon directly under the canvas, which is why
// only the first of them has a clip: the whole 200 by 200 viewport, not the filled part. Greying
// takes two routes: the plain quad has it worked into its colour, while the image with a sprite
// passes a flag on. A radial fill is no rectangle and arrives as triangles.
TEST_F(UiPainterTest, FillsGreyscaleAndMasksReachTheDrawList) {
  engine::SceneObject* hud = MakeCanvas("Hud");
  engine::SceneObject* viewport = MakeRect("Viewport", hud, 0, 100, 200, 200);
  viewport->AddComponent<engine::RectMask>();
  engine::UiImage* bar = MakeImage("Bar", viewport, 0, 0, 200, 20);
  bar->type = engine::ImageType::Filled;
  bar->SetFillAmount(0.5f);
  bar->color = {1.f, 0.f, 0.f, 1.f};
  bar->greyscale = true;
  engine::UiImage* icon = MakeImage("Icon", hud, 300, 0, 50, 50);
  icon->sprite = Sprite();
  icon->greyscale = true;
  engine::UiImage* cooldown = MakeImage("Cooldown", hud, 400, 0, 50, 50);
  cooldown->type = engine::ImageType::Filled;
  cooldown->fillMethod = engine::FillMethod::Radial360;
  cooldown->SetFillAmount(0.3f);

  engine::UiPainter::Draw(list, nullptr);
  const auto& items = list.screenItems();
  ASSERT_EQ(Kinds(), (std::vector<Kind>{Kind::Quad, Kind::Image, Kind::Triangles}));
  EXPECT_EQ(items[0].rect, (engine::ScreenRect{0, 100, 100, 20}));  // half filled
  EXPECT_NEAR(items[0].color.r, 0.299f, 1e-5f);                     // and greyed
  ASSERT_TRUE(items[0].clip.has_value());
  EXPECT_EQ(*items[0].clip, (engine::ScreenRect{0, 100, 200, 200}));
  EXPECT_TRUE(items[1].greyscale);
  EXPECT_FALSE(items[1].clip.has_value());  // outside the mask
  EXPECT_FALSE(items[2].vertices.empty());
}

TEST_F(UiPainterTest, AWorldCanvasHangsItsElementsAtItsPlaceInTheWorld) {
  // A health bar 100 × 10 canvas pixels, a hundredth of a unit each, above an enemy at (2, 1, 3).
  engine::SceneObject* bar = scene.CreateObject("HealthBar");
  // The canvas comes to 1 by 0.1 units. The half fill is 0.5 wide, and as a billboard's position
  // is its centre, that lies 0.25 left of the bar's, at x 1.75.
  bar->AddComponent<engine::RectTransform>()->sizeDelta = {100.f, 10.f};
  auto* canvas = bar->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::CanvasRenderMode::WorldSpace;
  bar->transform().SetPosition({2.f, 1.f, 3.f});
  engine::SceneObject* fill = scene.CreateObject("Fill", bar);
  fill->AddComponent<engine::RectTransform>()->Stretch(0.f);
  auto* image = fill->AddComponent<engine::UiImage>();
  image->type = engine::ImageType::Filled;
  image->SetFillAmount(0.5f);
  engine::SceneObject* label = scene.CreateObject("Amount", bar);
  label->AddComponent<engine::RectTransform>()->Stretch(0.f);
  auto* text = label->AddComponent<engine::Text>();
  text->SetText("12");
  text->SetFontSize(10);

  engine::UiPainter::Draw(list, nullptr);
  EXPECT_TRUE(list.screenItems().empty());
  ASSERT_EQ(list.billboards().size(), 1u);
  const engine::Billboard& b = list.billboards()[0];
  EXPECT_NEAR(b.position.x, 2.f - 0.25f, 1e-5f);  // the left half of the bar
  EXPECT_NEAR(b.position.y, 1.f, 1e-5f);
  EXPECT_NEAR(b.size.x, 0.5f, 1e-5f);
  EXPECT_NEAR(b.size.y, 0.1f, 1e-5f);
  ASSERT_EQ(list.worldTexts().size(), 1u);
  EXPECT_EQ(list.worldTexts()[0].text, "12");
  EXPECT_NEAR(list.worldTexts()[0].position.x, 2.f, 1e-5f);
  // A line is 1.2 times the font size high, so 10 px gives 12 px, or 0.12 units.
  EXPECT_NEAR(list.worldTexts()[0].height, 0.12f, 1e-5f);
  // World canvases are not under the pointer.
  EXPECT_FALSE(events.IsPointerOverInterface({270.f, 480.f}));
}

// Seen by a camera looking along +x, the canvas's right runs along the camera's right (−z here).
TEST_F(UiPainterTest, AWorldCanvasFacesTheCamera) {
  engine::SceneObject* root = scene.CreateObject("Number");
  root->AddComponent<engine::RectTransform>()->sizeDelta = {200.f, 50.f};
  root->AddComponent<engine::Canvas>()->renderMode = engine::CanvasRenderMode::WorldSpace;
  root->transform().SetPosition({5.f, 1.f, 0.f});
  engine::SceneObject* coin = scene.CreateObject("Coin", root);
  // Half the canvas is 100 px and half the coin 25 px, which leaves its centre 75 px from the
  // middle.
  coin->AddComponent<engine::RectTransform>()->Place({1.f, 0.5f}, {0.f, 0.f}, {50.f, 50.f});  // right end
  coin->AddComponent<engine::UiImage>();
  engine::Camera camera;
  camera.LookAt({1.f, 0.f, 0.f});
  engine::UiPainter::Draw(list, &camera);
  ASSERT_EQ(list.billboards().size(), 1u);
  const glm::vec3 expected = glm::vec3(5.f, 1.f, 0.f) + camera.right() * 0.75f;  // 75 pixels right of centre
  EXPECT_NEAR(list.billboards()[0].position.x, expected.x, 1e-4f);
  EXPECT_NEAR(list.billboards()[0].position.y, expected.y, 1e-4f);
  EXPECT_NEAR(list.billboards()[0].position.z, expected.z, 1e-4f);
  // The expected point is built from the camera's own right vector, so this pins down that the
  // vector really lies along z; otherwise the test could pass with the offset still along world x.
  EXPECT_NEAR(std::abs(camera.right().z), 1.f, 1e-4f);
}

// The painter keeps the elements it found from one frame to the next; every kind of change must still
// show. Under the canvas: a masked Panel holding A, a hidden H and B (with a label under it), then T.
// Each image is named by its red channel.
TEST_F(UiPainterTest, APaintingKeptFromFrameToFrameFollowsEveryChange) {
  // The changes are stored as functions because the table is built before the objects exist; they
  // look their targets up by name when run, after the case has built its own hierarchy.
  struct Case {
    const char* name;
    std::function<void()> change;
    std::vector<std::string> drawn;  // each item: its image's name or its text; "@x" for an x offset
  };
  auto image = [this](const char* name) { return Widget<engine::UiImage>(name); };
  const std::vector<Case> cases = {
      {"nothing", [] {}, {"A", "H?", "B", "Archer", "T"}},
      {"moved", [this] { Widget<engine::RectTransform>("A")->anchoredPosition.x = 7; }, {"A@7", "B", "Archer", "T"}},
      {"faded", [this] { Widget<engine::CanvasGroup>("Panel")->alpha = 0; }, {"T"}},
      {"graphic disabled", [&] { image("B")->SetEnabled(false); }, {"A", "Archer", "T"}},
      {"activated", [this] { Find("H")->SetActive(true); }, {"A", "H", "B", "Archer", "T"}},
      {"added", [this] { MakeImage("N", Find("Panel"), 0, 0, 5, 5)->color.r = 0.4f; }, {"A", "B", "Archer", "N", "T"}},
      {"reordered", [this] { Find("B")->transform().SetSiblingIndex(0); }, {"B", "Archer", "A", "T"}},
      {"text", [this] { Widget<engine::Text>("Label")->SetText("Mage"); }, {"A", "B", "Mage", "T"}},
      {"destroyed",
       [this] {
         engine::Destroy(Find("A"));
         Frame();
       },
       {"B", "Archer", "T"}},
      {"own canvas", [this] { Find("B")->AddComponent<engine::Canvas>(); }, {"A", "T", "B", "Archer"}},
  };
  // Float keys are matched exactly, which works because the same literals set the colours and the
  // painter leaves the red channel of these images untouched.
  const std::map<float, std::string> names = {{0.1f, "A"}, {0.2f, "B"}, {0.3f, "H"}, {0.4f, "N"}, {0.5f, "T"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SceneObject* hud = MakeCanvas("Case");
    engine::SceneObject* panel = MakeRect("Panel", hud, 0, 0, 300, 200);
    panel->AddComponent<engine::CanvasGroup>();
    panel->AddComponent<engine::RectMask>();
    MakeImage("A", panel, 0, 0, 10, 10)->color.r = 0.1f;
    MakeImage("H", panel, 0, 0, 10, 10)->color.r = 0.3f;
    Find("H")->SetActive(false);
    engine::UiImage* b = MakeImage("B", panel, 20, 0, 10, 10);
    b->color.r = 0.2f;
    MakeRect("Label", &b->sceneObject(), 0, 0, 100, 20)->AddComponent<engine::Text>()->SetText("Archer");
    MakeImage("T", hud, 50, 0, 10, 10)->color.r = 0.5f;
    // Two unchanged drawings come first, so that the change meets a painter already holding
    // elements from an earlier frame.
    for (int frame = 0; frame < 2; ++frame) {
      list.Clear();
      engine::UiPainter::Draw(list, nullptr);
    }
    c.change();
    list.Clear();
    engine::UiPainter::Draw(list, nullptr);
    std::vector<std::string> drawn;
    for (const auto& item : list.screenItems()) {
      if (item.kind == Kind::Text) {
        drawn.push_back(item.text);
        continue;
      }
      const auto name = names.find(item.color.r);
      std::string shown = name == names.end() ? "?" : name->second;
      // Only A is given its offset, and only when that is not 0: B and T stand at 20 and 50 and
      // would otherwise carry a suffix in every case.
      if (item.rect.x != 0.f && shown == "A") shown += "@" + std::to_string(static_cast<int>(item.rect.x));
      drawn.push_back(shown);
    }
    std::vector<std::string> expected = c.drawn;
    std::erase(expected, "H?");  // hidden in the first case: named only to say so
    EXPECT_EQ(drawn, expected);
    // The next case uses the same names again, so the old hierarchy has to be gone before they are
    // looked up.
    engine::Destroy(hud);
    Frame();
  }
}

}  // namespace
