// Interface scenarios: what laying out and drawing a full HUD costs per frame, what one pointer event
// costs to route over it, and the world-space health bars of a crowded stage.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/time.h"
#include "engine/input/input_queue.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_painter.h"

namespace {

// Gives a bare placed rectangle; callers chain AddComponent on it to make an image, a button or a
// layout row. Nothing here deletes the pointer.
engine::SceneObject* Element(engine::Scene& scene, const std::string& name, engine::SceneObject* parent,
                             glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  engine::SceneObject* o = scene.CreateObject(name, parent);
  o->AddComponent<engine::RectTransform>()->Place(anchor, position, size);
  return o;
}

// Stretched over its parent rather than placed, so a label needs no size from the caller and
// follows whatever size a layout group gives the parent.
engine::SceneObject* Label(engine::Scene& scene, engine::SceneObject* parent, const std::string& text) {
  engine::SceneObject* o = scene.CreateObject("Label", parent);
  o->AddComponent<engine::RectTransform>()->Stretch(4.f);
  o->AddComponent<engine::Text>()->SetText(text);
  return o;
}

// About the battle screen: counters, the stage display, a tray of six items in a scrolling row, a
// details panel of stat lines, five tabs — some 130 elements.
struct Hud {
  engine::Scene scene{"Hud"};
  engine::SceneObject* tray = nullptr;

