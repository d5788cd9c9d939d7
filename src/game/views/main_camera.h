// Publishes the battlefield camera for the views that face it (health bars, gold numbers) and for the
// tabs that switch it off while a full panel covers the battlefield. The camera follows its object's
// world position and rotation, so a shake of a parent moves the picture.
#pragma once

#include <memory>

#include "engine/render/camera.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_params.h"

namespace bastivor {

class MainCamera : public engine::Behaviour {
 public:
  // Key: verticalFov (degrees) of the object's own camera.
  static std::unique_ptr<MainCamera> FromParams(const engine::BehaviourParams& params);

  // The camera in use; null until one is created, and after it is destroyed.
  static MainCamera* GetMainCamera() { return current_; }

  // A camera set in the scene; when empty, the object's own camera is taken.
  engine::Camera* mainCamera = nullptr;

  engine::Camera& camera() { return mainCamera ? *mainCamera : own_; }
  // Copies the object's world pose into the camera, with the interface screen's size as its viewport,
  // and moves the sound listener with the camera in use: call before drawing, after everything moved.
  void SyncCamera();
  // The battlefield camera's object on or off (the tabs do this); the world is drawn only while on.
  void SetOn(bool on);
  bool IsOn() const;

 protected:
  void Awake() override;
  void Update() override { SyncCamera(); }
  void OnDestroy() override;

 private:
  static void HearFromCamera(const engine::Camera& cam);

  static inline MainCamera* current_ = nullptr;
  engine::Camera own_;
};

}  // namespace bastivor
