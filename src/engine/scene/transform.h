// Where a scene object is: local position, rotation and scale relative to its parent, the ordered
// children, and the world values composed from the hierarchy. World values are cached behind a dirty
// flag that a local change pushes down the subtree, so reading them every frame costs nothing extra.
#pragma once

#include <cstddef>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& sceneObject() const { return *owner_; }

  glm::vec3 localPosition() const { return localPosition_; }
  glm::quat localRotation() const { return localRotation_; }
  glm::vec3 localScale() const { return localScale_; }
  void SetLocalPosition(glm::vec3 p);
  void SetLocalRotation(glm::quat r);
  void SetLocalScale(glm::vec3 s);
  void SetLocalScale(float uniform) { SetLocalScale(glm::vec3(uniform)); }

  // World space.
  glm::vec3 position() const;
  glm::quat rotation() const;
  // The world scale along the local axes; exact unless a parent is both rotated and scaled unevenly.
  glm::vec3 lossyScale() const;
  void SetPosition(glm::vec3 worldPosition);
  void SetRotation(glm::quat worldRotation);
  const glm::mat4& localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;

  glm::vec3 TransformPoint(glm::vec3 localPoint) const;
  glm::vec3 InverseTransformPoint(glm::vec3 worldPoint) const;
  glm::vec3 TransformDirection(glm::vec3 localDirection) const;  // rotation only
  // World axes of this transform: forward is local +z, up +y, right +x.
  glm::vec3 forward() const { return TransformDirection({0.f, 0.f, 1.f}); }
  glm::vec3 up() const { return TransformDirection({0.f, 1.f, 0.f}); }
  glm::vec3 right() const { return TransformDirection({1.f, 0.f, 0.f}); }
  // Turns local +z towards the point; does nothing when the point is where this transform stands.
  void LookAt(glm::vec3 worldTarget, glm::vec3 worldUp = {0.f, 1.f, 0.f});

  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  std::size_t childCount() const { return children_.size(); }
  Transform* GetChild(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  // A direct child by name, or a path of names separated by '/' ("Holder/Muzzle").
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;  // true for ancestor == this as well
  std::size_t GetSiblingIndex() const;
  void SetSiblingIndex(std::size_t index);

  // Reparents within the same scene (nullptr: becomes a root). With keepWorld the object stays where it
  // is in the world; otherwise its local values are kept. Refused, with a warning, for a parent in
  // another scene or inside this transform's own subtree.
  bool SetParent(Transform* parent, bool keepWorld = true);

 private:
  friend class SceneObject;
  friend class Scene;

  void MarkWorldDirty();
  void UpdateWorld() const;
  // Hierarchy links only; the scene keeps its root list and the active state in step.
  void Link(Transform* parent);
  void Unlink();

  SceneObject* owner_;
  glm::vec3 localPosition_{0.f};
  glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
  glm::vec3 localScale_{1.f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;

  mutable bool worldDirty_ = true;
  mutable glm::mat4 world_{1.f};
  mutable glm::quat worldRotation_{1.f, 0.f, 0.f, 0.f};
  mutable glm::vec3 worldScale_{1.f};
};

}  // namespace engine