  // Creates 133 objects: the canvas, 9 for the counters, 5 for the stage display, 26 for the tray,
  // 81 for the details and 11 for the tabs. The strips anchored at {0, 1} are stacked with gaps of
  // 10: the tabs are 90 high, so the tray is offset by 100, and the details by 100 + 180 + 10 =
  // 290.
  Hud() {
    engine::SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    for (int i = 0; i < 3; ++i) {
      engine::SceneObject* counter =
          Element(scene, "Counter", canvas, {0.f, 0.f}, {16.f + 170.f * i, 16.f}, {160.f, 48.f});
      counter->AddComponent<engine::UiImage>();
      Element(scene, "Icon", counter, {0.f, 0.5f}, {4.f, 0.f}, {40.f, 40.f})->AddComponent<engine::UiImage>();
      Label(scene, counter, "<color=#ffd700>1.14K</color>");
    }
    engine::SceneObject* stage = Element(scene, "Stage", canvas, {0.5f, 0.f}, {0.f, 80.f}, {400.f, 60.f});
    stage->AddComponent<engine::UiImage>();
    Label(scene, stage, "12 / 40");
    auto* bar =
        Element(scene, "Progress", stage, {0.5f, 1.f}, {0.f, 0.f}, {380.f, 8.f})->AddComponent<engine::UiImage>();
    bar->type = engine::ImageType::Filled;
    bar->SetFillAmount(0.6f);
    for (const char* name : {"Prev", "Next"}) {
      engine::SceneObject* b = Element(scene, name, stage, {0.f, 0.5f}, {0.f, 0.f}, {48.f, 48.f});
      b->AddComponent<engine::UiImage>();
      b->AddComponent<engine::Button>();
    }

    tray = Element(scene, "Tray", canvas, {0.f, 1.f}, {0.f, -100.f}, {540.f, 180.f});
    tray->AddComponent<engine::UiImage>();
    tray->AddComponent<engine::RectMask>();
    auto* scroll = tray->AddComponent<engine::ScrollRect>();
    scroll->horizontal = true;
    scroll->vertical = false;
    // The width of 10 is only a start value, since fitWidth lets the row set it: six items of 140
    // and five gaps of 12 come to 900. That is 360 more than the tray's 540, so there is something
    // to scroll and to clip.
    engine::SceneObject* content = Element(scene, "Content", tray, {0.f, 0.f}, {0.f, 0.f}, {10.f, 180.f});
    auto* row = content->AddComponent<engine::HorizontalLayoutGroup>();
    row->fitWidth = true;
    row->spacing = 12.f;
    // Element has already added the RectTransform, so GetComponent finds it; without this link the
    // scroll rect has no content to move.
    scroll->content = engine::BehaviourHandle<engine::RectTransform>(content->GetComponent<engine::RectTransform>());
    for (int i = 0; i < 6; ++i) {
      engine::SceneObject* item = Element(scene, "Item", content, {0.f, 0.f}, {0.f, 0.f}, {140.f, 170.f});
      item->AddComponent<engine::UiImage>();
      Element(scene, "Picture", item, {0.5f, 0.f}, {0.f, 8.f}, {100.f, 100.f})->AddComponent<engine::UiImage>();
      engine::SceneObject* cost = Element(scene, "Cost", item, {0.5f, 1.f}, {0.f, -8.f}, {120.f, 44.f});
      cost->AddComponent<engine::UiImage>();
      cost->AddComponent<engine::Button>();
      Label(scene, cost, "250");
    }

    engine::SceneObject* details = Element(scene, "Details", canvas, {0.f, 1.f}, {0.f, -290.f}, {540.f, 300.f});
    details->AddComponent<engine::UiImage>();
    details->AddComponent<engine::CanvasGroup>()->alpha = 0.9f;
    auto* lines = details->AddComponent<engine::VerticalLayoutGroup>();
    lines->controlChildWidth = true;
    lines->spacing = 2.f;
    // Forty lines of height 5 with 39 gaps of 2 take 278 of the panel's 300. The width of 10 does
    // not last, as controlChildWidth hands it to the group.
    for (int i = 0; i < 40; ++i) {
      engine::SceneObject* line = Element(scene, "Line", details, {0.f, 0.f}, {0.f, 0.f}, {10.f, 5.f});
      line->AddComponent<engine::UiImage>();
      Label(scene, line, "Damage <color=#00ff00>+12%</color>");
    }
    engine::SceneObject* tabs = Element(scene, "Tabs", canvas, {0.f, 1.f}, {0.f, 0.f}, {540.f, 90.f});
    auto* tabRow = tabs->AddComponent<engine::HorizontalLayoutGroup>();
    tabRow->controlChildWidth = tabRow->controlChildHeight = true;
    for (int i = 0; i < 5; ++i) {
      engine::SceneObject* tab = Element(scene, "Tab", tabs, {0.f, 0.f}, {0.f, 0.f}, {10.f, 10.f});
      tab->AddComponent<engine::UiImage>();
      tab->AddComponent<engine::Button>();
      Label(scene, tab, "Battle");
    }
  }
};

// Layout has no call of its own: it is paid for inside Draw. The painter is given no scene, so the
// HUD has to stay alive through the loop. Nothing in it changes between iterations, which makes
// this the cost of a screen at rest.
void HudLayoutAndDraw(benchmark::State& state) {
  engine::Time::Reset();
  Hud hud;
  engine::DrawList list;
  for (auto _ : state) {
    // The list is reused; emptying it first keeps the items counter at one frame's worth.
    list.Clear();
    engine::UiPainter::Draw(list, nullptr);
    benchmark::DoNotOptimize(list.screenItems().data());
  }
  state.counters["objects"] = static_cast<double>(hud.scene.objectCount());
  state.counters["items"] = static_cast<double>(list.screenItems().size());
}

void PointerMoveWhileDraggingTheTray(benchmark::State& state) {
  engine::Time::Reset();
  Hud hud;
  engine::EventSystem events;
  // The press stays outside the loop and is never released, so every timed Move belongs to the
  // same gesture.
  events.ProcessEvent({engine::PointerPhase::Down, {400.f, 900.f}});
  float x = 400.f;
  for (auto _ : state) {
    // Runs from 400 down to 100 in steps of 1, then jumps back to 400: a cycle of 301 events, none
    // at the position of the one before.
    x = x > 100.f ? x - 1.f : 400.f;
    events.ProcessEvent({engine::PointerPhase::Move, {x, 900.f}});
  }
}

void IsPointerOverInterfaceOnTheHud(benchmark::State& state) {
  engine::Time::Reset();
  Hud hud;
  engine::EventSystem events;
  events.ProcessEvent({engine::PointerPhase::Move, {270.f, 500.f}});  // over the battlefield: a full walk
  // The pointer does not move again, so each pass asks about the same spot; DoNotOptimize keeps
  // the answer from being dropped as unused.
  for (auto _ : state) benchmark::DoNotOptimize(events.IsPointerOverInterface());
}

void ThirtyHealthBars(benchmark::State& state) {
  engine::Time::Reset();
  engine::Scene scene("Bars");
  engine::Camera camera;
  camera.SetPosition({0.f, 12.f, -12.f});
  camera.LookAt({0.f, 0.f, 0.f});
  for (int i = 0; i < 30; ++i) {
    engine::SceneObject* bar = scene.CreateObject("HealthBar");
    bar->AddComponent<engine::RectTransform>()->sizeDelta = {100.f, 24.f};
    // Each bar is a canvas of its own. World-space canvases are drawn with the camera handed to
    // Draw below, and the result is read from billboards, not from screenItems as for the HUD.
    bar->AddComponent<engine::Canvas>()->renderMode = engine::CanvasRenderMode::WorldSpace;
    bar->AddComponent<engine::CanvasGroup>();
    // Integer division makes five rows of six: x runs from -3 to 2, and z from -4 to 4 in steps of
    // 2. Bar 7 stands at x = -2, z = -2.
    bar->transform().SetPosition({static_cast<float>(i % 6) - 3.f, 1.2f, static_cast<float>(i / 6) * 2.f - 4.f});
    engine::SceneObject* fill = scene.CreateObject("Fill", bar);
    fill->AddComponent<engine::RectTransform>()->Stretch(0.f);
    auto* image = fill->AddComponent<engine::UiImage>();
    image->type = engine::ImageType::Filled;
    image->SetFillAmount(0.5f);
    engine::SceneObject* label = scene.CreateObject("Amount", bar);
    label->AddComponent<engine::RectTransform>()->Stretch(0.f);
    label->AddComponent<engine::Text>()->SetText("125");
  }
  engine::DrawList list;
  for (auto _ : state) {
    list.Clear();
    engine::UiPainter::Draw(list, &camera);
    benchmark::DoNotOptimize(list.billboards().data());
  }
}

}  // namespace

BENCHMARK(HudLayoutAndDraw)->Name("HUD of 130 elements: layout and draw");
BENCHMARK(PointerMoveWhileDraggingTheTray)->Name("one pointer move while dragging the tray");
BENCHMARK(IsPointerOverInterfaceOnTheHud)->Name("IsPointerOverInterface over the battlefield");
BENCHMARK(ThirtyHealthBars)->Name("30 world-space health bars drawn");

BENCHMARK_MAIN();
