#include "game/views/main_camera.h"

#include "engine/scene/scene_object.h"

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
}

void MainCamera::SetOn(bool on) { sceneObject().SetActive(on); }

bool MainCamera::IsOn() const { return sceneObject().activeInHierarchy(); }

}  // namespace bastivor
