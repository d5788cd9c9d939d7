#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/draw_list.h"
#include "engine/ui/ui_painter.h"
#include "ui_test_fixture.h"

namespace {

using engine::Color;
using engine::TextRun;

class TextTest : public testing_support::UiTest {
 protected:
  TextTest() {
    engine::SceneObject* canvas = MakeCanvas("Canvas");
    label = MakeRect("Label", canvas, 100, 200, 120, 40)->AddComponent<engine::Text>();
    label->SetFontSize(20);  // 12 pixels a character with the built-in measure
  }
  ~TextTest() override {
    engine::Text::SetMeasurer(nullptr);
    engine::Text::SetTextScale(1.f);
  }
  engine::Text* label = nullptr;
};

TEST_F(TextTest, ColourTagsSplitTheTextIntoRuns) {
  label->color = {1, 1, 1, 1};
  label->SetText("Damage <color=#ff0000>+25%</color> now");
  EXPECT_EQ(label->Runs(),
            (std::vector<TextRun>{{"Damage ", {1, 1, 1, 1}}, {"+25%", {1, 0, 0, 1}}, {" now", {1, 1, 1, 1}}}));
  label->SetRichText(false);  // tags are then plain text
  EXPECT_EQ(label->Runs(), (std::vector<TextRun>{{"Damage <color=#ff0000>+25%</color> now", {1, 1, 1, 1}}}));
}

TEST_F(TextTest, ATooWideLabelIsCutWithAnEllipsisThatKeepsItsColours) {
  label->SetOverflow(engine::TextOverflow::Ellipsis);
  struct Case {
    std::string text;
    float width;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"Archer", 120, "Archer"},                // 72 pixels: fits
      {"Frost Mage Tower", 120, "Frost M..."},  // 10 characters fit: 7 and the dots
      {"Frost Mage Tower", 20, "..."},          // not even one letter
      {"<color=#ff0000>Fire</color> Tower", 120, "<color=#ff0000>Fire</color> Tower"},  // just fits
      {"<color=#ff0000>Fire</color> Tower", 108, "<color=#ff0000ff>Fire</color> T..."},
      {"×1000 gold", 72, "×10..."},  // code points, not bytes
  };
  for (const Case& c : cases) {
    label->SetText(c.text);
    EXPECT_EQ(label->DisplayedText(c.width), c.shown) << c.text << " in " << c.width;
  }
  label->SetOverflow(engine::TextOverflow::Overflow);
  EXPECT_EQ(label->DisplayedText(10), "×1000 gold");
}

TEST_F(TextTest, AWrappingLabelBreaksAtTheSpacesSoEveryLineFits) {
  label->SetOverflow(engine::TextOverflow::Wrap);
  struct Case {
    std::string text;
    float width;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"Archer", 120, "Archer"},
      {"Frost Mage Tower", 120, "Frost Mage\nTower"},  // 10 characters a line
      {"Frost Mage Tower", 130, "Frost Mage\nTower"},  // still not 11
      {"Frost Mage Tower", 300, "Frost Mage Tower"},
      {"Unbreakablename here", 120, "Unbreakablename\nhere"},          // a long word keeps a line of its own
      {"Stage 10\nreward for you", 120, "Stage 10\nreward for\nyou"},  // its own breaks stay
      {"<color=#ff0000>Fire Fire</color> Tower", 120,
       "<color=#ff0000>Fire Fire</color>\nTower"},  // tags are not measured
  };
  for (const Case& c : cases) {
    label->SetText(c.text);
    EXPECT_EQ(label->DisplayedText(c.width), c.shown) << c.text << " in " << c.width;
  }
  // A new width wraps again.
  label->SetText("Frost Mage Tower");
  EXPECT_EQ(label->DisplayedText(60), "Frost\nMage\nTower");
  EXPECT_EQ(label->DisplayedText(300), "Frost Mage Tower");
}

TEST_F(TextTest, AShrinkingLabelTakesTheLargestSizeThatFitsAndNeverGoesBelowItsMinimum) {
  label->SetOverflow(engine::TextOverflow::Shrink);
  label->SetMinFontSize(14);
  struct Case {
    std::string text;
    float width;
    std::string shown;
    int size;
  };
  // The built-in measure gives 0.6 of the size a character: 20 px is 12 a character, 14 px 8.4.
  const std::vector<Case> cases = {
      {"999.99K", 120, "999.99K", 20},          // 84 pixels: fits at its own size
      {"999.99 AW", 100, "999.99 AW", 18},      // 108 at 20, 102.6 at 19, 97.2 at 18
      {"999.99 AW", 76, "999.99 AW", 14},       // 75.6 at the minimum
      {"179.76 DT gold", 76, "179.76...", 14},  // too wide even at 14: cut there
  };
  for (const Case& c : cases) {
    label->SetText(c.text);
    EXPECT_EQ(label->DisplayedText(c.width), c.shown) << c.text << " in " << c.width;
    EXPECT_EQ(label->shownFontSize(), c.size) << c.text << " in " << c.width;
  }
  // It is drawn at the size it fits at, and back at its own when the text is short again.
  label->SetText("999.99 AW");
  Find("Label")->GetComponent<engine::RectTransform>()->sizeDelta.x = 100.f;
  engine::DrawList list;
  engine::UiPainter::Draw(list, nullptr);
  ASSERT_EQ(list.screenItems().size(), 1u);
  EXPECT_EQ(list.screenItems()[0].style.fontSize, 18);
  label->SetText("12");
  EXPECT_EQ(label->DisplayedText(100), "12");
  EXPECT_EQ(label->shownFontSize(), 20);
}

