/*
 * Every triangle enters through AddTriangle, quads and appended meshes included, so normal, bounds
 * and serial are kept up in one place.
 */
#include "engine/render/mesh.h"

#include <atomic>
#include <glm/geometric.hpp>

namespace engine {

void Mesh::AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
  const glm::vec3 cross = glm::cross(b - a, c - a);
  const float length = glm::length(cross);
  // Written as a negation so that a NaN length is dropped too.
  if (!(length > 1e-12f)) return;
  // Without this the box would always contain the origin it starts from.
  if (triangles_.empty()) min_ = max_ = a;
  triangles_.push_back({a, b, c, cross / length});
  serial_ = NextSerial();
  Grow(a);
  Grow(b);
  Grow(c);
}

void Mesh::AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
  AddTriangle(a, b, c);
  AddTriangle(a, c, d);
}

void Mesh::Append(const Mesh& other) {
  for (const MeshTriangle& t : other.triangles_) AddTriangle(t.a, t.b, t.c);
}

std::uint64_t Mesh::NextSerial() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

void Mesh::Grow(glm::vec3 p) {
  min_ = glm::min(min_, p);
  max_ = glm::max(max_, p);
  centre_ = (min_ + max_) * 0.5f;
  radius_ = glm::length(max_ - centre_);
}

}  // namespace engine
