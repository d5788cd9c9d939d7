/*
 * Syncs the main camera, sets the clear colour, spaces the labels and then lets the drawables emit
 * themselves. The order matters: the later steps read the synced camera, and labels read the fade
 * that the spacing has just set.
 */
#include "game/views/view_drawer.h"

#include <cstdint>

#include "engine/core/time.h"
#include "engine/render/draw_list.h"
#include "game/views/ground_plane.h"
#include "game/views/label_spacing.h"
#include "game/views/main_camera.h"
#include "game/views/world_drawable.h"

namespace bastivor {

const engine::Camera* ViewDrawer::Draw(engine::DrawList& list) {
  MainCamera* main = MainCamera::GetMainCamera();
  if (!main || !main->IsOn()) return nullptr;
  main->SyncCamera();
  const engine::Camera& camera = main->camera();
  if (const GroundPlane* ground = GroundPlane::Current()) list.SetClearColor(ground->color);
  // Once a frame, however often the frame is drawn.
  static std::int64_t spacedFrame = -1;
  // Arrange takes the frame's delta time, which a second draw of the same frame must not count
  // again.
  if (engine::Time::frameCount() != spacedFrame) {
    spacedFrame = engine::Time::frameCount();
    LabelSpacing::Arrange(camera, engine::Time::unscaledDeltaTime());
  }
  for (const WorldDrawable* drawable : WorldDrawable::All()) drawable->Emit(list, camera);
  return &camera;
}

}  // namespace bastivor
