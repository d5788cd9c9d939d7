// Draws the frame the stepper has just advanced and shows it on the display: the battlefield's views,
// or a sketch of the current map while there are none, under the interface, or a status strip with
// the stage and the gold until the interface is built.
#pragma once

#include <cstdint>
#include <memory>

#include "app/window/battlefield_sketch.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"

namespace bastivor {
class BattleScene;
}

namespace bastivor::app {

class GameDisplay;
class InterfaceHost;

class FramePresenter {
 public:
  // `battle` may be null; `standardCamera` serves while the views have no camera.
  FramePresenter(GameDisplay& display, BattleScene* battle, const InterfaceHost& interface,
                 const engine::Camera& standardCamera);

  // The real seconds since the previous frame, after pacing. `keepForScreenshot` on the last frame.
  double Present(bool keepForScreenshot);

 private:
  GameDisplay& display_;
  BattleScene* battle_;
  const InterfaceHost& interface_;
  const engine::Camera& standardCamera_;
  std::unique_ptr<BattlefieldSketch> sketch_;
  std::int32_t sketchedMap_ = -1;
  engine::DrawList drawList_;
};

}  // namespace bastivor::app
