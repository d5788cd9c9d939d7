/*
 * Checks that a scroll list goes back to its top when the panel carrying the reset component is
 * activated, and that hiding the panel moves nothing. The fixture builds a panel with a masked
 * list inside it and hands the list's scroll rect to the component on the panel. Each test first
 * scrolls the list away from the top, then toggles the panel.
 */
#include "game/ui/widgets/reset_scroll_rect_ui.h"

#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_test_fixture.h"

namespace bastivor {
namespace {

// A panel with a 300 × 400 list over 1,000 pixels of content.
class ResetScrollRectUITest : public testing_support::UiTest {
 protected:
  ResetScrollRectUITest() {
    engine::SceneObject* canvas = MakeCanvas("Canvas");
    panel = MakeRect("Panel", canvas, 0, 0, 540, 960);
    engine::SceneObject* list = MakeRect("List", panel, 100, 100, 300, 400);
    list->AddComponent<engine::UiImage>();
    list->AddComponent<engine::RectMask>();
    scroll = list->AddComponent<engine::ScrollRect>();
    scroll->inertia = false;
    scroll->content = engine::BehaviourHandle<engine::RectTransform>(
        MakeRect("Content", list, 0, 0, 300, 1000)->GetComponent<engine::RectTransform>());
    reset = panel->AddComponent<ResetScrollRectUI>();
    reset->scrollRect = engine::BehaviourHandle<engine::ScrollRect>(scroll);
  }

  engine::SceneObject* panel = nullptr;
  engine::ScrollRect* scroll = nullptr;
  ResetScrollRectUI* reset = nullptr;
};

TEST_F(ResetScrollRectUITest, AListScrolledDownStartsAtTheTopWhenItsPanelIsShownAgain) {
  // The list covers y 100 to 500, so the press lands inside it. The content can travel 1000 - 400
  // = 600 pixels, and a drag of about 300 stops short of the end.
  Press(250, 450);
  MoveTo(250, 440);
  MoveTo(250, 150);  // dragged up: the list scrolls down
  Release(250, 150);
  ASSERT_LT(scroll->normalizedPosition().y, 1.f);
  panel->SetActive(false);
  EXPECT_LT(scroll->normalizedPosition().y, 1.f);  // hiding leaves it where it was
  panel->SetActive(true);
  EXPECT_EQ(scroll->normalizedPosition(), glm::vec2(0.f, 1.f));
}

TEST_F(ResetScrollRectUITest, WithoutAListNothingHappens) {
  reset->scrollRect.Reset();
  // A normalized y of 0 is the bottom, so an unwanted reset to 1 would show.
  scroll->SetNormalizedPosition({0.f, 0.f});
  panel->SetActive(false);
  panel->SetActive(true);
  EXPECT_EQ(scroll->normalizedPosition(), glm::vec2(0.f, 0.f));
}

}  // namespace
}  // namespace bastivor
