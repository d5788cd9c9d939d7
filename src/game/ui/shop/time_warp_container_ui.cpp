/*
 * Shows either the time warp rows or the notice, depending on the best rate, and resizes the block
 * to match.
 */
#include "game/ui/shop/time_warp_container_ui.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "game/battle/spawn_manager.h"
#include "game/core/game_main.h"

namespace bastivor {

bool TimeWarpContainerUI::Offered() {
  // The comparison is strict: a record of exactly 100 still withholds the warps, as does a missing
  // spawn manager.
  return GameMain::SpawnManager && GameMain::SpawnManager->bestGPS > kMinimumBestRate;
}

void TimeWarpContainerUI::Update() {
  const bool offered = Offered();
  if (engine::SceneObject* o = activeGO.Get()) o->SetActive(offered);
  if (engine::SceneObject* o = inactiveGO.Get()) o->SetActive(!offered);
  const float height = offered ? offeredHeight : withheldHeight;
  auto* rect = sceneObject().GetComponent<engine::RectTransform>();
  if (height > 0.f && rect && rect->sizeDelta.y != height) rect->SetSizeWithCurrentAnchors(1, height);
}

}  // namespace bastivor
