// A fresh clock, an empty tween manager and a scene for each tween test, and a frame that runs as the
// app runs it: the clock advances, tweens step, the scene finishes its frame.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"

namespace testing_support {

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }

  // 1/64 s adds up exactly in binary, so a second of frames ends a one-second tween on the dot.
  void Frames(int count, double seconds = 1.0 / 64.0) {
    for (int i = 0; i < count; ++i) {
      engine::Time::Advance(seconds);
      engine::Tweens::Update();
      scene.EndFrame();
    }
  }

  engine::Scene scene;

 private:
  static void Reset() {
    engine::Time::Reset();
    engine::Tweens::KillAll();
    engine::Tweens::SetDefaultEase(engine::Ease::OutQuad);
  }
};

}  // namespace testing_support
