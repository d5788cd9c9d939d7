/*
 * Checks the pointer query against a small canvas with one tray, moving the pointer on and off it,
 * switching off its raycasts and finally removing the event system the query relies on.
 */
#include "game/ui/widgets/mobile_utils.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/input/input_queue.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

namespace bastivor {
namespace {

TEST(MobileUtilsTest, TellsWhetherThePointerIsOverAnInterfaceElement) {
  EXPECT_FALSE(MobileUtils::IsPointerOverInterface());  // no event system at all

  engine::Scene scene;
  // Held in an optional so that it can be destroyed before the test ends, while the scene lives
  // on.
  std::optional<engine::EventSystem> events(std::in_place);
  engine::InputQueue input;
  engine::SceneObject* canvas = scene.CreateObject("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  engine::SceneObject* tray = scene.CreateObject("Tray", canvas);
  tray->AddComponent<engine::RectTransform>()->Place({0.f, 1.f}, {0.f, 0.f}, {540.f, 200.f});
  tray->AddComponent<engine::UiImage>();
  auto* group = tray->AddComponent<engine::CanvasGroup>();

  // The query reflects the last processed pointer event, so the move is pushed and processed
  // before asking. After blocksRaycasts changes, the same point must be sent again for the hit
  // test to run anew.
  auto pointAt = [&](float x, float y) {
    input.Push({engine::PointerPhase::Move, {x, y}});
    events->Process(input);
    return MobileUtils::IsPointerOverInterface();
  };
  EXPECT_TRUE(pointAt(270.f, 900.f));   // on the tray at the bottom
  EXPECT_FALSE(pointAt(270.f, 400.f));  // over the battlefield
  group->blocksRaycasts = false;        // a hidden panel lets taps through
  EXPECT_FALSE(pointAt(270.f, 900.f));

  events.reset();
  EXPECT_FALSE(MobileUtils::IsPointerOverInterface());
}

}  // namespace
}  // namespace bastivor
