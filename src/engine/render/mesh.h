// A low-poly triangle mesh in its own model space, with one normal per face so that flat shading
// needs nothing more. Triangles wind counter-clockwise seen from outside; the renderer culls the rest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

struct MeshTriangle {
  glm::vec3 a{0.f};
  glm::vec3 b{0.f};
  glm::vec3 c{0.f};
  glm::vec3 normal{0.f, 1.f, 0.f};
};

class Mesh {
 public:
  // The normal is computed from the winding; degenerate triangles are dropped.
  void AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c);
  // A planar convex quad a-b-c-d, counter-clockwise from outside, as two triangles.
  void AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d);
  void Append(const Mesh& other);

  const std::vector<MeshTriangle>& triangles() const { return triangles_; }
  std::size_t triangleCount() const { return triangles_.size(); }
  // Centre and radius of a sphere holding every vertex, for sorting and quick rejection.
  glm::vec3 boundsCentre() const { return centre_; }
  float boundsRadius() const { return radius_; }
  // Names these triangles: a new number whenever they change, never one another mesh had, so that a
  // frame can tell whether what it draws is what an earlier frame drew (a copy keeps it: same triangles).
  std::uint64_t serial() const { return serial_; }

 private:
  void Grow(glm::vec3 p);
  static std::uint64_t NextSerial();

  std::vector<MeshTriangle> triangles_;
  glm::vec3 min_{0.f};
  glm::vec3 max_{0.f};
  glm::vec3 centre_{0.f};
  float radius_ = 0.f;
  std::uint64_t serial_ = NextSerial();
};

}  // namespace engine
