// What the battle calls out to but does not own: the view factory, the camera shake, the battle's
// sounds and the pointer's ray. Each is absent until its maker installs it (headless runs install
// none), and calls through an absent one are skipped. The four live in this one registry, so a test
// installs and clears them together.
#pragma once

#include "game/battle/battle_audio_hook.h"
#include "game/battle/battle_view_factory.h"
#include "game/battle/camera_shake_hook.h"
#include "game/battle/pointer_ray_hook.h"

namespace bastivor {

struct BattleHooks {
  BattleViewFactory* views = nullptr;
  CameraShakeHook* cameraShake = nullptr;
  BattleAudioHook* audio = nullptr;
  PointerRayHook* pointerRay = nullptr;

  // The hooks the running battle calls.
  static BattleHooks& Installed();
};

}  // namespace bastivor
