/*
 * Builds each shape as triangles whose corner order decides which way their faces look. Cylinder
 * only makes a ring outline and hands it to Extrude, which fixes the winding, takes its caps from
 * TriangulateXZ and adds one wall quad per edge. The other shapes spell out their corner orders
 * themselves. Nothing is kept between calls.
 */
#include "engine/render/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

// Seen from +y with x to the right, z runs down the page, so a polygon counter-clockwise from above has
// a negative area in the usual (x, z) formula.
float SignedAreaFromAbove(const std::vector<glm::vec2>& p) {
  float area = 0.f;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const glm::vec2 a = p[i];
    const glm::vec2 b = p[(i + 1) % p.size()];
    area += a.x * b.y - b.x * a.y;
  }
  // The sign is flipped so that counter-clockwise comes out positive: (0,0), (0,1), (1,1), (1,0)
  // sums to -2 and returns 1.
  return -0.5f * area;
}

// Positive when a, b, c turn counter-clockwise seen from above, zero when they lie on one line.
float CrossFromAbove(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  return -((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

// Expects a, b, c counter-clockwise from above. Points on an edge count as inside.
bool InsideTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  return CrossFromAbove(a, b, p) >= 0.f && CrossFromAbove(b, c, p) >= 0.f && CrossFromAbove(c, a, p) >= 0.f;
}

glm::vec2 Ring(int i, int segments, float radius) {
  // The modulo makes point `segments` exactly point 0, so a ring closes without a rounding gap.
  // Growing angles go from +x towards +z, which is clockwise seen from above.
  const float angle = glm::two_pi<float>() * static_cast<float>(i % segments) / static_cast<float>(segments);
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace

Mesh MeshBuilder::Box(glm::vec3 size) {
  const glm::vec3 h = size * 0.5f;
  const glm::vec3 v[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                          {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
  Mesh mesh;
  mesh.AddQuad(v[0], v[3], v[2], v[1]);  // -z
  mesh.AddQuad(v[4], v[5], v[6], v[7]);  // +z
  mesh.AddQuad(v[0], v[4], v[7], v[3]);  // -x
  mesh.AddQuad(v[1], v[2], v[6], v[5]);  // +x
  mesh.AddQuad(v[3], v[7], v[6], v[2]);  // +y
  mesh.AddQuad(v[0], v[1], v[5], v[4]);  // -y
  return mesh;
}

Mesh MeshBuilder::Cylinder(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  std::vector<glm::vec2> outline;
  for (int i = 0; i < segments; ++i) outline.push_back(Ring(i, segments, radius));
  return Extrude(outline, height);
}

Mesh MeshBuilder::Cone(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  Mesh mesh;
  const glm::vec3 apex{0.f, height, 0.f};
  const glm::vec3 base{0.f};
  for (int i = 0; i < segments; ++i) {
    const glm::vec2 p = Ring(i, segments, radius);
    const glm::vec2 q = Ring(i + 1, segments, radius);
    const glm::vec3 a{p.x, 0.f, p.y};
    const glm::vec3 b{q.x, 0.f, q.y};
    // The ring runs clockwise from above, so the apex comes before b to turn the side outwards,
    // while a, b, base faces down.
    mesh.AddTriangle(a, apex, b);
    mesh.AddTriangle(a, b, base);
  }
  return mesh;
}

Mesh MeshBuilder::Sphere(float radius, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  // One grid of points, so that neighbouring triangles share exactly the same corners.
  std::vector<std::vector<glm::vec3>> grid(rings + 1);
  for (int r = 0; r <= rings; ++r) {
    const float polar = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
    // The poles are set outright, because a rounded sine of pi need not be zero and the pole's
    // points would then not coincide.
    const float y = r == 0 ? radius : r == rings ? -radius : radius * std::cos(polar);
    const float ringRadius = (r == 0 || r == rings) ? 0.f : radius * std::sin(polar);
    for (int s = 0; s < segments; ++s) {
      const glm::vec2 p = Ring(s, segments, ringRadius);
      grid[r].push_back({p.x, y, p.y});
    }
  }
  Mesh mesh;
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      const int t = (s + 1) % segments;
      const glm::vec3 a = grid[r][s], b = grid[r][t], c = grid[r + 1][t], d = grid[r + 1][s];
      // At a pole one edge of the quad shrinks to a point, so one triangle is enough. With 8
      // segments and 4 rings that makes 8 + 2 × 16 + 8 = 48.
      if (r == 0) {
        mesh.AddTriangle(grid[0][0], c, d);
      } else if (r == rings - 1) {
        mesh.AddTriangle(a, b, grid[rings][0]);
      } else {
        mesh.AddQuad(a, b, c, d);
      }
    }
  }
  return mesh;
}

Mesh MeshBuilder::Extrude(const std::vector<glm::vec2>& outlineXZ, float height) {
  Mesh mesh;
  if (outlineXZ.size() < 3) return mesh;
  std::vector<glm::vec2> outline = outlineXZ;
  // The wall quads below face outwards only for a counter-clockwise outline. Reversing before
  // triangulating also keeps the cap indices matched to this copy.
  if (SignedAreaFromAbove(outline) < 0.f) std::reverse(outline.begin(), outline.end());
  const std::vector<int> cap = TriangulateXZ(outline);
  auto low = [&](int i) { return glm::vec3(outline[i].x, 0.f, outline[i].y); };
  auto high = [&](int i) { return glm::vec3(outline[i].x, height, outline[i].y); };
  for (std::size_t i = 0; i + 2 < cap.size(); i += 3) {
    mesh.AddTriangle(high(cap[i]), high(cap[i + 1]), high(cap[i + 2]));
    // The last two corners are swapped so that the bottom cap faces down.
    mesh.AddTriangle(low(cap[i]), low(cap[i + 2]), low(cap[i + 1]));
  }
  const int n = static_cast<int>(outline.size());
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    mesh.AddQuad(low(i), low(j), high(j), high(i));
  }
  return mesh;
}

Mesh MeshBuilder::GroundQuad(float width, float depth) {
  const float x = width * 0.5f;
  const float z = depth * 0.5f;
  Mesh mesh;
  // Down the left side first, then across to the right: counter-clockwise from above, so the
  // normal is +y.
  mesh.AddQuad({-x, 0.f, -z}, {-x, 0.f, z}, {x, 0.f, z}, {x, 0.f, -z});
  return mesh;
}

std::vector<int> MeshBuilder::TriangulateXZ(const std::vector<glm::vec2>& outlineXZ) {
  std::vector<int> result;
  if (outlineXZ.size() < 3) return result;
  std::vector<int> remaining(outlineXZ.size());
  for (std::size_t i = 0; i < remaining.size(); ++i) remaining[i] = static_cast<int>(i);
  // Only the order of the indices is reversed, so the result still refers to the caller's points.
  if (SignedAreaFromAbove(outlineXZ) < 0.f) std::reverse(remaining.begin(), remaining.end());
  // Ear clipping: small outlines only, so the quadratic cost is fine.
  std::size_t guard = remaining.size() * remaining.size() + 8;
  std::size_t i = 0;
  while (remaining.size() > 3 && guard-- > 0) {
    const std::size_t n = remaining.size();
    // Adding n before taking 1 avoids unsigned wrap-around at i = 0, and the modulo keeps i in
    // range as the list shrinks.
    const int ia = remaining[(i + n - 1) % n], ib = remaining[i % n], ic = remaining[(i + 1) % n];
    const glm::vec2 a = outlineXZ[ia], b = outlineXZ[ib], c = outlineXZ[ic];
    bool ear = CrossFromAbove(a, b, c) > 0.f;
    for (std::size_t k = 0; ear && k < n; ++k) {
      const int other = remaining[k];
      // The ear's own corners lie on its border and would otherwise block it.
      if (other == ia || other == ib || other == ic) continue;
      if (InsideTriangle(outlineXZ[other], a, b, c)) ear = false;
    }
    if (ear) {
      result.insert(result.end(), {ia, ib, ic});
      remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i % n));
    } else {
      ++i;
    }
  }
  // The last three need no test. If the guard ran out with more left, only the ears found so far
  // are returned.
  if (remaining.size() == 3) result.insert(result.end(), {remaining[0], remaining[1], remaining[2]});
  return result;
}

}  // namespace engine
