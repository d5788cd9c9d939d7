/*
 * Drives toggles, sliders and buttons with simulated pointer input and checks their state, their
 * looks and the events they send. Widgets are laid out in screen pixels from the top left, so the
 * expected values follow from the coordinates pressed. Tap, Press, MoveTo and Release play the
 * pointer, while Frame lets time and delayed changes through. A rule that runs through the tests
 * is that events report real changes: silent setters, repeated values and disabled controls send
 * nothing.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "ui_test_fixture.h"

namespace {

class ControlsTest : public testing_support::UiTest {
 protected:
  ControlsTest() { canvas = MakeCanvas("Canvas"); }
  // Builds an 80 by 80 toggle at the given place with a check mark inside. The mark is handed over
  // as the toggle's graphic, so its enabled state shows whether the toggle is on.
  engine::Toggle* MakeToggle(const std::string& name, float x, float y) {
    engine::SceneObject* o = MakeRect(name, canvas, x, y, 80, 80);
    o->AddComponent<engine::UiImage>();
    auto* check = MakeImage(name + "Check", o, 10, 10, 60, 60);
    auto* toggle = o->AddComponent<engine::Toggle>();
    toggle->SetGraphic(check);
    return toggle;
  }
  engine::SceneObject* canvas = nullptr;
};

TEST_F(ControlsTest, ATogglesValueChangesOnClickAndIsHeardOnlyWhenItChanges) {
  engine::Toggle* toggle = MakeToggle("Auto", 0, 0);
  std::vector<bool> heard;
  auto sub = toggle->onValueChanged.Subscribe([&](bool v) { heard.push_back(v); });
  auto* check = Widget<engine::UiImage>("AutoCheck");
  EXPECT_FALSE(check->enabled());

  // The state and the check mark change all the same; only the event is held back.
  toggle->SetIsOnWithoutNotify(true);  // mirroring a stored value calls nothing back
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(check->enabled());
  toggle->SetIsOn(true);  // already on
  EXPECT_TRUE(heard.empty());

  Tap(40, 40);
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(check->enabled());
  Tap(40, 40);
  // One entry for each tap. The silent set and the repeated set before them left no trace.
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));

  toggle->SetInteractable(false);
  Tap(40, 40);
  // Still on from the second tap, since the third met a control that does not react.
  EXPECT_TRUE(toggle->isOn());
}

TEST_F(ControlsTest, AToggleGroupKeepsOneOn) {
  auto* group = canvas->AddComponent<engine::ToggleGroup>();
  engine::Toggle* one = MakeToggle("One", 0, 0);
  engine::Toggle* ten = MakeToggle("Ten", 100, 0);
  engine::Toggle* hundred = MakeToggle("Hundred", 200, 0);
  // Switched on before it joins, so the group starts out with exactly one member on.
  one->SetIsOnWithoutNotify(true);
  for (engine::Toggle* t : {one, ten, hundred}) t->SetGroup(group);

  // The middle of Ten, which spans x 100 to 180. Switching it on is what switches One off.
  Tap(140, 40);
  EXPECT_TRUE(ten->isOn());
  EXPECT_FALSE(one->isOn());
  EXPECT_EQ(group->FirstActiveToggle(), ten);
  Tap(140, 40);  // the one on cannot be switched off by a click
  EXPECT_TRUE(ten->isOn());
  // Lifts the rule of keeping one on, so the same click that did nothing above now leaves the
  // group with none.
  group->allowSwitchOff = true;
  Tap(140, 40);
  EXPECT_FALSE(group->AnyTogglesOn());

  engine::Destroy(&hundred->sceneObject());  // a destroyed member is simply forgotten
  Frame();
  // Makes the group act on its members again after one of them has been destroyed.
  Tap(40, 40);
  EXPECT_TRUE(one->isOn());
}

TEST_F(ControlsTest, ASliderClampsItsValueAndFollowsThePointerAlongItsTrack) {
  // The track runs from x 100 to 300, so one pixel is worth 0.005 of the default range.
  engine::SceneObject* o = MakeRect("Volume", canvas, 100, 100, 200, 40);
  o->AddComponent<engine::UiImage>();
  engine::SceneObject* fill = MakeRect("Fill", o, 0, 0, 0, 0);
  // Stretched over the track; from then on the slider sets its width to match the value.
  fill->GetComponent<engine::RectTransform>()->Stretch(0.f);
  fill->AddComponent<engine::UiImage>();
  auto* slider = o->AddComponent<engine::Slider>();
  slider->fillRect = engine::BehaviourHandle<engine::RectTransform>(fill->GetComponent<engine::RectTransform>());
  std::vector<float> heard;
  auto sub = slider->onValueChanged.Subscribe([&](float v) { heard.push_back(v); });

  struct Case {
    float set, expected;
  };
  for (const Case& c : std::vector<Case>{{0.25f, 0.25f}, {-1.f, 0.f}, {3.f, 1.f}}) {
    slider->SetValue(c.set);
    EXPECT_EQ(slider->value(), c.expected) << c.set;
  }
  // Listeners get the clamped values, not the -1 and 3 that were passed in.
  EXPECT_EQ(heard, (std::vector<float>{0.25f, 0.f, 1.f}));
  {
    engine::LogCapture log;
    // NaN compares false with everything, so clamping alone cannot be relied on to catch it. The
    // old value stays and the warning names the slider.
    slider->SetValue(std::nanf(""));
    EXPECT_EQ(slider->value(), 1.f);
    EXPECT_TRUE(log.ContainsWarning("Slider 'Volume'"));
  }

  heard.clear();
  Press(150, 120);  // a quarter along
  // (150 - 100) / 200 = 0.25: the value jumps to the pointer on the press itself.
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  MoveTo(153, 120);  // follows at once, under the drag threshold
  EXPECT_FLOAT_EQ(slider->value(), 0.265f);
  MoveTo(400, 120);  // past the end
  Release(400, 120);
  EXPECT_EQ(slider->value(), 1.f);
  EXPECT_EQ(fill->GetComponent<engine::RectTransform>()->screenRect().width, 200.f);
  slider->SetValueWithoutNotify(0.5f);
  // Half of the 200 pixel track. The silent setter moves the fill too, while the last value heard
  // stays 1.
  EXPECT_EQ(fill->GetComponent<engine::RectTransform>()->screenRect().width, 100.f);
  EXPECT_EQ(heard.back(), 1.f);

  // The ends are put in order, giving 0 to 10; otherwise there would be no valid range to clamp
  // to.
  slider->SetRange(10.f, 0.f);  // given the wrong way round
  slider->wholeNumbers = true;
  slider->SetValue(3.4f);
  EXPECT_EQ(slider->minValue(), 0.f);
  // 3.4 becomes 3 because the slider now keeps whole numbers.
  EXPECT_EQ(slider->value(), 3.f);
}

TEST_F(ControlsTest, ASliderSaysOnceWhereADragOrAClickLeftIt) {
  engine::SceneObject* o = MakeRect("Music", canvas, 100, 100, 200, 40);
  o->AddComponent<engine::UiImage>();
  auto* slider = o->AddComponent<engine::Slider>();
  slider->SetRange(0.f, 100.f);
  slider->wholeNumbers = true;
  // Two separate events: onValueChanged follows the drag as it goes, while onRelease gives the
  // settled value, for work that should be done once per drag.
  std::vector<float> changes, releases;
  auto changed = slider->onValueChanged.Subscribe([&](float v) { changes.push_back(v); });
  auto released = slider->onRelease.Subscribe([&](float v) { releases.push_back(v); });

  Press(120, 120);
  MoveTo(160, 120);
  MoveTo(250, 118);  // a drag may wander off the track's line
  EXPECT_TRUE(releases.empty()) << "still held";
  Release(250, 118);
  // 20, 60 and 150 pixels along a 200 pixel track with a range of 100 give 10, 30 and 75.
  EXPECT_EQ(changes, (std::vector<float>{10.f, 30.f, 75.f}));
  EXPECT_EQ(releases, (std::vector<float>{75.f}));

  Tap(150, 120);  // a click sets where it lands
  EXPECT_EQ(slider->value(), 25.f);
  // A click counts as a very short drag and also settles once: 50 of 200 pixels is 25.
  EXPECT_EQ(releases, (std::vector<float>{75.f, 25.f}));

  slider->SetInteractable(false);
  // The far end of the track, which would have set 100 on a working slider.
  Tap(300, 120);
  EXPECT_EQ(slider->value(), 25.f);
  EXPECT_EQ(releases.size(), 2u) << "a control that cannot be used settles nothing";
}

TEST_F(ControlsTest, ASliderRunsTheWayItsDirectionSaysAndMovesItsHandle) {
  engine::SceneObject* o = MakeRect("Knob", canvas, 0, 0, 100, 200);
  o->AddComponent<engine::UiImage>();
  engine::SceneObject* handle = MakeRect("Handle", o, 0, 0, 20, 20);
  auto* slider = o->AddComponent<engine::Slider>();
  slider->handleRect = engine::BehaviourHandle<engine::RectTransform>(handle->GetComponent<engine::RectTransform>());
  struct Case {
    engine::SliderDirection direction;
    glm::vec2 press;
    float value;
  };
  // The track is 100 wide and 200 high, so 25 across and 50 down are each a quarter. The reversed
  // directions read the same press as 0.75.
  const std::vector<Case> cases = {
      {engine::SliderDirection::LeftToRight, {25, 100}, 0.25f},
      {engine::SliderDirection::RightToLeft, {25, 100}, 0.75f},
      {engine::SliderDirection::TopToBottom, {50, 50}, 0.25f},
      {engine::SliderDirection::BottomToTop, {50, 50}, 0.75f},  // screen y points down
  };
  for (const Case& c : cases) {
    // The direction is read as the slider is used, so one slider can serve all four cases.
    slider->direction = c.direction;
    Tap(c.press.x, c.press.y);
    EXPECT_FLOAT_EQ(slider->value(), c.value) << static_cast<int>(c.direction);
  }
  // Bottom-to-top at 0.75: the handle sits a quarter of the way down.
  EXPECT_FLOAT_EQ(handle->GetComponent<engine::RectTransform>()->anchorMin.y, 0.25f);
}

TEST_F(ControlsTest, AButtonShowsPressedOnlyWhileHeldOverItAndDisabledWhenItCannotBeUsed) {
  engine::Button* button = MakeButton("Upgrade", canvas, 0, 0, 100, 100);
  auto* image = Widget<engine::UiImage>("Upgrade");
  Press(50, 50);
  EXPECT_EQ(button->state(), engine::SelectionState::Pressed);
  EXPECT_EQ(image->tint(), button->pressedColor);
  MoveTo(300, 300);  // slid off: no longer shown pressed, and no click on release
  EXPECT_EQ(button->state(), engine::SelectionState::Normal);
  // Counted from here on, after the press but before the release that might click.
  int clicks = 0;
  auto sub = button->onClick.Subscribe([&] { ++clicks; });
  // Both press and release must fall on the button to make a click; this release is far outside.
  Release(300, 300);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(image->tint(), button->normalColor);

  // Added to the canvas, above the button: being usable is inherited, and the button's own setting
  // is left alone.
  auto* group = canvas->AddComponent<engine::CanvasGroup>();
  group->interactable = false;
  Frame();  // a group's change shows from the next frame
  EXPECT_EQ(button->state(), engine::SelectionState::Disabled);
  EXPECT_EQ(image->tint(), button->disabledColor);
  // A press made from code obeys the same rule as the pointer, so a disabled button does not
  // click.
  button->Press();
  EXPECT_EQ(clicks, 0);
}

// What a press-and-hold widget needs: the press, the slide off and the release, with their times.
class HoldProbe : public engine::Behaviour,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler,
                  public engine::IPointerEnterHandler,
                  public engine::IPointerExitHandler {
 public:
  // Event names in order of arrival, each with the game time it carried.
  std::vector<std::pair<std::string, double>> seen;
  void OnPointerDown(engine::PointerEventData& d) override { seen.emplace_back("Down", d.gameTime); }
  void OnPointerUp(engine::PointerEventData& d) override { seen.emplace_back("Up", d.gameTime); }
  void OnPointerEnter(engine::PointerEventData& d) override { seen.emplace_back("Enter", d.gameTime); }
  void OnPointerExit(engine::PointerEventData& d) override { seen.emplace_back("Exit", d.gameTime); }
};

TEST_F(ControlsTest, APressAndHoldWidgetHearsDownExitAndUpWithGameTimes) {
  engine::SceneObject* o = MakeRect("Next", canvas, 0, 0, 100, 100);
  o->AddComponent<engine::UiImage>();
  auto* probe = o->AddComponent<HoldProbe>();
  // Moves the clock off zero first, so a time that was never filled in would show.
  Frame(0.25);
  Press(50, 50);
  Frame(0.25);
  Frame(0.25);
  MoveTo(200, 50);
  Frame(0.25);
  // The pointer is outside by now, yet the widget that took the press still hears the release.
  // Without that, a hold would have no end.
  Release(200, 50);
  using Seen = std::vector<std::pair<std::string, double>>;
  // Enter comes before Down at the same time, because the press first brings the pointer onto the
  // widget. Steps of 0.25 add up exactly, so the times can be compared without a tolerance.
  EXPECT_EQ(probe->seen, (Seen{{"Enter", 0.25}, {"Down", 0.25}, {"Exit", 0.75}, {"Up", 1.0}}));
}

}  // namespace
