#include "app/session/frame_stepper.h"

#include "app/session/interface_host.h"
#include "engine/core/time.h"
#include "engine/core/timers.h"
#include "engine/scene/scene.h"
#include "engine/services/ad_service.h"
#include "engine/services/notification_service.h"
#include "engine/tween/tweens.h"
#include "game/core/game_main.h"
#include "game/services/audio_setup.h"
#include "game/views/main_camera.h"

namespace bastivor::app {

FrameStepper::FrameStepper(Parts parts)
    : parts_(std::move(parts)), headless_(!parts_.audio && !parts_.views && !parts_.interface) {}

FrameStepper::FrameStepper(GameMain& game, std::function<void()> player) : headless_(true) {
  parts_.game = &game;
  parts_.player = std::move(player);
}

void FrameStepper::Step(double realSeconds) {
  if (parts_.pollEvents) parts_.pollEvents();
  engine::Time::Advance(realSeconds);
  if (parts_.game) parts_.game->Update();
  engine::Timers::Update();
  // The platform services speak between frames, on this thread: ad results, notifications falling due.
  if (const auto& ads = engine::Ads::Service()) ads->Update();
  if (engine::NotificationService* notifications = engine::Notifications::Service()) notifications->Update();
  if (parts_.player) parts_.player();
  // Without sound, views or interface only the tweens are left (the simulator's every frame).
  if (headless_) {
    engine::Tweens::Update();
    return;
  }
  if (parts_.audio) parts_.audio->Update();
  if (parts_.views) parts_.views->Update();
  if (parts_.interface) {
    parts_.interface->HandleInput(parts_.pointer ? *parts_.pointer : noPointer_, WorldCamera());
    parts_.interface->Update();
  }
  // Tweens are one process-wide set: stepped once, after every scene's behaviours, before any scene
  // lets go of what was destroyed during the frame.
  engine::Tweens::Update();
  if (parts_.interface) parts_.interface->EndFrame();
  if (parts_.views) parts_.views->EndFrame();
}

const engine::Camera* FrameStepper::WorldCamera() const {
  if (parts_.views) {
    if (MainCamera* camera = MainCamera::GetMainCamera()) return &camera->camera();
  }
  return parts_.worldCamera;
}

}  // namespace bastivor::app
