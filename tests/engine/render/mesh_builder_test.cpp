/*
 * Checks generated meshes by their geometry instead of by listing vertices. The shape table runs
 * each solid through the same test, which combines triangle count, closure, enclosed volume and
 * normals, because each of these alone would let some broken mesh pass. Separate tests cover flat,
 * degenerate and concave input, where those solid checks do not apply.
 */
#include "engine/render/mesh_builder.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace engine {
namespace {

using Key = std::tuple<float, float, float>;
// Coordinates are compared exactly, so neighbouring triangles must use equal floats for a shared
// corner; a tiny rounding gap counts as a hole.
Key KeyOf(glm::vec3 v) { return {v.x, v.y, v.z}; }

// Closed and consistently wound: every directed edge a→b is matched by exactly one b→a.
bool IsClosed(const Mesh& mesh) {
  std::map<std::pair<Key, Key>, int> edges;
  for (const MeshTriangle& t : mesh.triangles()) {
    const glm::vec3 corners[3] = {t.a, t.b, t.c};
    for (int i = 0; i < 3; ++i) ++edges[{KeyOf(corners[i]), KeyOf(corners[(i + 1) % 3])}];
  }
  for (const auto& [edge, count] : edges) {
    // A directed edge seen twice means that two triangles overlap or that neighbours are wound in
    // opposite senses. An empty mesh has no edges and passes, which is why the triangle count is
    // checked separately.
    if (count != 1) return false;
    const auto back = edges.find({edge.second, edge.first});
    if (back == edges.end() || back->second != 1) return false;
  }
  return true;
}

// Positive exactly when the faces point outwards (divergence theorem).
float SignedVolume(const Mesh& mesh) {
  float volume = 0.f;
  // Each triangle spans a tetrahedron with the origin, with a sign given by its winding. Over a
  // closed mesh the parts outside the solid cancel, so the origin may lie anywhere.
  for (const MeshTriangle& t : mesh.triangles()) volume += glm::dot(t.a, glm::cross(t.b, t.c)) / 6.f;
  return volume;
}

struct ShapeCase {
  std::string name;
  std::function<Mesh()> build;
  std::size_t triangles;
  float volume;  // expected enclosed volume, within 1 %
  bool convex;
};

class MeshBuilderShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshBuilderShapes, CountsClosureVolumeAndOutwardNormals) {
  const ShapeCase& shape = GetParam();
  const Mesh mesh = shape.build();
  EXPECT_EQ(mesh.triangleCount(), shape.triangles);
  EXPECT_TRUE(IsClosed(mesh));
  EXPECT_NEAR(SignedVolume(mesh), shape.volume, shape.volume * 0.01f);
  for (const MeshTriangle& t : mesh.triangles()) {
    EXPECT_NEAR(glm::length(t.normal), 1.f, 1e-4f);
    // The stored normal agrees with the winding.
    EXPECT_GT(glm::dot(t.normal, glm::cross(t.b - t.a, t.c - t.a)), 0.f);
    // In a concave solid an outward face may be turned towards the centre, so this check is
    // limited to convex shapes.
    if (shape.convex) {
      const glm::vec3 centroid = (t.a + t.b + t.c) / 3.f;
      EXPECT_GT(glm::dot(t.normal, centroid - mesh.boundsCentre()), 0.f) << shape.name;
    }
  }
}

// Polygon volumes: a regular n-gon of circumradius r has area n r² sin(2π/n) / 2.
float NGonArea(int n, float r) { return n * r * r * std::sin(2.f * 3.14159265f / n) / 2.f; }

