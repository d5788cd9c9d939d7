// The battlefield camera: where it stands, where it looks, and how the world maps onto the portrait
// logical screen (540 × 960, y down). Local +z is its forward axis, as for every scene transform, so a
// camera can copy the rotation of the scene object that carries it.
#pragma once

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/letterbox.h"
#include "engine/render/ray.h"

namespace engine {

class Camera {
 public:
  Camera() { UpdateFocal(); }

  glm::vec3 position() const { return position_; }
  glm::quat rotation() const { return rotation_; }
  void SetPosition(glm::vec3 position) { position_ = position; }
  void SetRotation(glm::quat rotation);
  // Turns the forward axis towards the point; nothing when the point is where the camera stands.
  void LookAt(glm::vec3 target, glm::vec3 up = {0.f, 1.f, 0.f});

  float verticalFov() const { return verticalFovDegrees_; }  // degrees
  void SetVerticalFov(float degrees);
  float nearPlane() const { return near_; }
  float farPlane() const { return far_; }
  void SetClipPlanes(float nearPlane, float farPlane);
  glm::vec2 viewportSize() const { return viewport_; }  // logical pixels
  void SetViewportSize(glm::vec2 size);

  glm::vec3 forward() const { return rotation_ * glm::vec3(0.f, 0.f, 1.f); }
  glm::vec3 up() const { return rotation_ * glm::vec3(0.f, 1.f, 0.f); }
  glm::vec3 right() const { return rotation_ * glm::vec3(1.f, 0.f, 0.f); }

  // Camera space: x right, y up, z the distance in front of the camera.
  glm::vec3 WorldToView(glm::vec3 world) const { return inverseRotation_ * (world - position_); }
  // Logical pixels per world unit at one unit in front of the camera.
  float focalPixels() const { return focal_; }
  // Inline: the geometry pass projects every corner it draws.
  glm::vec2 ViewToScreen(glm::vec3 view) const {
    const float depth = std::abs(view.z) < 1e-6f ? 1e-6f : view.z;
    return {viewport_.x * 0.5f + view.x / depth * focal_, viewport_.y * 0.5f - view.y / depth * focal_};
  }
  // (x, y) in logical pixels, z the depth in front of the camera (negative: behind it).
  glm::vec3 WorldToScreen(glm::vec3 world) const;
  // The ray from the camera through a logical screen point, for world taps.
  Ray ScreenPointToRay(glm::vec2 screenPoint) const;

 private:
  void UpdateFocal();

  glm::vec3 position_{0.f};
  glm::quat rotation_{1.f, 0.f, 0.f, 0.f};
  glm::quat inverseRotation_{1.f, 0.f, 0.f, 0.f};
  float verticalFovDegrees_ = 60.f;
  float near_ = 0.1f;
  float far_ = 200.f;
  glm::vec2 viewport_{Letterbox::kLogicalWidth, Letterbox::kLogicalHeight};
  float focal_ = 0.f;
};

}  // namespace engine
