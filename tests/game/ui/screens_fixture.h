// The shop, options, tutorial and stage reward built on a small interface of their own over a headless
// game: a 540 x 960 canvas with a content area and a dialog layer, frames stepped the way the game
// window steps them (game, timers, pointer, interface, tweens, end of frame), and synthetic taps aimed
// at widgets found by name.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/timers.h"
#include "engine/input/input_queue.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_screen.h"
#include "game/persistence/device_settings.h"
#include "game/progression/progression_fixture.h"
#include "game/ui/popup_dialog_ui.h"
#include "game/ui/shop_ui.h"

namespace bastivor::testing_screens {

class ScreensTest : public testing_progression::ProgressionTest {
 protected:
  ScreensTest() {
    config->timeWarps = {{"1 hour", 3600, 20}, {"8 hours", 28800, 120}, {"24 hours", 86400, 300}};
    config->startingPremium = 500;
  }
  void SetUp() override {
    ProgressionTest::SetUp();
    engine::UiScreen::Reset();
    engine::Tweens::KillAll();
    PopupDialogUI::dialogShown = false;
    DeviceSettings::Forget();
  }
  void TearDown() override {
    ui.reset();
    events.reset();
    engine::Tweens::KillAll();
    PopupDialogUI::dialogShown = false;
    DeviceSettings::Forget();
    UpgradeController::GoldMultiplier = 1;
    ProgressionTest::TearDown();
  }

  // Boots the game and makes the bare interface the builders fill.
  void BootInterface() {
    Boot();
    ui = std::make_unique<engine::Scene>("UI");
    events = std::make_unique<engine::EventSystem>();
    canvas = ui->CreateObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    content = Node(*canvas, "Content");
    dialogLayer = Node(*canvas, "DialogLayer");
  }
  engine::SceneObject* Node(engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject* o = ui->CreateObject(name, &parent);
    o->AddComponent<engine::RectTransform>()->Stretch();
    return o;
  }

  void Step(double dt = 1.0 / 60) {
    engine::Time::Advance(dt);
    game->Update();
    engine::Timers::Update();
    events->Process(input);
    ui->Update();
    engine::Tweens::Update();
    ui->EndFrame();
  }
  void StepFor(double seconds, double dt = 1.0 / 60) {
    const int frames = static_cast<int>(seconds / dt + 0.5);
    for (int i = 0; i < frames; ++i) Step(dt);
  }

  // By name anywhere under the canvas; "Row/Button" is a child path below the first object named Row.
  engine::SceneObject* Find(const std::string& name) const {
    if (canvas->name() == name) return canvas;
    const std::size_t slash = name.find('/');
    if (slash == std::string::npos) return canvas->FindDescendant(name);
    engine::SceneObject* first = canvas->FindDescendant(name.substr(0, slash));
    return first ? first->FindChild(name.substr(slash + 1)) : nullptr;
  }
  template <typename T>
  T* Widget(const std::string& name) const {
    engine::SceneObject* o = Find(name);
    return o ? o->GetComponent<T>() : nullptr;
  }
  bool Shown(const std::string& name) const {
    engine::SceneObject* o = Find(name);
    return o && o->activeInHierarchy();
  }
  engine::ScreenRect RectOf(const engine::SceneObject& o) const {
    engine::UiLayout::Run();
    return o.GetComponent<engine::RectTransform>()->screenRect();
  }
  glm::vec2 CentreOf(const engine::SceneObject& o) const {
    const engine::ScreenRect r = RectOf(o);
    return {r.x + r.width / 2.f, r.y + r.height / 2.f};
  }
  // A press and release routed at once, as within one frame.
  void TapAt(glm::vec2 at) {
    input.Push({engine::PointerPhase::Down, at, engine::PointerSource::Touch, engine::Time::realtimeSinceStartup()});
    input.Push({engine::PointerPhase::Up, at, engine::PointerSource::Touch, engine::Time::realtimeSinceStartup()});
    events->Process(input);
  }
  void TapOn(const std::string& name) {
    engine::SceneObject* o = Find(name);
    ASSERT_NE(o, nullptr) << name;
    ASSERT_TRUE(o->activeInHierarchy()) << name << " is hidden";
    TapAt(CentreOf(*o));
  }

  std::unique_ptr<engine::Scene> ui;
  std::unique_ptr<engine::EventSystem> events;
  engine::InputQueue input;
  engine::SceneObject* canvas = nullptr;
  engine::SceneObject* content = nullptr;
  engine::SceneObject* dialogLayer = nullptr;
};

}  // namespace bastivor::testing_screens
