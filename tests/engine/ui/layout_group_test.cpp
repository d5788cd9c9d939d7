#include "engine/ui/layout_group.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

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

// The pass keeps what it found in the hierarchy from one run to the next; every kind of change to the
// hierarchy must still reach the layout. A column of A (50 high), B (70) and C (30) at y = 40, with a
// hidden H (20) between A and B, a bare "Other" beside it whose children X and Y are 10 high, and a
// hidden column "Shelf" of Z1 and Z2, 10 high each.
TEST_F(LayoutGroupTest, ALayoutKeptFromRunToRunFollowsEveryChange) {
  struct Case {
    const char* name;
    std::function<void()> change;
    std::vector<std::pair<const char*, float>> tops;
  };
  auto rect = [this](const char* name) { return Find(name)->GetComponent<engine::RectTransform>(); };
  const std::vector<Case> cases = {
      {"nothing", [] {}, {{"A", 40}, {"B", 90}, {"C", 160}}},
      {"a size",
       [&] {
         rect("B")->sizeDelta = {100, 100};
       },
       {{"B", 90}, {"C", 190}}},
      {"deactivated", [this] { Find("A")->SetActive(false); }, {{"B", 40}, {"C", 110}}},
      {"activated", [this] { Find("H")->SetActive(true); }, {{"H", 90}, {"B", 110}, {"C", 180}}},
      {"child added", [this] { Child(Find("List"), "D", 100, 10); }, {{"C", 160}, {"D", 190}}},
      {"reordered", [this] { Find("C")->transform().SetSiblingIndex(0); }, {{"C", 40}, {"A", 70}, {"B", 120}}},
      {"moved out", [this] { Find("B")->SetParent(Find("Case"), false); }, {{"A", 40}, {"C", 90}}},
      {"destroyed",
       [this] {
         engine::Destroy(Find("A"));
         Frame();
       },
       {{"B", 40}, {"C", 110}}},
      {"group disabled",
       [&] {
         Find("List")->GetComponent<engine::LayoutGroup>()->SetEnabled(false);
         rect("A")->sizeDelta = {100, 100};
       },
       {{"B", 90}, {"C", 160}}},
      {"group shown", [this] { Find("Shelf")->SetActive(true); }, {{"Z1", 0}, {"Z2", 10}, {"C", 160}}},
      {"group added",
       [this] { Find("Other")->AddComponent<engine::VerticalLayoutGroup>(); },
       {{"X", 0}, {"Y", 10}, {"C", 160}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SceneObject* root = MakeCanvas("Case");
    engine::SceneObject* list = MakeRect("List", root, 20, 40, 300, 600);
    list->AddComponent<engine::VerticalLayoutGroup>();
    Child(list, "A", 100, 50);
    Child(list, "H", 100, 20)->SetActive(false);
    Child(list, "B", 100, 70);
    Child(list, "C", 100, 30);
    engine::SceneObject* other = MakeRect("Other", root, 400, 0, 100, 100);
    Child(other, "X", 10, 10);
    Child(other, "Y", 10, 10);
    engine::SceneObject* shelf = MakeRect("Shelf", root, 450, 0, 50, 50);
    shelf->AddComponent<engine::VerticalLayoutGroup>();
    Child(shelf, "Z1", 10, 10);
    Child(shelf, "Z2", 10, 10);
    shelf->SetActive(false);
    engine::UiLayout::Run();
    engine::UiLayout::Run();
    c.change();
    engine::UiLayout::Run();
    for (const auto& [name, top] : c.tops) {
      SCOPED_TRACE(name);
      EXPECT_EQ(RectOf(name).y, top);
    }
    engine::Destroy(root);
    Frame();
  }
}

}  // namespace
