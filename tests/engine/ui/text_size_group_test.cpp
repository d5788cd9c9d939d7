#include "engine/ui/text_size_group.h"

#include <gtest/gtest.h>

#include "ui_test_fixture.h"

namespace {

class TextSizeGroupTest : public testing_support::UiTest {
 protected:
  TextSizeGroupTest() {
    engine::SceneObject* canvas = MakeCanvas("Canvas");
    engine::SceneObject* row = MakeRect("Row", canvas, 0, 0, 400, 40);
    group = row->AddComponent<engine::TextSizeGroup>();
    // 20 px labels in 110 x 40 boxes: 12 pixels a character with the built-in measure.
    shortLabel = Label(row, "Short", "Shop", 0);
    longLabel = Label(row, "Long", "Research", 130);
  }
  ~TextSizeGroupTest() override { engine::Text::SetTextScale(1.f); }

  engine::Text* Label(engine::SceneObject* row, const char* name, const char* text, float x) {
    engine::Text* label = MakeRect(name, row, x, 0, 110, 40)->AddComponent<engine::Text>();
    label->SetFontSize(20);
    label->SetOverflow(engine::TextOverflow::Ellipsis);
    label->SetText(text);
    group->Add(label);
    return label;
  }
  // The sizes the two labels are drawn at, once the group has had its frame.
  std::pair<int, int> Shown() {
    group->Refresh();
    shortLabel->DisplayedText(110, 40);
    longLabel->DisplayedText(110, 40);
    return {shortLabel->shownFontSize(), longLabel->shownFontSize()};
  }

  engine::TextSizeGroup* group = nullptr;
  engine::Text* shortLabel = nullptr;
  engine::Text* longLabel = nullptr;
};

TEST_F(TextSizeGroupTest, LabelsGrowTogetherAsFarAsTheFullestBoxAllows) {
  EXPECT_EQ(Shown(), std::make_pair(20, 20));
  engine::Text::SetTextScale(1.5f);
  // "Shop" alone would grow to 30; "Research" fits its box up to 22.
  EXPECT_EQ(Shown(), std::make_pair(22, 22));
  // A new text is seen: both grow to the full size once the long caption is gone...
  longLabel->SetText("Map");
  EXPECT_EQ(Shown(), std::make_pair(30, 30));
  // ...and stay at their designed size when a caption does not fit even at that.
  longLabel->SetText("Researching");
  EXPECT_EQ(Shown(), std::make_pair(20, 20));
  longLabel->SetText("Research");
  engine::Text::SetTextScale(1.25f);
  EXPECT_EQ(Shown(), std::make_pair(22, 22));
  engine::Text::SetTextScale(1.f);
  EXPECT_EQ(Shown(), std::make_pair(20, 20));
}

TEST_F(TextSizeGroupTest, AWiderBoxIsSeenOnTheNextFrame) {
  engine::Text::SetTextScale(1.5f);
  EXPECT_EQ(Shown(), std::make_pair(22, 22));
  engine::RectTransform* box = longLabel->sceneObject().GetComponent<engine::RectTransform>();
  box->sizeDelta.x = 200;  // "Research" at 30 px is 144 wide
  group->Refresh();
  shortLabel->DisplayedText(110, 40);
  longLabel->DisplayedText(200, 40);
  EXPECT_EQ(shortLabel->shownFontSize(), 30);
  EXPECT_EQ(longLabel->shownFontSize(), 30);
}

}  // namespace
