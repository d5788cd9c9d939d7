/*
 * Keeps a camera's pose and lens and converts between world points and logical screen pixels.
 * Setters given unusable values leave the camera as it was. A new field of view or viewport
 * refreshes the focal length, which both the projection and its inverse, ScreenPointToRay, read.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine {

void Camera::SetRotation(glm::quat rotation) {
  const float length = glm::length(rotation);
  // Phrased as a negation so that a NaN length is refused too.
  if (!(length > 1e-6f)) return;
  rotation_ = rotation / length;
  // The conjugate equals the inverse only for a unit quaternion, hence the division first.
  inverseRotation_ = glm::conjugate(rotation_);
}

void Camera::LookAt(glm::vec3 target, glm::vec3 up) {
  const glm::vec3 direction = target - position_;
  const float length = glm::length(direction);
  if (!(length > 1e-6f)) return;
  const glm::vec3 forward = direction / length;
  // Straight up or down leaves the roll free; any other up axis does then.
  if (glm::length(glm::cross(up, forward)) < 1e-4f)
    up = std::abs(forward.z) < 0.9f ? glm::vec3(0.f, 0.f, 1.f) : glm::vec3(1.f, 0.f, 0.f);
  SetRotation(glm::quatLookAtLH(forward, up));
}

void Camera::SetVerticalFov(float degrees) {
  if (!(degrees > 1.f && degrees < 179.f)) return;
  verticalFovDegrees_ = degrees;
  UpdateFocal();
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
  if (!(nearPlane > 0.f && farPlane > nearPlane)) return;
  near_ = nearPlane;
  far_ = farPlane;
}

void Camera::SetViewportSize(glm::vec2 size) {
  if (!(size.x >= 1.f && size.y >= 1.f)) return;
  viewport_ = size;
  UpdateFocal();
}

void Camera::UpdateFocal() {
  const float halfFov = glm::radians(verticalFovDegrees_) * 0.5f;
  // Half the height over the half-angle's tangent: 960 pixels at 60 degrees give 480 / 0.577,
  // about 831.
  focal_ = viewport_.y * 0.5f / std::tan(halfFov);
}

glm::vec3 Camera::WorldToScreen(glm::vec3 world) const {
  const glm::vec3 view = WorldToView(world);
  const glm::vec2 screen = ViewToScreen(view);
  return {screen.x, screen.y, view.z};
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPoint) const {
  // Undoes ViewToScreen at depth 1; y is negated because screen y runs down.
  const glm::vec3 view{(screenPoint.x - viewport_.x * 0.5f) / focal_, -(screenPoint.y - viewport_.y * 0.5f) / focal_,
                       1.f};
  return {position_, glm::normalize(rotation_ * view)};
}

}  // namespace engine
