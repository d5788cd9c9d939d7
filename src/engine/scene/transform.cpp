/*
 * Stores local values and composes world values from them on demand. Local setters mark the
 * subtree dirty; world readers go through UpdateWorld, which brings the parent up to date first
 * and caches the result. World setters convert into the parent's space and then call the local
 * setters, so they dirty the subtree the same way. SetParent passes through the owner to the
 * scene, while Link and Unlink edit the pointers themselves. Const readers write the cache, so
 * they must not overlap across threads.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace engine {

void Transform::SetLocalPosition(glm::vec3 p) {
  localPosition_ = p;
  MarkWorldDirty();
}

void Transform::SetLocalRotation(glm::quat r) {
  localRotation_ = r;
  MarkWorldDirty();
}

void Transform::SetLocalScale(glm::vec3 s) {
  localScale_ = s;
  MarkWorldDirty();
}

void Transform::MarkWorldDirty() {
  // A dirty transform's subtree is dirty already: a world value is only ever cleaned after its
  // parent's, so the walk stops at the first dirty node.
  if (worldDirty_) return;
  worldDirty_ = true;
  for (Transform* child : children_) child->MarkWorldDirty();
}

void Transform::UpdateWorld() const {
  if (!worldDirty_) return;
  // Scale applies to a point first, then rotation, then translation: with position (5, 0, 0), no
  // rotation and scale 2, local (1, 0, 0) lands at (7, 0, 0).
  glm::mat4 local = glm::translate(glm::mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_);
  local = glm::scale(local, localScale_);
  if (parent_) {
    parent_->UpdateWorld();
    world_ = parent_->world_ * local;
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    worldScale_ = parent_->worldScale_ * localScale_;
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  worldDirty_ = false;
}

glm::vec3 Transform::position() const {
  UpdateWorld();
  return glm::vec3(world_[3]);
}

glm::quat Transform::rotation() const {
  UpdateWorld();
  return worldRotation_;
}

glm::vec3 Transform::lossyScale() const {
  UpdateWorld();
  return worldScale_;
}

const glm::mat4& Transform::localToWorldMatrix() const {
  UpdateWorld();
  return world_;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

void Transform::SetPosition(glm::vec3 worldPosition) {
  if (!parent_) {
    SetLocalPosition(worldPosition);
    return;
  }
  // The w of 1 makes the parent's translation count: under an unturned, unscaled parent at (10, 0,
  // 0), world (12, 0, 0) becomes local (2, 0, 0).
  SetLocalPosition(glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(worldPosition, 1.f)));
}

void Transform::SetRotation(glm::quat worldRotation) {
  // World is parent times local, so the parent's turn is undone on the left: a parent at 30
  // degrees about y and a wanted 90 give a local 60.
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * worldRotation : worldRotation);
}

glm::vec3 Transform::TransformPoint(glm::vec3 localPoint) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(localPoint, 1.f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 worldPoint) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(worldPoint, 1.f));
}

glm::vec3 Transform::TransformDirection(glm::vec3 localDirection) const { return rotation() * localDirection; }

void Transform::LookAt(glm::vec3 worldTarget, glm::vec3 worldUp) {
  const glm::vec3 direction = worldTarget - position();
  const float length = glm::length(direction);
  // The negated test also turns away a NaN length, which a plain "less than" would let through.
  if (!(length > 1e-6f)) return;
  const glm::vec3 forward = direction / length;
  // Looking straight along the up axis leaves the roll undefined; any other up will do.
  glm::vec3 up = worldUp;
  // Parallel vectors have a zero cross product. With up and forward both (0, 1, 0) the new up is
  // +z; with both (0, 0, 1) it is +x, since +z would be parallel again.
  if (glm::length(glm::cross(up, forward)) < 1e-4f)
    up = std::abs(forward.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
  SetRotation(glm::quatLookAtLH(forward, up));
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (current) {
    const std::size_t slash = path.find('/');
    // With no slash left, this takes the whole rest. The first child that matches is followed
    // without going back, so a later sibling of the same name is not tried even if it holds the
    // remaining path.
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const Transform* child : current->children_) {
      if (child->owner_->name() == name) {
        next = child;
        break;
      }
    }
    if (!next || slash == std::string_view::npos) return const_cast<Transform*>(next);
    current = next;
    path.remove_prefix(slash + 1);
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

std::size_t Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
  if (!parent_) return;
  owner_->scene().NoteChange();
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  // The index counts places after this one was taken out: for A, B, C, moving A to 2 gives B, C,
  // A. A larger index means the end.
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), this);
}

bool Transform::SetParent(Transform* parent, bool keepWorld) {
  return owner_->SetParent(parent ? &parent->sceneObject() : nullptr, keepWorld);
}

// Adds to the end of the new parent's children but leaves an old parent's list alone, so Unlink
// has to come first.
void Transform::Link(Transform* parent) {
  owner_->scene().NoteChange();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  MarkWorldDirty();
}

// Does not mark the world values dirty; Link does, even for a null parent.
void Transform::Unlink() {
  if (!parent_) return;
  owner_->scene().NoteChange();
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  parent_ = nullptr;
}

}  // namespace engine
