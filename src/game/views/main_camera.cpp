#include "game/views/main_camera.h"

#include "engine/scene/scene_object.h"

namespace bastivor {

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
