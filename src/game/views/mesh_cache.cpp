/*
 * Turns a part's parameters into a mesh and shares one mesh among equal shapes. Get calls Build,
 * which picks a branch by shape name, reads the numbers through ShapeReader and returns a text key
 * with the mesh. The first bad value marks the reader as failed, and from then on no mesh comes
 * out. Get then looks the key up in the map that Meshes holds and stores the mesh only if the key
 * is new.
 */
#include "game/views/mesh_cache.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <optional>

#include "engine/render/mesh_builder.h"

namespace bastivor {
namespace {

constexpr float kMaxSize = 50.f;  // nothing of the battlefield is larger than the battlefield
constexpr int kMaxSegments = 64;

// Reads the numbers of one shape and says what is wrong with the first bad one.
class ShapeReader {
 public:
  ShapeReader(const engine::BehaviourParams& params, MeshProblem* problem) : params_(params), problem_(problem) {}

  float Length(std::string_view key, float fallback) {
    const float v = Number(key, fallback);
    // Written as a negated range so that NaN, which fails every comparison, is refused too. The
    // ok_ test skips the check once something has failed.
    if (ok_ && !(v > 0.f && v <= kMaxSize))
      Fail(key, fmt::format("expected a length above 0 and at most {}, found {}", kMaxSize, v));
    return v;
  }
  int Count(std::string_view key, int fallback, int minimum) {
    const float v = Number(key, static_cast<float>(fallback));
    // The floor test refuses fractions such as 8.5.
    if (ok_ && !(v >= static_cast<float>(minimum) && v <= kMaxSegments && std::floor(v) == v)) {
      Fail(key, fmt::format("expected a whole number from {} to {}, found {}", minimum, kMaxSegments, v));
    }
    // After a failure v may be NaN or too large for an int, and casting that is undefined, so the
    // minimum is returned instead.
    return ok_ ? static_cast<int>(v) : minimum;
  }
  glm::vec3 Size(std::string_view key) {
    const glm::vec3 v = params_.GetVector3(key, glm::vec3(1.f));
    // A value of another type is reported as such; a missing key is fine and gives a cube of side
    // 1.
    if (const auto* raw = params_.Find(key); raw && !std::holds_alternative<glm::vec3>(*raw)) {
      Fail(key, "expected [x, y, z]");
    }
    for (int i = 0; ok_ && i < 3; ++i) {
      if (!(v[i] > 0.f && v[i] <= kMaxSize))
        Fail(key, fmt::format("expected each side above 0 and at most {}", kMaxSize));
    }
    return v;
  }
  std::vector<glm::vec2> Outline(std::string_view key) {
    const std::vector<float> flat = params_.GetFloats(key);
    std::vector<glm::vec2> points;
    // Three points need six numbers: 0, 0, 1, 0, 0, 1 gives (0, 0), (1, 0) and (0, 1).
    if (flat.size() < 6 || flat.size() % 2 != 0) {
      Fail(key, "expected at least three x, z pairs as one flat list");
      return points;
    }
    for (std::size_t i = 0; i + 1 < flat.size(); i += 2) {
      if (!std::isfinite(flat[i]) || !std::isfinite(flat[i + 1]) || std::abs(flat[i]) > kMaxSize ||
          std::abs(flat[i + 1]) > kMaxSize) {
        Fail(key, fmt::format("point {} lies outside ±{}", i / 2, kMaxSize));
        break;
      }
      points.emplace_back(flat[i], flat[i + 1]);
    }
    return points;
  }
  bool ok() const { return ok_; }
  void Fail(std::string_view field, std::string message) {
    // Only the first failure is kept, so the message names the original cause and not something
    // that followed from it.
    if (!ok_) return;
    ok_ = false;
    if (problem_) *problem_ = {std::string(field), std::move(message)};
  }

 private:
  float Number(std::string_view key, float fallback) {
    const auto* raw = params_.Find(key);
    // Only a value held as a double passes; a missing key is no error and takes the fallback.
    if (raw && !std::holds_alternative<double>(*raw)) {
      Fail(key, "expected a number");
      return fallback;
    }
    return params_.GetFloat(key, fallback);
  }

