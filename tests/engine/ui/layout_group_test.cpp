#include "engine/ui/layout_group.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_layout.h"
#include "ui_test_fixture.h"

namespace {

class LayoutGroupTest : public testing_support::UiTest {
 protected:
  LayoutGroupTest() { canvas = MakeCanvas("Canvas"); }
  engine::SceneObject* Child(engine::SceneObject* parent, const std::string& name, float w, float h) {
    return MakeRect(name, parent, 0, 0, w, h);
  }
  engine::ScreenRect RectOf(const std::string& name) const {
    return Find(name)->GetComponent<engine::RectTransform>()->screenRect();
  }
  engine::SceneObject* canvas = nullptr;
};

TEST_F(LayoutGroupTest, AColumnStacksChildrenWithPaddingAndSpacing) {
  engine::SceneObject* list = MakeRect("List", canvas, 20, 40, 300, 600);
  auto* column = list->AddComponent<engine::VerticalLayoutGroup>();
  column->padding = {10.f, 10.f, 5.f, 5.f};
  column->spacing = 8.f;
  Child(list, "A", 100, 50);
  Child(list, "Hidden", 100, 500)->SetActive(false);  // inactive children take no room
  Child(list, "B", 200, 70);
  engine::UiLayout::Run();
  EXPECT_EQ(RectOf("A"), (engine::ScreenRect{30, 45, 100, 50}));
  EXPECT_EQ(RectOf("B"), (engine::ScreenRect{30, 103, 200, 70}));

  // Stretched across, and the block centred in the free height.
  column->controlChildWidth = true;
  column->childAlignment = engine::TextAnchor::MiddleCenter;
  engine::UiLayout::Run();
  // Free height: 590 - (50 + 8 + 70) = 462, half of it above.
  EXPECT_EQ(RectOf("A"), (engine::ScreenRect{30, 45 + 231, 280, 50}));
  EXPECT_EQ(RectOf("B"), (engine::ScreenRect{30, 45 + 231 + 58, 280, 70}));
}

TEST_F(LayoutGroupTest, ARowControllingWidthSharesItOutEquallyLikeATabRow) {
  engine::SceneObject* tabs = MakeRect("Tabs", canvas, 0, 860, 540, 100);
  auto* row = tabs->AddComponent<engine::HorizontalLayoutGroup>();
  row->controlChildWidth = row->controlChildHeight = true;
  row->spacing = 5.f;
  for (const char* name : {"Battle", "Research", "Prestige", "Shop", "Options"}) Child(tabs, name, 10, 10);
  engine::UiLayout::Run();
  // (540 - 4 × 5) / 5 = 104 each.
  EXPECT_EQ(RectOf("Battle"), (engine::ScreenRect{0, 860, 104, 100}));
  EXPECT_EQ(RectOf("Prestige"), (engine::ScreenRect{218, 860, 104, 100}));
  EXPECT_EQ(RectOf("Options"), (engine::ScreenRect{436, 860, 104, 100}));
}

TEST_F(LayoutGroupTest, FittingGrowsTheContentToItsChildrenAndNestedGroupsAgree) {
  // A list's content: a column of rows, each row a row of two cells, every size from the children.
  engine::SceneObject* content = MakeRect("Content", canvas, 0, 0, 300, 10);
  auto* column = content->AddComponent<engine::VerticalLayoutGroup>();
  column->fitHeight = true;
  column->controlChildWidth = true;
  column->spacing = 10.f;
  column->padding.top = 4.f;
  for (int i = 0; i < 3; ++i) {
    engine::SceneObject* r = Child(content, "Row" + std::to_string(i), 10, 10);
    auto* row = r->AddComponent<engine::HorizontalLayoutGroup>();
    row->fitHeight = true;
    row->spacing = 6.f;
    Child(r, "Icon" + std::to_string(i), 40, 40);
    Child(r, "Name" + std::to_string(i), 100, 60 + 10.f * i);
  }
  engine::UiLayout::Run();
  // Rows are 60, 70 and 80 high: 4 + 60 + 10 + 70 + 10 + 80.
  EXPECT_EQ(RectOf("Content").height, 234.f);
  EXPECT_EQ(RectOf("Row1"), (engine::ScreenRect{0, 74, 300, 70}));
  EXPECT_EQ(RectOf("Name2"), (engine::ScreenRect{46, 154, 100, 80}));

  // A row that disappears closes the gap on the next pass.
  Find("Row1")->SetActive(false);
  engine::UiLayout::Run();
  EXPECT_EQ(RectOf("Content").height, 154.f);
  EXPECT_EQ(RectOf("Row2").y, 74.f);
}

TEST_F(LayoutGroupTest, ATransformOffsetStillMovesALaidOutChild) {
  engine::SceneObject* list = MakeRect("List", canvas, 0, 0, 300, 300);
  list->AddComponent<engine::VerticalLayoutGroup>();
  engine::SceneObject* a = Child(list, "A", 100, 50);
  a->transform().SetLocalPosition({15.f, 0.f, 0.f});  // a slide-in tween in progress
  engine::UiLayout::Run();
  EXPECT_EQ(RectOf("A"), (engine::ScreenRect{15, 0, 100, 50}));
}

}  // namespace
