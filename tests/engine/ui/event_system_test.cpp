#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_raycaster.h"
#include "ui_test_fixture.h"

namespace {

using testing_support::PointerJournal;
using Journal = std::vector<std::string>;

class EventSystemTest : public testing_support::UiTest {
 protected:
  PointerJournal* Listen(engine::SceneObject* object) {
    return object->AddComponent<PointerJournal>(&journal, object->name());
  }
};

TEST_F(EventSystemTest, TopMostElementTakesThePress) {
  // Two overlapping panels on one canvas, and a canvas of a higher sort order made before it.
  engine::SceneObject* top = MakeCanvas("Top", 5);
  engine::SceneObject* hud = MakeCanvas("Hud", 0);
  MakeImage("Back", hud, 0, 0, 300, 300);
  MakeImage("Front", hud, 100, 100, 300, 300);
  MakeImage("Popup", top, 250, 250, 100, 100);
  Listen(Find("Back"));
  Listen(Find("Front"));
  Listen(Find("Popup"));

  struct Case {
    glm::vec2 at;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {{50, 50}, "Back"},     // only the back panel is there
      {{150, 150}, "Front"},  // the later sibling is drawn over the earlier one
      {{260, 260}, "Popup"},  // a higher sort order beats hierarchy order
  };
  for (const Case& c : cases) {
    journal.clear();
    Tap(c.at.x, c.at.y);
    const std::string& n = c.expected;
    EXPECT_EQ(journal, (Journal{n + ":Down", n + ":Init", n + ":Up", n + ":Click"})) << c.at.x << ", " << c.at.y;
  }
  journal.clear();
  Tap(500, 900);
  EXPECT_TRUE(journal.empty());
}

TEST_F(EventSystemTest, PressGoesToTheNearestAncestorWithAHandlerAndLabelsLetItThrough) {
  engine::SceneObject* canvas = MakeCanvas("Canvas");
  engine::Button* button = MakeButton("Buy", canvas, 100, 100, 200, 80);
  MakeImage("Icon", &button->sceneObject(), 10, 10, 40, 40);
  MakeRect("Caption", &button->sceneObject(), 0, 0, 200, 80)->AddComponent<engine::Text>()->SetText("Buy");
  int clicks = 0;
  auto sub = button->onClick.Subscribe([&] { ++clicks; });
  Tap(120, 120);  // on the icon, which has no handler of its own
  Tap(250, 150);  // on the caption, which is no raycast target
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(events.pointerData().rawPointerPress, Find("Buy")->Handle());
}

TEST_F(EventSystemTest, CanvasGroupsAndInactiveObjectsDecideWhatCanBeHit) {
  engine::SceneObject* canvas = MakeCanvas("Canvas");
  engine::Button* under = MakeButton("Under", canvas, 0, 0, 200, 200);
  engine::SceneObject* panel = MakeRect("Panel", canvas, 0, 0, 200, 200);
  panel->AddComponent<engine::UiImage>();
  auto* group = panel->AddComponent<engine::CanvasGroup>();
  engine::Button* over = MakeButton("Over", panel, 0, 0, 100, 100);
  int underClicks = 0, overClicks = 0;
  auto a = under->onClick.Subscribe([&] { ++underClicks; });
  auto b = over->onClick.Subscribe([&] { ++overClicks; });

  Tap(50, 50);
  EXPECT_EQ(overClicks, 1);

  // Not interactable but still blocking: the press lands on the panel and nothing clicks.
  group->interactable = false;
  Tap(50, 50);
  EXPECT_EQ(overClicks, 1);
  EXPECT_EQ(underClicks, 0);
  EXPECT_TRUE(events.IsPointerOverInterface({50.f, 50.f}));

  // Not blocking: the pointer goes through the whole panel to the button below.
  group->blocksRaycasts = false;
  Tap(50, 50);
  EXPECT_EQ(underClicks, 1);

  // An inactive panel is not there at all; an inactive button neither.
  group->blocksRaycasts = true;
  group->interactable = true;
  panel->SetActive(false);
  Tap(50, 50);
  EXPECT_EQ(underClicks, 2);
  under->sceneObject().SetActive(false);
  EXPECT_FALSE(events.IsPointerOverInterface({50.f, 50.f}));
}

TEST_F(EventSystemTest, AMaskHidesWhatLiesOutsideItFromThePointer) {
  engine::SceneObject* canvas = MakeCanvas("Canvas");
  engine::SceneObject* viewport = MakeRect("Viewport", canvas, 0, 0, 100, 100);
  viewport->AddComponent<engine::RectMask>();
  MakeImage("Row", viewport, 0, 80, 100, 60);
  EXPECT_EQ(engine::UiRaycaster::RaycastTop({50.f, 90.f}), Find("Row"));
  EXPECT_EQ(engine::UiRaycaster::RaycastTop({50.f, 120.f}), nullptr);  // scrolled out below the viewport
}

TEST_F(EventSystemTest, SmallMovesStayAClickAndTheThresholdBeginsADrag) {
  engine::SceneObject* canvas = MakeCanvas("Canvas");
  Listen(&MakeImage("Item", canvas, 0, 0, 300, 300)->sceneObject());

  Press(100, 100);
  MoveTo(109, 100);  // under the 10-pixel threshold
  Release(109, 100);
  EXPECT_EQ(journal, (Journal{"Item:Down", "Item:Init", "Item:Up", "Item:Click"}));

  journal.clear();
  Press(100, 100);
  MoveTo(106, 108);  // exactly 10 pixels away
  MoveTo(120, 130);
  Release(120, 130);
  // Pressed and dragged are the same element, so it is still released over itself and clicks.
  EXPECT_EQ(journal, (Journal{"Item:Down", "Item:Init", "Item:BeginDrag", "Item:Drag", "Item:Drag", "Item:Up",
                              "Item:Click", "Item:EndDrag"}));
}

TEST_F(EventSystemTest, DragEventsCarryPositionsDeltasAndTheElementsInvolved) {
  engine::SceneObject* canvas = MakeCanvas("Canvas");
  PointerJournal* item = Listen(&MakeImage("Item", canvas, 0, 0, 300, 300)->sceneObject());
  engine::Time::Advance(0.5);
  Press(10, 10);
  EXPECT_DOUBLE_EQ(item->last.pressGameTime, engine::Time::timeAsDouble());
  MoveTo(10, 40);
  EXPECT_EQ(item->last.position, glm::vec2(10.f, 40.f));
  EXPECT_EQ(item->last.delta, glm::vec2(0.f, 30.f));
  EXPECT_EQ(item->last.pressPosition, glm::vec2(10.f, 10.f));
  EXPECT_TRUE(item->last.dragging);
  EXPECT_EQ(item->last.pointerDrag, Find("Item")->Handle());
  EXPECT_EQ(item->last.pointerPress, Find("Item")->Handle());
  Release(400, 400);  // released off the element: up and end drag, no click
  EXPECT_EQ(journal, (Journal{"Item:Down", "Item:Init", "Item:BeginDrag", "Item:Drag", "Item:Up", "Item:EndDrag"}));
  EXPECT_FALSE(item->last.dragging);
}

TEST_F(EventSystemTest, ADragTakenOverByAListReleasesTheButtonInItWithoutAClick) {
  engine::SceneObject* canvas = MakeCanvas("Canvas");
  engine::SceneObject* list = MakeRect("List", canvas, 0, 0, 300, 600);
  list->AddComponent<engine::UiImage>();
  auto* scroll = list->AddComponent<engine::ScrollRect>();
  engine::SceneObject* content = MakeRect("Content", list, 0, 0, 300, 1200);
  scroll->content = engine::BehaviourHandle<engine::RectTransform>(content->GetComponent<engine::RectTransform>());
  engine::Button* row = MakeButton("Row", content, 0, 0, 300, 100);
  int clicks = 0;
  auto sub = row->onClick.Subscribe([&] { ++clicks; });

  Press(150, 50);
  EXPECT_EQ(row->state(), engine::SelectionState::Pressed);
  MoveTo(150, 30);  // the list's drag begins here
  MoveTo(150, 10);  // and scrolls it up by 20
  EXPECT_TRUE(scroll->isDragging());
  EXPECT_EQ(row->state(), engine::SelectionState::Normal);
  EXPECT_FALSE(row->isPointerDown());
  Release(150, 50);  // back over the row, but it no longer holds the press
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(content->GetComponent<engine::RectTransform>()->screenRect().y, -20.f, 1e-4f);
}

TEST_F(EventSystemTest, ACancelledPressEndsWithoutAClickAndAPressWithoutReleaseIsClosedFirst) {
  engine::SceneObject* canvas = MakeCanvas("Canvas");
  Listen(&MakeImage("Item", canvas, 0, 0, 300, 300)->sceneObject());
  Press(10, 10);
  Send(engine::PointerPhase::Cancel, 10, 10);
  EXPECT_EQ(journal, (Journal{"Item:Down", "Item:Init", "Item:Up"}));
  journal.clear();
  Press(10, 10);
  Press(20, 20);  // the release of the first press was lost
  EXPECT_EQ(journal, (Journal{"Item:Down", "Item:Init", "Item:Up", "Item:Down", "Item:Init"}));
}

TEST_F(EventSystemTest, PointerOverInterfaceFollowsTheLastPointerPosition) {
  engine::SceneObject* canvas = MakeCanvas("Canvas");
  MakeImage("Bar", canvas, 0, 0, 540, 100);
  EXPECT_FALSE(events.IsPointerOverInterface());  // no pointer yet
  MoveTo(200, 50);
  EXPECT_TRUE(events.IsPointerOverInterface());
  MoveTo(200, 500);
  EXPECT_FALSE(events.IsPointerOverInterface());
  Find("Bar")->GetComponent<engine::UiImage>()->raycastTarget = false;
  MoveTo(200, 50);
  EXPECT_FALSE(events.IsPointerOverInterface());
}

// A click handler that destroys its own button, or the panel it sits on, must not leave the router
// holding anything freed; under AddressSanitizer a stale pointer would show here.
TEST_F(EventSystemTest, DestroyingAWidgetInsideItsOwnClickIsSafe) {
  engine::SceneObject* canvas = MakeCanvas("Canvas");
  engine::SceneObject* panel = MakeRect("Dialog", canvas, 0, 0, 400, 400);
  engine::Button* close = MakeButton("Close", panel, 0, 0, 100, 100);
  auto sub = close->onClick.Subscribe([&] { engine::Destroy(panel); });
  Listen(panel);
  Tap(50, 50);
  Frame();
  EXPECT_EQ(Find("Dialog"), nullptr);
  // The next gestures at the same place meet nothing, and the hover of the dead button is let go.
  Press(50, 50);
  MoveTo(80, 80);
  Release(80, 80);
  EXPECT_FALSE(events.IsPointerOverInterface());

  // Destroyed while held: the release and the end of the drag find no one.
  engine::SceneObject* other = MakeRect("Other", canvas, 0, 0, 200, 200);
  other->AddComponent<engine::UiImage>();
  Listen(other);
  Press(10, 10);
  MoveTo(40, 40);
  engine::Destroy(other);
  Frame();
  MoveTo(60, 60);
  Release(60, 60);
  EXPECT_EQ(journal.back(), "Other:Drag");
}

TEST_F(EventSystemTest, KeysAreRaisedForWhoeverListensOncePointerEventsAreRouted) {
  std::vector<engine::Key> heard;
  auto listening =
      engine::EventSystem::OnKeyPressed.Subscribe([&](const engine::KeyEvent& k) { heard.push_back(k.key); });
  input.PushKey({engine::Key::Digit2, 0.0});
  input.PushKey({engine::Key::Escape, 0.0});
  EXPECT_FALSE(input.empty());
  events.Process(input);
  EXPECT_EQ(heard, (std::vector<engine::Key>{engine::Key::Digit2, engine::Key::Escape}));
  EXPECT_TRUE(input.empty());
  listening.Reset();
  input.PushKey({engine::Key::Escape, 0.0});
  events.Process(input);
  EXPECT_EQ(heard.size(), 2u);
}

}  // namespace
