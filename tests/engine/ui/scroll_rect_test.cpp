#include "engine/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include "engine/ui/rect_mask.h"
#include "ui_test_fixture.h"

namespace {

// A vertical list: a 300 × 400 viewport at (100, 100) over 1,000 pixels of content.
class ScrollRectTest : public testing_support::UiTest {
 protected:
  ScrollRectTest() {
    engine::SceneObject* canvas = MakeCanvas("Canvas");
    engine::SceneObject* list = MakeRect("List", canvas, 100, 100, 300, 400);
    list->AddComponent<engine::UiImage>();
    list->AddComponent<engine::RectMask>();
    scroll = list->AddComponent<engine::ScrollRect>();
    content = MakeRect("Content", list, 0, 0, 300, 1000)->GetComponent<engine::RectTransform>();
    scroll->content = engine::BehaviourHandle<engine::RectTransform>(content);
    scroll->inertia = false;
  }
  float ContentTop() const { return content->screenRect().y; }
  void Drag(float fromY, float toY) {
    Press(250, fromY);
    MoveTo(250, fromY + (toY > fromY ? 10.f : -10.f));  // past the threshold: the drag begins here
    MoveTo(250, toY + (toY > fromY ? 10.f : -10.f));
    Release(250, toY);
  }

  engine::ScrollRect* scroll = nullptr;
  engine::RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, NormalisedPositionRunsFromTheTopToTheBottom) {
  EXPECT_EQ(scroll->normalizedPosition(), glm::vec2(0.f, 1.f));  // starts at the top
  struct Case {
    float normalisedY;
    float contentTop;
  };
  const std::vector<Case> cases = {{0.f, -500.f}, {0.5f, -200.f}, {1.f, 100.f}, {-3.f, -500.f}, {7.f, 100.f}};
  for (const Case& c : cases) {
    scroll->SetNormalizedPosition({0.f, c.normalisedY});
    EXPECT_NEAR(ContentTop(), c.contentTop, 1e-3f) << c.normalisedY;
  }
  scroll->SetNormalizedPosition({0.f, 0.25f});
  EXPECT_NEAR(scroll->normalizedPosition().y, 0.25f, 1e-5f);
}

TEST_F(ScrollRectTest, DraggingScrollsWithinTheEnds) {
  std::vector<glm::vec2> changes;
  auto sub = scroll->onValueChanged.Subscribe([&](glm::vec2 p) { changes.push_back(p); });
  Drag(450, 150);  // 300 up
  EXPECT_NEAR(ContentTop(), -200.f, 1e-3f);
  EXPECT_NEAR(scroll->normalizedPosition().y, 0.5f, 1e-5f);
  EXPECT_FALSE(changes.empty());
  Drag(450, 0);  // far past the bottom end
  EXPECT_NEAR(ContentTop(), -500.f, 1e-3f);
  Drag(120, 490);  // and back, twice, past the top
  Drag(120, 490);
  EXPECT_NEAR(ContentTop(), 100.f, 1e-3f);
  // Sideways moves do nothing to a vertical list.
  Press(150, 300);
  MoveTo(170, 300);
  MoveTo(300, 300);
  Release(300, 300);
  EXPECT_NEAR(content->screenRect().x, 100.f, 1e-3f);
}

TEST_F(ScrollRectTest, ADisabledListIgnoresDragsAlsoThosePassedByHand) {
  scroll->SetEnabled(false);
  Drag(450, 150);
  EXPECT_NEAR(ContentTop(), 100.f, 1e-3f);
  engine::PointerEventData data;
  data.position = {250.f, 450.f};
  scroll->OnBeginDrag(data);
  data.position = {250.f, 150.f};
  scroll->OnDrag(data);
  EXPECT_NEAR(ContentTop(), 100.f, 1e-3f);
  scroll->SetEnabled(true);
  data.position = {250.f, 450.f};
  scroll->OnBeginDrag(data);
  data.position = {250.f, 350.f};
  scroll->OnDrag(data);
  scroll->OnEndDrag(data);
  EXPECT_NEAR(ContentTop(), 0.f, 1e-3f);
}

TEST_F(ScrollRectTest, ContentSmallerThanTheViewportStaysAtTheStart) {
  content->sizeDelta = {300.f, 200.f};
  Drag(450, 150);
  EXPECT_NEAR(ContentTop(), 100.f, 1e-3f);
  EXPECT_EQ(scroll->normalizedPosition(), glm::vec2(0.f, 1.f));
}

TEST_F(ScrollRectTest, InertiaCarriesAFlickOnAndSlowsToAStopAtTheEnd) {
  scroll->inertia = true;
  Press(250, 450);
  MoveTo(250, 440);
  for (int i = 1; i <= 5; ++i) {  // 20 pixels a frame at 60 frames a second
    MoveTo(250, 440.f - 20.f * static_cast<float>(i));
    Frame();
  }
  Release(250, 340);
  const float released = ContentTop();
  EXPECT_NEAR(released, 0.f, 1e-3f);
  Frame();
  const float glided = ContentTop();
  EXPECT_LT(glided, released);
  EXPECT_GT(glm::length(scroll->velocity()), 0.f);
  for (int i = 0; i < 600; ++i) Frame();
  EXPECT_EQ(scroll->velocity(), glm::vec2(0.f));
  EXPECT_GE(ContentTop(), -500.f);
  // A new press stops a glide at once.
  scroll->SetNormalizedPosition({0.f, 1.f});
  Drag(450, 250);
  Frame();
  Press(250, 300);
  EXPECT_EQ(scroll->velocity(), glm::vec2(0.f));
}

}  // namespace

