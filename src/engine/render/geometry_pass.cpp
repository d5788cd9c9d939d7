#include "engine/render/geometry_pass.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <iterator>
#include <limits>
#include <unordered_map>
#include <utility>

#include "engine/core/color.h"
#include "engine/render/frame_signature.h"
#include "engine/render/hash_stream.h"

namespace engine {
namespace {

void ToBytes(Color c, std::uint8_t (&out)[4]) {
  out[0] = ColorByte(c.r);
  out[1] = ColorByte(c.g);
  out[2] = ColorByte(c.b);
  out[3] = ColorByte(c.a);
}

float MaxScale(const glm::mat4& m) {
  return std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

// A plane in camera space as (normal, offset): points with dot(normal, p) + offset >= 0 are kept.
float Distance(const glm::vec4& plane, glm::vec3 p) { return glm::dot(glm::vec3(plane), p) + plane.w; }

// Sutherland-Hodgman against one plane; `in` and `out` hold up to kMaxCorners corners.
constexpr int kMaxCorners = 9;
int ClipPolygon(const glm::vec3* in, int count, const glm::vec4& plane, glm::vec3* out) {
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    const glm::vec3& a = in[i];
    const glm::vec3& b = in[(i + 1) % count];
    const float da = Distance(plane, a);
    const float db = Distance(plane, b);
    if (da >= 0.f) out[kept++] = a;
    if ((da >= 0.f) != (db >= 0.f)) out[kept++] = a + (b - a) * (da / (da - db));
  }
  return kept;
}

// Moves each corner half a pixel away from the centre, so that neighbouring triangles overlap instead
// of leaving the hairline cracks the software rasteriser shows between them.
void Dilate(glm::vec2 (&p)[3], float pixels) {
  const glm::vec2 centre = (p[0] + p[1] + p[2]) / 3.f;
  for (glm::vec2& corner : p) {
    const glm::vec2 away = corner - centre;
    const float length = glm::length(away);
    if (length > 1e-3f) corner += away * (pixels / length);
  }
}

// A float's place in descending order as an unsigned integer; -0 and 0 tie, as they compare equal.
std::uint32_t Descending(float value) {
  if (value == 0.f) value = 0.f;
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const std::uint32_t ascending = (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
  return ~ascending;
}

bool OffScreen(const glm::vec2 (&p)[3], glm::vec2 viewport) {
  // Pairwise, as std::min and std::max of a list compare: the same values, without a loop.
  const float minX = std::min(std::min(p[0].x, p[1].x), p[2].x);
  const float maxX = std::max(std::max(p[0].x, p[1].x), p[2].x);
  const float minY = std::min(std::min(p[0].y, p[1].y), p[2].y);
  const float maxY = std::max(std::max(p[0].y, p[1].y), p[2].y);
  return maxX < 0.f || maxY < 0.f || minX > viewport.x || minY > viewport.y;
}

}  // namespace

const FrameGeometry& GeometryPass::Build(const DrawList& list, const Camera& camera) {
  out_.Clear();
  out_.clearColor = list.clearColor();
  triangles_.clear();
  items_.clear();
  runs_.clear();
  viewport_ = camera.viewportSize();

  const float halfY = std::atan(viewport_.y * 0.5f / camera.focalPixels());
  const float halfX = std::atan(viewport_.x * 0.5f / camera.focalPixels());
  const Frustum frustum{camera.nearPlane(), camera.farPlane(), std::cos(halfX),
                        std::sin(halfX),    std::cos(halfY),   std::sin(halfY)};
  const float tanX = std::tan(halfX) * kGuardBand;
  const float tanY = std::tan(halfY) * kGuardBand;
  clipPlanes_ = {glm::vec4(0.f, 0.f, 1.f, -camera.nearPlane()), glm::vec4(-1.f, 0.f, tanX, 0.f),
                 glm::vec4(1.f, 0.f, tanX, 0.f), glm::vec4(0.f, -1.f, tanY, 0.f), glm::vec4(0.f, 1.f, tanY, 0.f)};
  for (std::size_t p = 0; p < clipPlanes_.size(); ++p) clipPlaneScales_[p] = glm::length(glm::vec3(clipPlanes_[p]));
  // The camera's part of every mesh's matrix to camera space, and the light turned into camera space.
  viewFromWorld_ =
      glm::mat4_cast(glm::conjugate(camera.rotation())) * glm::translate(glm::mat4(1.f), -camera.position());
  toLight_ = camera.WorldToView(camera.position() - glm::normalize(list.light().direction));
  ambient_ = std::clamp(list.light().ambient, 0.f, 1.f);
  const bool layered = staticLayerOn_ && PrepareStaticLayer(list, camera, frustum);
  reached_.clear();
  reachedExact_ = true;
  const auto& meshes = list.meshes();
  for (std::uint32_t i = 0; i < meshes.size(); ++i) {
    if (!layered || !layer_.kept()[i]) CollectMesh(meshes[i], i, camera, frustum);
  }
  spritesFrom_ = items_.size();
  CollectSprites(list, camera);
  if (layered) {
    AddKeptAgain(list, camera);
    out_.staticLayer = &layerOut_;
    out_.staticRevision = layer_.revision();
  }
  EmitWorld(list, camera);
  out_.worldCommands = out_.commands.size();
  EmitScreen(list);
  if (hideOccluded_) {
    const bool exact = reachedExact_ && (!layered || keptExact_);
    out_.worldCommands = occlusion_.Apply(out_, viewport_, out_.worldCommands, exact ? &worldReach_ : nullptr);
  }
  if (countPixels_) out_.CountPixels(viewport_);
  out_.FindCover(viewport_);
  out_.stats.commands = out_.commands.size();
  out_.stats.vertices = out_.vertices.size();
  return out_;
}

void GeometryPass::CollectMesh(const MeshInstance& instance, std::uint32_t index, const Camera& camera,
                               const Frustum& frustum) {
  std::uint64_t sequence = static_cast<std::uint64_t>(index) << kSlotBits;
  const auto first = static_cast<std::uint32_t>(items_.size());
  if (!instance.mesh) return;
  const Mesh& mesh = *instance.mesh;
  ++out_.stats.meshInstances;
  out_.stats.trianglesSubmitted += mesh.triangleCount();

  const glm::mat4& world = instance.world;
  const glm::vec3 centre = camera.WorldToView(glm::vec3(world * glm::vec4(mesh.boundsCentre(), 1.f)));
  const float radius = mesh.boundsRadius() * MaxScale(world);
  const bool outside = centre.z + radius < frustum.nearZ || centre.z - radius > frustum.farZ ||
                       centre.x * frustum.cosX + centre.z * frustum.sinX < -radius ||
                       -centre.x * frustum.cosX + centre.z * frustum.sinX < -radius ||
                       centre.y * frustum.cosY + centre.z * frustum.sinY < -radius ||
                       -centre.y * frustum.cosY + centre.z * frustum.sinY < -radius;
  if (outside) {
    ++out_.stats.instancesOutside;
    out_.stats.trianglesOutside += mesh.triangleCount();
    return;
  }

  // A mesh whose bounds lie well inside every clip plane has no corner to cut: its triangles skip the
  // per-corner tests (the margin is far wider than the rounding of the corners' own transform).
  bool wellInside = true;
  const float reach = 1.f + glm::length(centre) + radius;
  for (std::size_t p = 0; p < clipPlanes_.size() && wellInside; ++p) {
    const float scale = clipPlaneScales_[p];
    wellInside = Distance(clipPlanes_[p], centre) - radius * scale > 1e-3f * reach * scale;
  }

  // Everything below happens in camera space, with one matrix from the model straight to it: the eye
  // is the origin there, and the light is turned once per mesh instead of every normal per triangle.
  const glm::mat4 toView = viewFromWorld_ * world;
  const glm::vec3 toLight = toLight_;
  const float ambient = ambient_;
  const Color base = instance.color;
  const std::uint8_t alpha = ColorByte(base.a);
  const bool dilate = seamPadding_ > 0.f && base.a >= 1.f;
  // A mesh drawn again turns each of its distinct corners once (and projects each once when nothing is
  // cut), not once per triangle that meets there: the same corner gives the same numbers either way.
  const MeshCorners* shared = CornersOf(mesh);
  if (shared) {
    viewCorners_.resize(shared->positions.size());
    for (std::size_t c = 0; c < shared->positions.size(); ++c)
      viewCorners_[c] = glm::vec3(toView * glm::vec4(shared->positions[c], 1.f));
    screenCorners_.resize(shared->positions.size());
    projected_.assign(shared->positions.size(), 0);
  }
  // What the instance's triangles cover on the screen and where the first of them lies in painter's
  // order, as the static layer wants to know of what moves.
  Reach covered;
  bool covers = false;
  const auto& triangles = mesh.triangles();
  for (std::size_t k = 0; k < triangles.size(); ++k) {
    const MeshTriangle& t = triangles[k];
    const std::uint32_t* cornerOf = shared ? &shared->ofTriangle[3 * k] : nullptr;
    glm::vec3 view[3];
    if (cornerOf) {
      for (int j = 0; j < 3; ++j) view[j] = viewCorners_[cornerOf[j]];
    } else {
      view[0] = glm::vec3(toView * glm::vec4(t.a, 1.f));
      view[1] = glm::vec3(toView * glm::vec4(t.b, 1.f));
      view[2] = glm::vec3(toView * glm::vec4(t.c, 1.f));
    }
    // The normal of the transformed corners stays right under uneven scale and mirroring.
    const glm::vec3 normal = glm::cross(view[1] - view[0], view[2] - view[0]);
    if (cullBackFaces_ && glm::dot(normal, view[0]) >= 0.f) {
      ++out_.stats.trianglesBackFacing;
      continue;
    }
    // Cut at the near plane and at a band a little outside the screen's edges: behind the camera nothing
    // projects sensibly, and far outside the screen the software rasteriser's numbers overflow.
    const glm::vec3* clipped = view;
    int corners = 3;
    glm::vec3 polygon[2][kMaxCorners];
    if (!wellInside) {
      std::copy(view, view + 3, polygon[0]);
      int current = 0;
      for (std::size_t p = 0; p < clipPlanes_.size(); ++p) {
        const glm::vec4& plane = clipPlanes_[p];
        bool inside = true;
        for (int c = 0; c < corners && inside; ++c) inside = Distance(plane, polygon[current][c]) >= 0.f;
        if (inside) continue;
        corners = ClipPolygon(polygon[current], corners, plane, polygon[1 - current]);
        current = 1 - current;
        if (corners < 3) break;
      }
      if (corners < 3) {
        ++out_.stats.trianglesOutside;
        continue;
      }
      clipped = polygon[current];
    }
    const float length = glm::length(normal);
    const float lit = length > 0.f ? std::max(0.f, glm::dot(normal / length, toLight)) : 0.f;
    const float shade = ambient + (1.f - ambient) * lit;
    const std::uint8_t red = ColorByte(base.r * shade), green = ColorByte(base.g * shade),
                       blue = ColorByte(base.b * shade);
    glm::vec2 screen[3];
    const float triangleDepth = (view[0].z + view[1].z + view[2].z) / 3.f;
    const bool byInstance = sort_ == DepthSort::ByInstance;
    const bool whole = wellInside && cornerOf;  // the triangle's own corners, each projected once
    for (int fan = 1; fan + 1 < corners; ++fan) {
      if (whole) {
        for (int j = 0; j < 3; ++j) {
          const std::uint32_t c = cornerOf[j];
          if (!projected_[c]) {
            screenCorners_[c] = camera.ViewToScreen(viewCorners_[c]);
            projected_[c] = 1;
          }
          screen[j] = screenCorners_[c];
        }
      } else {
        screen[0] = camera.ViewToScreen(clipped[0]);
        screen[1] = camera.ViewToScreen(clipped[fan]);
        screen[2] = camera.ViewToScreen(clipped[fan + 1]);
      }
      if (OffScreen(screen, viewport_)) {
        ++out_.stats.trianglesOutside;
        continue;
      }
      if (dilate) Dilate(screen, seamPadding_);
      const float depth = byInstance ? centre.z : triangleDepth, subDepth = byInstance ? triangleDepth : 0.f;
      // As StaticLayer::Box::Grow takes the corners one by one (a box never empty once grown).
      const OcclusionPass::Bounds box{std::min(std::min(screen[0].x, screen[1].x), screen[2].x),
                                      std::min(std::min(screen[0].y, screen[1].y), screen[2].y),
                                      std::max(std::max(screen[0].x, screen[1].x), screen[2].x),
                                      std::max(std::max(screen[0].y, screen[1].y), screen[2].y)};
      reachedExact_ = reachedExact_ && box.x0 <= box.x1 && box.y0 <= box.y1;  // false for a corner not a number
      const StaticLayer::Order order{instance.layer, depth, subDepth};
      if (!covers) {
        covered = {{box.x0, box.y0, box.x1, box.y1}, order};
        covers = true;
      } else {
        covered.box = {std::min(covered.box.x0, box.x0), std::min(covered.box.y0, box.y0),
                       std::max(covered.box.x1, box.x1), std::max(covered.box.y1, box.y1)};
        if (StaticLayer::Order::NotAfter(order, covered.first)) covered.first = order;
      }
      items_.push_back({instance.layer, depth, subDepth, sequence++, ItemKind::Triangle,
                        static_cast<std::uint32_t>(triangles_.size())});
      triangles_.push_back({{{screen[0].x, screen[0].y, red, green, blue, alpha, 0.f, 0.f},
                             {screen[1].x, screen[1].y, red, green, blue, alpha, 0.f, 0.f},
                             {screen[2].x, screen[2].y, red, green, blue, alpha, 0.f, 0.f}},
                            box});
    }
  }
  if (covers) {
    reached_.push_back(covered);
    runs_.push_back({first, static_cast<std::uint32_t>(items_.size())});
  }
}

const GeometryPass::MeshCorners* GeometryPass::CornersOf(const Mesh& mesh) {
  // Indexed the second time a mesh is drawn: one drawn once (or made anew each frame) would not repay it.
  // Found by serial (never 0) in an open-addressed table of twice the most meshes indexed.
  if (cornerSlots_.empty()) cornerSlots_.assign(2 * kMaxIndexedMeshes, {0, 0});
  const std::uint64_t serial = mesh.serial();
  const std::size_t mask = cornerSlots_.size() - 1;
  std::size_t at = static_cast<std::size_t>(serial * 0x9e3779b97f4a7c15ull >> 40) & mask;
  while (cornerSlots_[at].first != 0 && cornerSlots_[at].first != serial) at = (at + 1) & mask;
  if (cornerSlots_[at].first == 0) {
    if (cornerSets_.size() >= kMaxIndexedMeshes) {
      std::fill(cornerSlots_.begin(), cornerSlots_.end(), std::pair<std::uint64_t, std::uint32_t>{0, 0});
      cornerSets_.clear();
      return nullptr;  // noted when drawn next
    }
    cornerSlots_[at] = {serial, static_cast<std::uint32_t>(cornerSets_.size())};
    cornerSets_.emplace_back();
    return nullptr;
  }
  MeshCorners& made = cornerSets_[cornerSlots_[at].second];
  if (!made.ofTriangle.empty()) return &made;
  // Corners are the same when their bits are: then they transform to the same numbers.
  struct Bits {
    std::uint32_t x, y, z;
    bool operator==(const Bits&) const = default;
  };
  struct BitsHash {
    std::size_t operator()(const Bits& b) const {
      return HashStream().Add(static_cast<std::uint64_t>(b.x) << 32 | b.y).Add(static_cast<std::uint64_t>(b.z)).value();
    }
  };
  std::unordered_map<Bits, std::uint32_t, BitsHash> seen;
  made.ofTriangle.reserve(mesh.triangleCount() * 3);
  for (const MeshTriangle& t : mesh.triangles()) {
    for (const glm::vec3& p : {t.a, t.b, t.c}) {
      Bits bits;
      std::memcpy(&bits.x, &p.x, 4);
      std::memcpy(&bits.y, &p.y, 4);
      std::memcpy(&bits.z, &p.z, 4);
      const auto [at, added] = seen.emplace(bits, static_cast<std::uint32_t>(made.positions.size()));
      if (added) made.positions.push_back(p);
      made.ofTriangle.push_back(at->second);
    }
  }
  if (made.ofTriangle.empty()) return nullptr;
  return &made;
}

void GeometryPass::CollectSprites(const DrawList& list, const Camera& camera) {
  const float nearZ = camera.nearPlane();
  std::uint64_t sequence = static_cast<std::uint64_t>(list.meshes().size()) << kSlotBits;
  auto collect = [&](glm::vec3 position, ItemKind kind, std::uint32_t index) {
    const float depth = camera.WorldToView(position).z;
    if (depth < nearZ) return;
    runs_.push_back({static_cast<std::uint32_t>(items_.size()), static_cast<std::uint32_t>(items_.size() + 1)});
    items_.push_back({0, depth, 0.f, sequence, kind, index});
    sequence += std::uint64_t{1} << kSlotBits;
  };
  const auto& billboards = list.billboards();
  for (std::uint32_t i = 0; i < billboards.size(); ++i) collect(billboards[i].position, ItemKind::Billboard, i);
  const auto& particles = list.particles();
  for (std::uint32_t i = 0; i < particles.size(); ++i) collect(particles[i].position, ItemKind::Particle, i);
  const auto& texts = list.worldTexts();
  for (std::uint32_t i = 0; i < texts.size(); ++i) collect(texts[i].position, ItemKind::Text, i);
  out_.stats.billboards = billboards.size();
  out_.stats.particles = particles.size();
  out_.stats.worldTexts = texts.size();
}

bool GeometryPass::Before(const SortItem& l, const SortItem& r) {
  if (l.layer != r.layer) return l.layer < r.layer;
  if (l.depth != r.depth) return l.depth > r.depth;
  if (l.subDepth != r.subDepth) return l.subDepth > r.subDepth;
  return l.sequence < r.sequence;
}

void GeometryPass::SortItems() {
  if (sort_ == DepthSort::ByInstance && SortByInstance()) return;
  // Each item as one integer: layer, depth and sub-depth in 8, 32 and 32 bits above its index's 56, so
  // that integers compare as Before does up to the sequence. A layer out of range or a depth that is
  // not a number (which Before orders by no rule) take Before itself.
  const std::size_t n = items_.size();
  order_.resize(n);
  bool packs = n < (std::uint64_t{1} << kIndexBits);
  sortKeys_.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const SortItem& item = items_[i];
    packs =
        packs && item.layer >= -128 && item.layer < 128 && item.depth == item.depth && item.subDepth == item.subDepth;
    const std::uint32_t sub = Descending(item.subDepth);
    const std::uint64_t high = static_cast<std::uint64_t>(item.layer + 128) << 56 |
                               static_cast<std::uint64_t>(Descending(item.depth)) << 24 | sub >> 8;
    sortKeys_[i] = static_cast<PackedKey>(high) << 64 | static_cast<std::uint64_t>(sub & 0xffu) << kIndexBits | i;
  }
  if (!packs) {
    // Through a lambda, so the comparison is inlined rather than called through a pointer each time.
    std::sort(items_.begin(), items_.end(), [](const SortItem& l, const SortItem& r) { return Before(l, r); });
    for (std::size_t i = 0; i < n; ++i) order_[i] = static_cast<std::uint32_t>(i);
    return;
  }
  std::sort(sortKeys_.begin(), sortKeys_.end());
  // Items alike but for their sequence came out by index: put each such run in sequence order.
  constexpr std::uint64_t kIndex = (std::uint64_t{1} << kIndexBits) - 1;
  const auto indexOf = [](PackedKey key) { return static_cast<std::size_t>(static_cast<std::uint64_t>(key) & kIndex); };
  for (std::size_t i = 1; i < n; ++i) {
    if ((sortKeys_[i] ^ sortKeys_[i - 1]) >> kIndexBits != 0) continue;
    const std::size_t begin = i - 1;
    std::size_t end = i + 1;
    while (end < n && (sortKeys_[end] ^ sortKeys_[begin]) >> kIndexBits == 0) ++end;
    std::sort(sortKeys_.begin() + static_cast<std::ptrdiff_t>(begin),
              sortKeys_.begin() + static_cast<std::ptrdiff_t>(end),
              [&](PackedKey l, PackedKey r) { return items_[indexOf(l)].sequence < items_[indexOf(r)].sequence; });
    i = end - 1;
  }
  for (std::size_t i = 0; i < n; ++i) order_[i] = static_cast<std::uint32_t>(indexOf(sortKeys_[i]));
}

bool GeometryPass::SortByInstance() {
  // Each run of items (one instance's triangles, as collected or drawn again, or one sprite) shares its
  // layer and depth and comes in order of sequence, so whole runs are put in order by layer and depth,
  // and each run's own items by sub-depth; runs alike in both (instances at the same depth) have their
  // items merged by sub-depth and sequence. That is Before's order; a layer or a depth Before cannot
  // pack takes the general sort instead.
  const std::size_t n = items_.size();
  if (n >= (std::size_t{1} << kRunBits)) return false;
  runKeys_.clear();
  itemKeys_.resize(n);
  std::uint32_t next = 0;
  for (std::size_t r = 0; r < runs_.size(); ++r) {
    const Run& run = runs_[r];
    if (run.begin != next) return false;  // the runs must hold every item, in order
    next = run.end;
    const SortItem& head = items_[run.begin];
    if (head.layer < -128 || head.layer >= 128 || head.depth != head.depth) return false;
    for (std::uint32_t i = run.begin; i < run.end; ++i) {
      const float subDepth = items_[i].subDepth;
      if (subDepth != subDepth) return false;
      // By sub-depth, then by place in the run, which is the order of the sequence.
      itemKeys_[i] = static_cast<std::uint64_t>(Descending(subDepth)) << 32 | (i - run.begin);
    }
    if (run.end - run.begin > 1) std::sort(itemKeys_.begin() + run.begin, itemKeys_.begin() + run.end);
    const std::uint64_t group = static_cast<std::uint64_t>(head.layer + 128) << 32 | Descending(head.depth);
    runKeys_.push_back(group << kRunBits | r);
  }
  if (next != n) return false;
  std::sort(runKeys_.begin(), runKeys_.end());
  order_.resize(n);
  std::uint32_t* out = order_.data();
  constexpr std::uint64_t kRunMask = (std::uint64_t{1} << kRunBits) - 1;
  for (std::size_t r = 0; r < runKeys_.size();) {
    const std::uint64_t group = runKeys_[r] >> kRunBits;
    std::size_t last = r + 1;
    while (last < runKeys_.size() && runKeys_[last] >> kRunBits == group) ++last;
    if (last == r + 1) {
      const Run& run = runs_[runKeys_[r] & kRunMask];
      for (std::uint32_t k = run.begin; k < run.end; ++k) *out++ = run.begin + static_cast<std::uint32_t>(itemKeys_[k]);
    } else {
      ties_.clear();
      for (std::size_t t = r; t < last; ++t) {
        const Run& run = runs_[runKeys_[t] & kRunMask];
        for (std::uint32_t k = run.begin; k < run.end; ++k) {
          const std::uint32_t i = run.begin + static_cast<std::uint32_t>(itemKeys_[k]);
          ties_.push_back({itemKeys_[k] >> 32, items_[i].sequence, i});
        }
      }
      std::sort(ties_.begin(), ties_.end(), [](const Tie& l, const Tie& r) {
        return l.subDepth != r.subDepth ? l.subDepth < r.subDepth : l.sequence < r.sequence;
      });
      for (const Tie& tie : ties_) *out++ = tie.index;
    }
    r = last;
  }
  return true;
}

void GeometryPass::EmitWorld(const DrawList& list, const Camera& camera) {
  SortItems();
  const std::optional<ScreenRect> noClip;
  // A run of triangles joining one command goes into `pending` first and into the frame's vertices at
  // once, before anything else is appended: one copy instead of a growing vector's checks per vertex.
  if (pending_.size() < 3 * triangles_.size()) pending_.resize(3 * triangles_.size());
  GeometryVertex* const pending = pending_.data();
  std::size_t waiting = 0;
  std::size_t open = ~std::size_t{0};
  bool openOpaque = false;
  // Each world command's box for the occlusion pass, grown as its vertices come.
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr OcclusionPass::Bounds kNone{kInf, kInf, -kInf, -kInf};
  worldReach_.clear();
  const auto reachOf = [&](std::size_t command) -> OcclusionPass::Bounds& {
    if (worldReach_.size() <= command) worldReach_.resize(command + 1, kNone);
    return worldReach_[command];
  };
  OcclusionPass::Bounds run = kNone;  // the box of the pending triangles
  const auto flush = [&] {
    if (waiting == 0) return;
    out_.vertices.insert(out_.vertices.end(), pending, pending + waiting);
    out_.commands[open].vertexCount += static_cast<std::uint32_t>(waiting);
    OcclusionPass::Bounds& reach = reachOf(open);
    reach = {std::min(reach.x0, run.x0), std::min(reach.y0, run.y0), std::max(reach.x1, run.x1),
             std::max(reach.y1, run.y1)};
    waiting = 0;
    run = kNone;
  };
  for (const std::uint32_t at : order_) {
    const SortItem& item = items_[at];
    switch (item.kind) {
      case ItemKind::Triangle: {
        const WorldTriangle& t = triangles_[item.index];
        const bool opaque = t.corner[0].a == 255;
        if (open == ~std::size_t{0} || opaque != openOpaque) {
          flush();
          TrianglesCommand(out_, nullptr, false, noClip, opaque);
          open = out_.commands.size() - 1;
          openOpaque = opaque;
        }
        std::memcpy(pending + waiting, t.corner, sizeof t.corner);
        waiting += 3;
        run = {std::min(run.x0, t.bounds.x0), std::min(run.y0, t.bounds.y0), std::max(run.x1, t.bounds.x1),
               std::max(run.y1, t.bounds.y1)};
        ++out_.stats.trianglesDrawn;
        continue;
      }
      case ItemKind::Billboard: {
        flush();
        const Billboard& b = list.billboards()[item.index];
        const glm::vec3 s = camera.WorldToScreen(b.position);
        const glm::vec2 half = b.size * (camera.focalPixels() / s.z) * 0.5f;
        AppendQuad({s.x - half.x, s.y - half.y}, {s.x + half.x, s.y + half.y}, b.color, b.image, false, noClip);
        ReachQuad(reachOf(out_.commands.size() - 1));
        break;
      }
      case ItemKind::Particle: {
        flush();
        const Particle& p = list.particles()[item.index];
        const glm::vec3 s = camera.WorldToScreen(p.position);
        const float half = p.size * (camera.focalPixels() / s.z) * 0.5f;
        AppendQuad({s.x - half, s.y - half}, {s.x + half, s.y + half}, p.color, nullptr, false, noClip);
        ReachQuad(reachOf(out_.commands.size() - 1));
        break;
      }
      case ItemKind::Text: {
        flush();
        const WorldText& text = list.worldTexts()[item.index];
        const glm::vec3 s = camera.WorldToScreen(text.position);
        DrawCommand& command = out_.commands.emplace_back();
        command.kind = DrawCommandKind::Text;
        command.text = &text.text;
        command.style = &text.style;
        command.x = s.x;
        command.y = s.y;
        command.lineHeight = std::max(1.f, text.height * camera.focalPixels() / s.z);
        break;
      }
    }
    open = ~std::size_t{0};  // a sprite or a label came last
  }
  flush();
  worldReach_.resize(out_.commands.size(), kNone);
}

void GeometryPass::EmitScreen(const DrawList& list) {
  for (const ScreenItem& item : list.screenItems()) {
    ++out_.stats.screenItems;
    switch (item.kind) {
      case ScreenItemKind::Quad:
      case ScreenItemKind::Image: {
        const ScreenRect& r = item.rect;
        if (item.kind == ScreenItemKind::Quad) {
          AppendRect(r, item.color, item.clip);
        } else {
          AppendQuad({r.x, r.y}, {r.x + r.width, r.y + r.height}, item.color, item.image, item.greyscale, item.clip);
        }
        break;
      }
      case ScreenItemKind::Text: {
        DrawCommand& command = out_.commands.emplace_back();
        command.kind = DrawCommandKind::Text;
        command.text = &item.text;
        command.style = &item.style;
        command.x = item.rect.x;
        command.y = item.rect.y;
        command.clip = item.clip;
        break;
      }
      case ScreenItemKind::Triangles: {
        bool opaque = true;
        for (const ScreenVertex& v : item.vertices) opaque = opaque && v.color.a >= 1.f;
        DrawCommand& command = TrianglesCommand(out_, item.image, item.greyscale, item.clip, opaque);
        for (const ScreenVertex& v : item.vertices) {
          GeometryVertex& g = out_.vertices.emplace_back();
          g.x = v.position.x;
          g.y = v.position.y;
          g.r = ColorByte(v.color.r);
          g.g = ColorByte(v.color.g);
          g.b = ColorByte(v.color.b);
          g.a = ColorByte(v.color.a);
          g.u = v.uv.x;
          g.v = v.uv.y;
        }
        command.vertexCount += static_cast<std::uint32_t>(item.vertices.size());
        break;
      }
    }
  }
}

DrawCommand& GeometryPass::TrianglesCommand(FrameGeometry& to, const ImageRef& image, bool greyscale,
                                            const std::optional<ScreenRect>& clip, bool opaque) {
  if (!to.commands.empty()) {
    DrawCommand& last = to.commands.back();
    // Untextured runs share one command; a textured one is its own, so the backend binds it once.
    // Opaque and translucent runs stay apart: blending every pixel of the ground would cost dearly.
    if (last.kind == DrawCommandKind::Triangles && !last.image && !image && last.clip == clip && last.opaque == opaque)
      return last;
  }
  DrawCommand& command = to.commands.emplace_back();
  command.kind = DrawCommandKind::Triangles;
  command.firstVertex = static_cast<std::uint32_t>(to.vertices.size());
  command.image = image;
  command.greyscale = greyscale;
  command.clip = clip;
  command.opaque = opaque;
  return command;
}

void GeometryPass::AppendTriangle(FrameGeometry& to, const WorldTriangle& t) {
  DrawCommand& command = TrianglesCommand(to, nullptr, false, std::nullopt, t.corner[0].a == 255);
  to.vertices.insert(to.vertices.end(), t.corner, t.corner + 3);
  command.vertexCount += 3;
}

void GeometryPass::AppendQuad(glm::vec2 topLeft, glm::vec2 bottomRight, Color color, const ImageRef& image,
                              bool greyscale, const std::optional<ScreenRect>& clip) {
  std::uint8_t rgba[4];
  ToBytes(color, rgba);
  DrawCommand& command = TrianglesCommand(out_, image, greyscale, clip, rgba[3] == 255);
  if (image) {
    command.kind = DrawCommandKind::ImageRect;
    command.rect = {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
  }
  const GeometryVertex corners[4] = {
      {topLeft.x, topLeft.y, rgba[0], rgba[1], rgba[2], rgba[3], 0.f, 0.f},
      {bottomRight.x, topLeft.y, rgba[0], rgba[1], rgba[2], rgba[3], 1.f, 0.f},
      {bottomRight.x, bottomRight.y, rgba[0], rgba[1], rgba[2], rgba[3], 1.f, 1.f},
      {topLeft.x, bottomRight.y, rgba[0], rgba[1], rgba[2], rgba[3], 0.f, 1.f},
  };
  for (int index : {0, 1, 2, 0, 2, 3}) out_.vertices.push_back(corners[index]);
  command.vertexCount += 6;
}

void GeometryPass::ReachQuad(OcclusionPass::Bounds& reach) const {
  // Its six vertices, one by one as the occlusion pass would take them (one not a number is left out).
  for (auto v = out_.vertices.end() - 6; v != out_.vertices.end(); ++v)
    reach = {std::min(reach.x0, v->x), std::min(reach.y0, v->y), std::max(reach.x1, v->x), std::max(reach.y1, v->y)};
}

void GeometryPass::AppendRect(const ScreenRect& r, Color color, const std::optional<ScreenRect>& clip) {
  if (!(r.width > 0.f) || !(r.height > 0.f)) return;
  std::uint8_t rgba[4];
  ToBytes(color, rgba);
  DrawCommand& command = out_.commands.emplace_back();
  command.kind = DrawCommandKind::Rect;
  command.firstVertex = static_cast<std::uint32_t>(out_.vertices.size());
  command.clip = clip;
  command.opaque = rgba[3] == 255;
  command.rect = r;
  // Split along the rising diagonal: SDL's software rasteriser fills that pair about twice as fast as
  // the pair split along the falling one, for backends that draw the triangles.
  const GeometryVertex corners[4] = {
      {r.x, r.y, rgba[0], rgba[1], rgba[2], rgba[3], 0.f, 0.f},
      {r.x + r.width, r.y, rgba[0], rgba[1], rgba[2], rgba[3], 1.f, 0.f},
      {r.x + r.width, r.y + r.height, rgba[0], rgba[1], rgba[2], rgba[3], 1.f, 1.f},
      {r.x, r.y + r.height, rgba[0], rgba[1], rgba[2], rgba[3], 0.f, 1.f},
  };
  for (int index : {0, 1, 3, 1, 2, 3}) out_.vertices.push_back(corners[index]);
  command.vertexCount = 6;
}

}  // namespace engine
