// Turns the battlefield's views into one frame of draw data: every drawable that is showing, through
// the main camera. Nothing is drawn while there is no camera or its object is switched off.
#pragma once

namespace engine {
class Camera;
class DrawList;
}  // namespace engine

namespace bastivor {

class ViewDrawer {
 public:
  // Appends the world part to the list and clears it in the ground's colour; returns the camera to
  // draw it with, or null.
  static const engine::Camera* Draw(engine::DrawList& list);
};

}  // namespace bastivor