  const engine::BehaviourParams& params_;
  MeshProblem* problem_;
  bool ok_ = true;
};

struct Built {
  std::string key;
  std::optional<engine::Mesh> mesh;
};

// Each known shape reads its values, makes the key, then builds only if all were good. The key
// holds the values after fallbacks, so a sphere with no numbers and one that spells out the
// defaults both get "sphere 0.5 8 5" and share a mesh. A new parameter must go into the key, or
// different shapes would be taken for the same one.
Built Build(const engine::BehaviourParams& params, MeshProblem* problem) {
  using engine::MeshBuilder;
  const std::string shape = params.GetString("shape");
  ShapeReader r(params, problem);
  Built b;
  if (shape == "box") {
    const glm::vec3 s = r.Size("size");
    b.key = fmt::format("box {} {} {}", s.x, s.y, s.z);
    if (r.ok()) b.mesh = MeshBuilder::Box(s);
  } else if (shape == "cylinder" || shape == "cone") {
    const float radius = r.Length("radius", 0.5f);
    const float height = r.Length("height", 1.f);
    const int segments = r.Count("segments", 8, 3);
    b.key = fmt::format("{} {} {} {}", shape, radius, height, segments);
    if (r.ok())
      b.mesh = shape == "cone" ? MeshBuilder::Cone(radius, height, segments)
                               : MeshBuilder::Cylinder(radius, height, segments);
  } else if (shape == "sphere") {
    const float radius = r.Length("radius", 0.5f);
    const int segments = r.Count("segments", 8, 3);
    const int rings = r.Count("rings", 5, 2);
    b.key = fmt::format("sphere {} {} {}", radius, segments, rings);
    if (r.ok()) b.mesh = MeshBuilder::Sphere(radius, segments, rings);
  } else if (shape == "disc") {
    const float radius = r.Length("radius", 0.5f);
    const int segments = r.Count("segments", 24, 3);
    b.key = fmt::format("disc {} {}", radius, segments);
    if (r.ok()) b.mesh = MeshCache::Disc(radius, segments);
  } else if (shape == "ring") {
    const float radius = r.Length("radius", 0.5f);
    const float width = r.Length("width", 0.05f);
    const int segments = r.Count("segments", 32, 3);
    // The inner radius, radius minus width, has to stay above 0: the defaults leave 0.5 - 0.05 =
    // 0.45, while a width of 0.5 would leave no hole.
    if (r.ok() && width >= radius) r.Fail("width", fmt::format("must be less than the radius ({})", radius));
    b.key = fmt::format("ring {} {} {}", radius, width, segments);
    if (r.ok()) b.mesh = MeshCache::Ring(radius, width, segments);
  } else if (shape == "ground") {
    const float width = r.Length("width", 9.f);
    const float depth = r.Length("depth", 16.f);
    b.key = fmt::format("ground {} {}", width, depth);
    if (r.ok()) b.mesh = MeshBuilder::GroundQuad(width, depth);
  } else if (shape == "extrude") {
    const auto outline = r.Outline("outline");
    const float height = r.Length("height", 0.2f);
    b.key = fmt::format("extrude {}", height);
    // The points enter the key in order, so the same outline started from another corner counts as
    // a different shape.
    for (const auto& p : outline) b.key += fmt::format(" {},{}", p.x, p.y);
    if (r.ok()) {
      b.mesh = MeshBuilder::Extrude(outline, height);
      // Bad outlines show up only after building, as a mesh without triangles.
      if (b.mesh->triangleCount() == 0) r.Fail("outline", "makes no polygon (points in a line, or crossing)");
    }
  } else {
    std::string names;
    for (const auto& n : MeshCache::ShapeNames()) names += (names.empty() ? "" : ", ") + n;
    r.Fail("shape", fmt::format("\"{}\" is not a shape; expected one of {}", shape, names));
  }
  // Drops the empty extrusion too, since that failure comes after the mesh was set. Get relies on
  // a missing mesh to mean failure.
  if (!r.ok()) b.mesh.reset();
  return b;
}

}  // namespace

std::map<std::string, std::shared_ptr<const engine::Mesh>, std::less<>>& MeshCache::Meshes() {
  // A local static is created on first use, so the order in which other statics start does not
  // matter.
  static std::map<std::string, std::shared_ptr<const engine::Mesh>, std::less<>> meshes;
  return meshes;
}

std::shared_ptr<const engine::Mesh> MeshCache::Get(const engine::BehaviourParams& params, MeshProblem* problem) {
  // Build runs first because it yields the key; when the key is already stored, the new mesh is
  // dropped and the shared one returned.
  Built b = Build(params, problem);
  if (!b.mesh) return nullptr;
  auto& meshes = Meshes();
  if (auto it = meshes.find(b.key); it != meshes.end()) return it->second;
  auto mesh = std::make_shared<const engine::Mesh>(std::move(*b.mesh));
  // The map keeps its own reference, so Clear does not take a mesh away from parts that still hold
  // it.
  meshes.emplace(std::move(b.key), mesh);
  return mesh;
}

const std::vector<std::string>& MeshCache::ShapeNames() {
  // Keep in step with the branches in Build, whose error message lists these names.
  static const std::vector<std::string> names = {"box",  "cylinder", "cone",   "sphere",
                                                 "disc", "ring",     "ground", "extrude"};
  return names;
}

bool MeshCache::IsShapeKey(std::string_view key) {
  // Keep in step with the keys Build reads; a key used by several shapes appears once.
  static const std::vector<std::string_view> keys = {"shape", "size",  "radius", "height", "segments",
                                                     "rings", "width", "depth",  "outline"};
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

engine::Mesh MeshCache::Disc(float radius, int segments) {
  engine::Mesh mesh;
  // With 24 segments each step is 15 degrees, and the last triangle ends at the full turn, where
  // the first began.
  const float step = glm::two_pi<float>() / static_cast<float>(segments);
  for (int i = 0; i < segments; ++i) {
    const float a0 = step * static_cast<float>(i);
    const float a1 = step * static_cast<float>(i + 1);
    // Angles run from +x towards −z, which is counter-clockwise seen from above.
    mesh.AddTriangle({0.f, 0.f, 0.f}, {radius * std::cos(a0), 0.f, -radius * std::sin(a0)},
                     {radius * std::cos(a1), 0.f, -radius * std::sin(a1)});
  }
  return mesh;
}

engine::Mesh MeshCache::Ring(float radius, float width, int segments) {
  engine::Mesh mesh;
  const float inner = radius - width;
  const float step = glm::two_pi<float>() / static_cast<float>(segments);
  for (int i = 0; i < segments; ++i) {
    const float a0 = step * static_cast<float>(i);
    const float a1 = step * static_cast<float>(i + 1);
    const glm::vec3 o0{radius * std::cos(a0), 0.f, -radius * std::sin(a0)};
    const glm::vec3 o1{radius * std::cos(a1), 0.f, -radius * std::sin(a1)};
    const glm::vec3 i0{inner * std::cos(a0), 0.f, -inner * std::sin(a0)};
    const glm::vec3 i1{inner * std::cos(a1), 0.f, -inner * std::sin(a1)};
    // Inner, outer, next outer, next inner runs counter-clockwise seen from above, as in Disc, so
    // the ring faces up.
    mesh.AddQuad(i0, o0, o1, i1);
  }
  return mesh;
}

}  // namespace bastivor