// The counts follow from the construction: the 8-sided cylinder has 16 side triangles and 6 per
// cap, 28 in all. The cone's volume is base area times 3 / 3, so its height drops out.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshBuilderShapes,
    ::testing::Values(ShapeCase{"box",
                                [] {
                                  return MeshBuilder::Box({1.f, 2.f, 3.f});
                                },
                                12, 6.f, true},
                      ShapeCase{"cylinder", [] { return MeshBuilder::Cylinder(0.5f, 2.f, 8); }, 28,
                                NGonArea(8, 0.5f) * 2.f, true},
                      ShapeCase{"cone", [] { return MeshBuilder::Cone(1.f, 3.f, 6); }, 12, NGonArea(6, 1.f), true},
                      ShapeCase{"sphere", [] { return MeshBuilder::Sphere(1.f, 8, 6); }, 80, 3.5186f, true},
                      ShapeCase{"L-shaped extrusion",
                                [] {
                                  return MeshBuilder::Extrude({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 0.5f);
                                },
                                // 4 cap triangles top and bottom, 2 per side.
                                8 + 12, 1.5f, false},
                      ShapeCase{"clockwise square extrusion",
                                [] {
                                  // This outline runs the opposite way round to the L above, yet
                                  // the volume must still come out as +2, so the faces have to
                                  // point outwards for either direction.
                                  return MeshBuilder::Extrude({{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 2.f);
                                },
                                12, 2.f, true}),
    [](const auto& info) {
      // GoogleTest does not accept spaces or hyphens in parameter names, so "L-shaped extrusion"
      // becomes "L_shaped_extrusion".
      std::string name = info.param.name;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST(MeshBuilder, SphereVolumeApproachesTheRealOneWithMoreSegments) {
  const float coarse = SignedVolume(MeshBuilder::Sphere(1.f, 8, 6));
  const float fine = SignedVolume(MeshBuilder::Sphere(1.f, 32, 16));
  // The flat faces cut inside the sphere, so the volume grows towards 4π/3 = 4.18879 as segments
  // are added.
  EXPECT_LT(coarse, fine);
  EXPECT_NEAR(fine, 4.18879f, 0.1f);
}

TEST(MeshBuilder, GroundQuadFacesUpAndSpansItsSize) {
  const Mesh ground = MeshBuilder::GroundQuad(9.f, 16.f);
  ASSERT_EQ(ground.triangleCount(), 2u);
  for (const MeshTriangle& t : ground.triangles()) EXPECT_NEAR(t.normal.y, 1.f, 1e-6f);
  EXPECT_NEAR(ground.boundsRadius(), glm::length(glm::vec2(4.5f, 8.f)), 1e-4f);
}

TEST(MeshBuilder, DegenerateInputGivesEmptyOrClampedMeshes) {
  EXPECT_EQ(MeshBuilder::Extrude({{0, 0}, {1, 0}}, 1.f).triangleCount(), 0u);
  // Collinear outline: nothing has an area, so nothing is kept.
  EXPECT_EQ(MeshBuilder::Extrude({{0, 0}, {1, 0}, {2, 0}}, 0.f).triangleCount(), 0u);
  // Three sides give 6 side triangles and 1 per cap, 8 in all.
  EXPECT_EQ(MeshBuilder::Cylinder(1.f, 1.f, 1).triangleCount(), 8u);  // clamped to 3 sides
}

TEST(MeshBuilder, TriangulationCoversAConcaveOutline) {
  const std::vector<glm::vec2> outline{{0, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}};
  const std::vector<int> indices = MeshBuilder::TriangulateXZ(outline);
  // Five corners give 5 - 2 = 3 triangles.
  ASSERT_EQ(indices.size(), 9u);
  float area = 0.f;
  for (std::size_t i = 0; i < indices.size(); i += 3) {
    const glm::vec2 a = outline[indices[i]], b = outline[indices[i + 1]], c = outline[indices[i + 2]];
    // Absolute areas make overlaps add up instead of cancelling: a plain fan from the first corner
    // would give 8 + 2 + 4 = 14, not 10.
    area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2.f;
  }
  EXPECT_NEAR(area, 16.f - 6.f, 1e-4f);  // the notch (a triangle of base 4, height 3) is left out
}

}  // namespace
}  // namespace engine
