// The frame stepper runs a frame's stages in the one order every runner relies on, and leaves out the
// parts a runner does not have: a frame with nothing but the clock still advances it and runs the
// timers and tweens due.
#include "app/session/frame_stepper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/session/interface_host.h"
#include "engine/core/time.h"
#include "engine/core/timers.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"

namespace bastivor::app {
namespace {

class Recorder : public engine::Behaviour {
 public:
  Recorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  void Update() override { log_.push_back(name_ + " update"); }
  void OnDestroy() override { log_.push_back(name_ + " destroyed"); }

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

class FrameStepperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    engine::Timers::CancelAll();
    engine::Tweens::KillAll();
  }
  void TearDown() override {
    engine::Timers::CancelAll();
    engine::Tweens::KillAll();
  }
  std::vector<std::string> log;
};

TEST_F(FrameStepperTest, AFrameRunsItsStagesInTheOrderEveryRunnerShares) {
  engine::Scene views{"Battlefield"};
  InterfaceHost interface;
  engine::SceneObject* field = views.CreateObject("Field");
  field->AddComponent<Recorder>(log, "views");
  engine::SceneObject* panel = interface.scene().CreateObject("Panel");
  panel->AddComponent<Recorder>(log, "interface");
  views.Update();  // both have started before the frame
  interface.Update();
  log.clear();

  engine::Timers::Invoke([this] { log.push_back("timer"); }, 0.01);
  // Destroyed from a tween: after every scene's behaviours, gone at the frame's end.
  engine::Tweens::Delay(0.001f).OnComplete([&] {
    log.push_back("tween");
    views.Destroy(field);
    interface.scene().Destroy(panel);
  });
  FrameStepper::Parts parts;
  parts.pollEvents = [this] { log.push_back("input"); };
  parts.player = [this] {
    EXPECT_GT(engine::Time::time(), 0.f) << "the player sees the frame's time";
    log.push_back("player");
  };
  parts.views = &views;
  parts.interface = &interface;
  FrameStepper(std::move(parts)).Step(1.0 / 60);

  const std::vector<std::string> expected = {
      "input",          "timer", "player", "views update", "interface update", "tween", "interface destroyed",
      "views destroyed"};
  EXPECT_EQ(log, expected);
}

TEST_F(FrameStepperTest, WithNoPartsAFrameStillAdvancesTheClockTimersAndTweens) {
  int timers = 0, tweens = 0;
  engine::Timers::InvokeRepeating([&] { ++timers; }, 0.095, 0.095);  // due at 0.095, 0.19 and 0.285 s
  engine::Tweens::Delay(0.25f).OnComplete([&] { ++tweens; });
  FrameStepper stepper{FrameStepper::Parts{}};
  for (int i = 0; i < 30; ++i) stepper.Step(0.01);
  EXPECT_EQ(engine::Time::frameCount(), 30);
  EXPECT_NEAR(engine::Time::time(), 0.3f, 1e-4f);
  EXPECT_EQ(timers, 3);
  EXPECT_EQ(tweens, 1);
}

}  // namespace
}  // namespace bastivor::app
