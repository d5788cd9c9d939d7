// Procedural low-poly meshes for towers, enemies, projectiles and the battlefield. Every mesh is closed
// (except the one-sided ground quad), wound counter-clockwise from outside, with per-face normals.
// Standing shapes (cylinder, cone, extrusion) rise from y = 0 so that a model part sits on its parent.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/render/mesh.h"

namespace engine {

class MeshBuilder {
 public:
  // Centred on the origin; 12 triangles.
  static Mesh Box(glm::vec3 size);
  // From y = 0 to y = height; `segments` sides (at least 3): 4 × segments − 4 triangles.
  static Mesh Cylinder(float radius, float height, int segments);
  // Base at y = 0, apex at y = height: 2 × segments triangles.
  static Mesh Cone(float radius, float height, int segments);
  // Centred on the origin; `rings` bands from pole to pole (at least 2) of `segments` sides:
  // 2 × segments × (rings − 1) triangles.
  static Mesh Sphere(float radius, int segments, int rings);
  // A polygon on the ground plane, given as (x, z) points in either winding, raised from y = 0 to
  // y = height. Concave outlines are fine; self-crossing ones are not. Fewer than 3 points: empty.
  static Mesh Extrude(const std::vector<glm::vec2>& outlineXZ, float height);
  // A one-sided quad on y = 0 facing up, centred on the origin; 2 triangles.
  static Mesh GroundQuad(float width, float depth);

  // Indices of triangles (into the outline, counter-clockwise seen from +y) covering a simple polygon.
  static std::vector<int> TriangulateXZ(const std::vector<glm::vec2>& outlineXZ);
};

}  // namespace engine
