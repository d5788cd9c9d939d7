#include "game/views/main_camera.h"

#include "engine/audio/audio.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_screen.h"

namespace bastivor {

std::unique_ptr<MainCamera> MainCamera::FromParams(const engine::BehaviourParams& params) {
  auto camera = std::make_unique<MainCamera>();
  camera->own_.SetVerticalFov(params.GetFloat("verticalFov", camera->own_.verticalFov()));
  return camera;
}

void MainCamera::Awake() {
  current_ = this;
  SyncCamera();
}

void MainCamera::OnDestroy() {
  if (current_ == this) current_ = nullptr;
}

void MainCamera::SyncCamera() {
  engine::Camera& cam = camera();
  cam.SetPosition(transform().position());
  cam.SetRotation(transform().rotation());
  cam.SetViewportSize(engine::UiScreen::size());
  if (current_ == this) HearFromCamera(cam);
}

void MainCamera::HearFromCamera(const engine::Camera& cam) {
  // The listener stands where the view's centre meets the ground, facing the way the camera looks:
  // the battlefield is then heard left and right as it is seen, and at full loudness near the middle.
  glm::vec3 heard = cam.position();
  const glm::vec3 forward = cam.forward();
  if (forward.y < -1e-3f) heard += forward * (-heard.y / forward.y);
  engine::Audio::Backend().SetListener(heard, forward);
}

void MainCamera::SetOn(bool on) { sceneObject().SetActive(on); }

bool MainCamera::IsOn() const { return sceneObject().activeInHierarchy(); }

}  // namespace bastivor