struct GrownCase {
  std::string text;
  float width, height;
  std::string shown;
  int size;
};

TEST_F(TextTest, UnderALargerTextSizeALabelGrowsAsFarAsItsBoxHoldsIt) {
  engine::Text::SetTextScale(1.5f);  // 20 px labels would be 30
  label->SetOverflow(engine::TextOverflow::Ellipsis);
  EXPECT_EQ(label->scaledFontSize(), 30);
  const std::vector<GrownCase> ellipsis{
      {"Tower", 120, 40, "Tower", 30},  // 90 x 36
      {"Tower", 120, 31, "Tower", 25},  // as high as the box
      {"Tower", 66, 40, "Tower", 22},   // as wide as the box
      {"Tower", 60, 40, "Tower", 20},   // its designed size just fits
      {"Tower", 50, 40, "T...", 20},    // cut as at its designed size, never smaller
  };
  for (const GrownCase& c : ellipsis) {
    label->SetText(c.text);
    EXPECT_EQ(label->DisplayedText(c.width, c.height), c.shown) << c.text << " in " << c.width << "x" << c.height;
    EXPECT_EQ(label->shownFontSize(), c.size) << c.text << " in " << c.width << "x" << c.height;
  }

  label->SetOverflow(engine::TextOverflow::Wrap);
  const std::vector<GrownCase> wrapped{
      {"Frost Mage Tower", 300, 40, "Frost Mage Tower", 30},
      {"Frost Mage Tower", 200, 80, "Frost Mage\nTower", 30},
      {"Frost Mage Tower", 200, 61, "Frost Mage\nTower", 25},  // two lines of 30 px
  };
  for (const GrownCase& c : wrapped) {
    label->SetText(c.text);
    EXPECT_EQ(label->DisplayedText(c.width, c.height), c.shown) << c.width << "x" << c.height;
    EXPECT_EQ(label->shownFontSize(), c.size) << c.width << "x" << c.height;
  }

  // The shrinking floor is one of readability: it does not grow with the text.
  label->SetOverflow(engine::TextOverflow::Shrink);
  label->SetMinFontSize(14);
  label->SetText("999.99 AW");
  EXPECT_EQ(label->DisplayedText(76, 40), "999.99 AW");
  EXPECT_EQ(label->shownFontSize(), 14);

  // Every label follows a new text size the next time it is drawn.
  label->SetText("Tower");
  EXPECT_EQ(label->DisplayedText(120, 40), "Tower");
  EXPECT_EQ(label->shownFontSize(), 30);
  engine::Text::SetTextScale(1.25f);
  EXPECT_EQ(label->DisplayedText(120, 40), "Tower");
  EXPECT_EQ(label->shownFontSize(), 25);
  for (const float bad : {0.f, -1.f, std::nanf("")}) {
    engine::Text::SetTextScale(bad);
    EXPECT_EQ(engine::Text::textScale(), 1.25f) << bad;
  }
  engine::Text::SetTextScale(1.f);
  EXPECT_EQ(label->DisplayedText(120, 40), "Tower");
  EXPECT_EQ(label->shownFontSize(), 20);
}

TEST_F(TextTest, AnUnchangedLabelIsNotWorkedOutAgain) {
  label->SetOverflow(engine::TextOverflow::Ellipsis);
  engine::DrawList list;
  for (int frame = 0; frame < 5; ++frame) {
    label->SetText("1.14K");  // a counter rewriting its text every frame
    list.Clear();
    engine::UiPainter::Draw(list, nullptr);
  }
  EXPECT_EQ(label->rebuildCount(), 1u);
  label->SetText("1.15K");
  engine::UiPainter::Draw(list, nullptr);
  EXPECT_EQ(label->rebuildCount(), 2u);
  Find("Label")->GetComponent<engine::RectTransform>()->sizeDelta.x = 60.f;  // a new width cuts again
  engine::UiPainter::Draw(list, nullptr);
  EXPECT_EQ(label->rebuildCount(), 3u);
}

TEST_F(TextTest, AlignmentPicksThePointOfTheRectangleAndThePivotOfTheText) {
  label->SetText("12 / 40");
  struct Case {
    engine::TextAnchor alignment;
    glm::vec2 at, pivot;
  };
  const std::vector<Case> cases = {
      {engine::TextAnchor::UpperLeft, {100, 200}, {0, 0}},
      {engine::TextAnchor::MiddleCenter, {160, 220}, {0.5f, 0.5f}},
      {engine::TextAnchor::LowerRight, {220, 240}, {1, 1}},
      {engine::TextAnchor::MiddleLeft, {100, 220}, {0, 0.5f}},
  };
  for (const Case& c : cases) {
    label->alignment = c.alignment;
    engine::DrawList list;
    engine::UiPainter::Draw(list, nullptr);
    ASSERT_EQ(list.screenItems().size(), 1u);
    const engine::ScreenItem& item = list.screenItems()[0];
    EXPECT_EQ(glm::vec2(item.rect.x, item.rect.y), c.at);
    EXPECT_EQ(item.style.pivot, c.pivot);
    EXPECT_EQ(item.style.fontSize, 20);
  }
}

TEST_F(TextTest, TheRenderersMeasureDecidesTheCut) {
  engine::Text::SetMeasurer([](std::string_view text, int, bool) {
    return glm::vec2(static_cast<float>(engine::RichText::Strip(text).size()) * 30.f, 20.f);
  });
  label->SetOverflow(engine::TextOverflow::Ellipsis);
  label->SetText("Cannon");
  EXPECT_EQ(label->DisplayedText(120), "C...");
  EXPECT_EQ(label->PreferredSize(), glm::vec2(180.f, 20.f));
}

}  // namespace