namespace {

// The tower tray: a row of items wider than the screen, scrolled sideways.
TEST_F(ScrollRectTest, AHorizontalListRunsFromItsLeftStart) {
  scroll->horizontal = true;
  scroll->vertical = false;
  content->sizeDelta = {900.f, 400.f};
  EXPECT_EQ(scroll->normalizedPosition(), glm::vec2(0.f, 1.f));
  Press(390, 300);
  MoveTo(380, 300);
  MoveTo(80, 330);  // 300 to the left; the vertical part is ignored
  Release(80, 330);
  EXPECT_NEAR(content->screenRect().x, -200.f, 1e-3f);
  EXPECT_NEAR(content->screenRect().y, 100.f, 1e-3f);
  EXPECT_NEAR(scroll->normalizedPosition().x, 0.5f, 1e-5f);
  scroll->SetNormalizedPosition({0.f, 1.f});  // what a list reset does when its panel shows
  EXPECT_NEAR(content->screenRect().x, 100.f, 1e-3f);
}

}  // namespace

namespace {

// An element of the list that takes the gesture itself and hands it on, the way the tower tray's
// items do: the press starts the list's drag, every drag moves it, the release ends it; a drag
// that leaves the list switches the list off until the end of the drag.
class HandingItem : public engine::Behaviour,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler {
 public:
  engine::ScrollRect* list = nullptr;
  engine::ScreenRect playArea;
  bool inWorld = false;
  void OnPointerDown(engine::PointerEventData& d) override { list->OnBeginDrag(d); }
  void OnBeginDrag(engine::PointerEventData&) override {}
  void OnDrag(engine::PointerEventData& d) override {
    list->OnDrag(d);
    if (!inWorld && engine::RectTransform::Contains(playArea, d.position)) {
      list->SetEnabled(false);
      inWorld = true;
    }
  }
  void OnPointerUp(engine::PointerEventData& d) override { list->OnEndDrag(d); }
  void OnEndDrag(engine::PointerEventData&) override {
    if (inWorld) list->SetEnabled(true);
    inWorld = false;
  }
};

TEST_F(ScrollRectTest, AnItemCanHandItsGestureToTheListAndStopItByLeavingIt) {
  auto* item = MakeRect("Item", &content->sceneObject(), 0, 0, 300, 100)->AddComponent<HandingItem>();
  Find("Item")->AddComponent<engine::UiImage>();
  item->list = scroll;
  item->playArea = {0, 0, 540, 100};  // above the list

  // Handed from the press on, the list moves by the whole way, threshold included.
  Press(250, 150);
  MoveTo(250, 140);
  MoveTo(250, 120);
  EXPECT_NEAR(ContentTop(), 70.f, 1e-3f);
  Release(250, 120);
  EXPECT_TRUE(scroll->enabled());

  // Into the play area: the list stops where it was, also when the finger comes back over it.
  scroll->SetNormalizedPosition({0.f, 1.f});
  Press(250, 150);
  MoveTo(250, 120);
  MoveTo(250, 90);  // inside the play area: the list is switched off after this move
  const float stopped = ContentTop();
  MoveTo(250, 300);
  EXPECT_FALSE(scroll->enabled());
  EXPECT_NEAR(ContentTop(), stopped, 1e-3f);
  Release(250, 300);
  EXPECT_TRUE(scroll->enabled());
  EXPECT_FALSE(item->inWorld);
}

}  // namespace

