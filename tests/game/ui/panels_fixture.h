// The research, prestige and boost panels built on a small interface of their own over a headless game:
// a canvas with a dialog layer, panels and tabs named as in the real interface scene, in an interface
// host, frames stepped by the game window's own frame stepper, and synthetic taps aimed at widgets
// found by name.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/session/interface_host.h"
#include "engine/input/input_queue.h"
#include "engine/scene/scene.h"
#include "engine/services/ad_service.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_screen.h"
#include "game/progression/progression_fixture.h"
#include "game/ui/prestige/prestige_panel_ui.h"
#include "game/ui/widgets/popup_dialog_ui.h"
#include "support/interface_holder.h"

namespace bastivor::testing_panels {

class PanelsTest : public testing_progression::ProgressionTest, protected testing_support::InterfaceHolder {
 protected:
  void SetUp() override {
    ProgressionTest::SetUp();
    engine::UiScreen::Reset();
    engine::Tweens::KillAll();
    PopupDialogUI::dialogShown = false;
    PrestigePanelUI::dismissedRooster = false;
  }
  void TearDown() override {
    DropInterface();
    engine::Tweens::KillAll();
    engine::Ads::SetService(nullptr);
    PopupDialogUI::dialogShown = false;
    PrestigePanelUI::dismissedRooster = false;
    ProgressionTest::TearDown();
  }

  // Boots the game and makes the bare interface the builders fill.
  void BootInterface() {
    DropInterface();
    engine::Tweens::KillAll();
    Boot();
    NewInterface();
    canvas = ui->CreateObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    content = Node(*canvas, "Content");
    tabs = Node(*canvas, "Tabs");
    dialogLayer = Node(*canvas, "DialogLayer");
  }
  engine::SceneObject* Node(engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject* o = ui->CreateObject(name, &parent);
    o->AddComponent<engine::RectTransform>()->Stretch();
    return o;
  }
  // A tab button's stand-in: a box along the bottom edge.
  engine::SceneObject* Tab(const std::string& name, float x) {
    engine::SceneObject* o = ui->CreateObject(name, tabs);
    o->AddComponent<engine::RectTransform>()->Place({0.f, 1.f}, {x, 0.f}, {100.f, 60.f});
    return o;
  }

  app::FrameStepper::Parts FrameParts() override {
    app::FrameStepper::Parts parts = ProgressionTest::FrameParts();
    parts.interface = host.get();
    parts.pointer = &input;
    return parts;
  }
  void Step(double dt = 1.0 / 60) { Frame(dt); }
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
  void TapAt(glm::vec2 at) {
    input.Push({engine::PointerPhase::Down, at, engine::PointerSource::Touch, engine::Time::realtimeSinceStartup()});
    input.Push({engine::PointerPhase::Up, at, engine::PointerSource::Touch, engine::Time::realtimeSinceStartup()});
    events->Process(input);
  }
  void Tap(const engine::SceneObject& o) { TapAt(CentreOf(o)); }
  void TapOn(const std::string& name) {
    engine::SceneObject* o = Find(name);
    ASSERT_NE(o, nullptr) << name;
    ASSERT_TRUE(o->activeInHierarchy()) << name << " is hidden";
    Tap(*o);
  }

  engine::InputQueue input;
  engine::SceneObject* canvas = nullptr;
  engine::SceneObject* content = nullptr;
  engine::SceneObject* tabs = nullptr;
  engine::SceneObject* dialogLayer = nullptr;
};

}  // namespace bastivor::testing_panels
