// The interface scene over a small headless battle: the game booted in a temporary folder, the HUD
// built beside it in an interface host, frames stepped by the game window's own frame stepper, and
// synthetic presses aimed at widgets found by name.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/session/interface_host.h"
#include "engine/input/input_queue.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_screen.h"
#include "game/battle/battle_fixture.h"
#include "game/progression/upgrade_controller.h"
#include "game/ui/interface_scene.h"
#include "game/ui/widgets/popup_dialog_ui.h"
#include "support/interface_holder.h"

namespace bastivor::testing_hud {

class HudTest : public testing_battle::BattleTest, protected testing_support::InterfaceHolder {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    engine::UiScreen::Reset();
    engine::Tweens::KillAll();
    PopupDialogUI::dialogShown = false;
    UpgradeController::GoldMultiplier = 1;
  }
  void TearDown() override {
    DropInterface();
    engine::Tweens::KillAll();
    engine::UiScreen::Reset();
    PopupDialogUI::dialogShown = false;
    UpgradeController::GoldMultiplier = 1;
    BattleTest::TearDown();
  }

  // Boots the game, builds the HUD and runs its first frame, so every widget has started.
  void BootWithInterface() {
    Boot();
    SkipTutorial();
    NewInterface();
    canvas = InterfaceScene::Build(*ui);
    Step();
  }
  // A fresh profile's first hint is a modal dialog over the whole HUD; these tests play past it.
  void SkipTutorial() { Profile().tutorialSteps = {"DragTower", "DefeatMonsters", "UpgradeTowers", "Rating"}; }
  app::FrameStepper::Parts FrameParts() override {
    app::FrameStepper::Parts parts = BattleTest::FrameParts();
    parts.interface = host.get();
    parts.pointer = &input;
    return parts;
  }
  void Step(double dt = 1.0 / 60) { Frame(dt); }
  void StepFor(double seconds, double dt = 1.0 / 60) {
    const int frames = static_cast<int>(seconds / dt + 0.5);
    for (int i = 0; i < frames; ++i) Step(dt);
  }

  engine::SceneObject* Find(const std::string& name) const {
    if (!canvas) return nullptr;
    return canvas->name() == name ? canvas : canvas->FindDescendant(name);
  }
  template <typename T>
  T* Widget(const std::string& name) const {
    engine::SceneObject* o = Find(name);
    return o ? o->GetComponent<T>() : nullptr;
  }
  engine::ScreenRect RectOf(const std::string& name) const {
    engine::UiLayout::Run();
    engine::SceneObject* o = Find(name);
    EXPECT_NE(o, nullptr) << name;
    const engine::RectTransform* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr;
    return rect ? rect->screenRect() : engine::ScreenRect{};
  }
  glm::vec2 CentreOf(const std::string& name) const {
    const engine::ScreenRect r = RectOf(name);
    return {r.x + r.width / 2.f, r.y + r.height / 2.f};
  }

  // Pointer events routed at once, the way the frame would route them.
  void Send(engine::PointerPhase phase, glm::vec2 at) {
    input.Push({phase, at, engine::PointerSource::Touch, engine::Time::realtimeSinceStartup()});
    events->Process(input);
  }
  void PressOn(const std::string& name) { Send(engine::PointerPhase::Down, CentreOf(name)); }
  void ReleaseOn(const std::string& name) { Send(engine::PointerPhase::Up, CentreOf(name)); }
  void TapOn(const std::string& name) {
    PressOn(name);
    ReleaseOn(name);
  }
  // A tap on the first `child` under the first `parent`: names such as CloseButton recur.
  void TapUnder(const std::string& parent, const std::string& child) {
    engine::SceneObject* p = Find(parent);
    ASSERT_NE(p, nullptr) << parent;
    engine::SceneObject* o = p->FindDescendant(child);
    ASSERT_NE(o, nullptr) << parent << "/" << child;
    ASSERT_TRUE(o->activeInHierarchy()) << parent << "/" << child << " is hidden";
    engine::UiLayout::Run();
    const engine::ScreenRect r = o->GetComponent<engine::RectTransform>()->screenRect();
    const glm::vec2 at{r.x + r.width / 2.f, r.y + r.height / 2.f};
    Send(engine::PointerPhase::Down, at);
    Send(engine::PointerPhase::Up, at);
  }

  engine::InputQueue input;
  engine::SceneObject* canvas = nullptr;
};

}  // namespace bastivor::testing_hud