namespace {

// The mouse wheel, as the event system routes it: to the list under the pointer, 40 pixels a notch.
class ScrollWheelTest : public ScrollRectTest {
 protected:
  void Wheel(float x, float y, glm::vec2 notches) {
    engine::PointerEvent e{engine::PointerPhase::Scroll, {x, y}, engine::PointerSource::Mouse, 0.0};
    e.scroll = notches;
    input.Push(e);
    events.Process(input);
  }
};

TEST_F(ScrollWheelTest, TheWheelOverAListMovesItWithinItsEnds) {
  struct Case {
    float notchesUp;
    float contentTop;
  };
  // Down the list is a turn toward the player; a trackpad sends parts of a notch.
  const std::vector<Case> cases = {{-1.f, 60.f},   {-2.5f, -40.f}, {1.f, 0.f},    {-20.f, -500.f},
                                   {-1.f, -500.f}, {30.f, 100.f},  {0.25f, 100.f}};
  for (const Case& c : cases) {
    Wheel(250, 300, {0.f, c.notchesUp});
    EXPECT_NEAR(ContentTop(), c.contentTop, 1e-3f) << c.notchesUp;
  }
}

TEST_F(ScrollWheelTest, TheWheelElsewhereOrOverADisabledListMovesNothing) {
  Wheel(50, 300, {0.f, -3.f});  // beside the list
  EXPECT_NEAR(ContentTop(), 100.f, 1e-3f);
  scroll->SetEnabled(false);
  Wheel(250, 300, {0.f, -3.f});
  EXPECT_NEAR(ContentTop(), 100.f, 1e-3f);
  scroll->SetEnabled(true);
  Wheel(250, 300, {2.f, 0.f});  // sideways, on a list that only runs up and down
  EXPECT_NEAR(ContentTop(), 100.f, 1e-3f);
  EXPECT_NEAR(content->screenRect().x, 100.f, 1e-3f);
}

TEST_F(ScrollWheelTest, AWheelTurnOverAnElementInsideTheListReachesTheList) {
  MakeRect("Row", &content->sceneObject(), 0, 0, 300, 100)->AddComponent<engine::UiImage>();
  Wheel(250, 150, {0.f, -1.f});
  EXPECT_NEAR(ContentTop(), 60.f, 1e-3f);
}

TEST_F(ScrollWheelTest, ASidewaysListTakesTheWheelsUpAndDownAsBackAndForth) {
  scroll->horizontal = true;
  scroll->vertical = false;
  content->sizeDelta = {900.f, 400.f};
  Wheel(250, 300, {0.f, -2.f});  // toward the player: on toward the end
  EXPECT_NEAR(content->screenRect().x, 20.f, 1e-3f);
  EXPECT_NEAR(content->screenRect().y, 100.f, 1e-3f);
  Wheel(250, 300, {1.f, 0.f});  // a tilt to the right
  EXPECT_NEAR(content->screenRect().x, -20.f, 1e-3f);
  Wheel(250, 300, {0.f, 10.f});
  EXPECT_NEAR(content->screenRect().x, 100.f, 1e-3f);
}

}  // namespace
