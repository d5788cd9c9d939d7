// Keeps the health labels of enemies walking close together readable: once a frame, each label that
// gives way is boxed on the screen, and a label covered by one nearer the camera fades out until it is
// clear again. Cheap enough for every frame: a projection per label and a pass over the shown ones.
#pragma once

namespace engine {
class Camera;
}  // namespace engine

namespace bastivor {

class LabelSpacing {
 public:
  static constexpr float kFadeSeconds = 0.15f;

  // Sets every giving-way label's spacingAlpha a step towards shown or hidden; `seconds` since the
  // last call.
  static void Arrange(const engine::Camera& camera, float seconds);
};

}  // namespace bastivor
