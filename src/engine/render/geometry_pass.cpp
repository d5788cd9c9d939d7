#include "engine/render/geometry_pass.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/color.h"
#include "engine/render/frame_signature.h"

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

bool OffScreen(const glm::vec2 (&p)[3], glm::vec2 viewport) {
  const float minX = std::min({p[0].x, p[1].x, p[2].x});
  const float maxX = std::max({p[0].x, p[1].x, p[2].x});
  const float minY = std::min({p[0].y, p[1].y, p[2].y});
  const float maxY = std::max({p[0].y, p[1].y, p[2].y});
  return maxX < 0.f || maxY < 0.f || minX > viewport.x || minY > viewport.y;
}

}  // namespace

const FrameGeometry& GeometryPass::Build(const DrawList& list, const Camera& camera) {
  out_.Clear();
  out_.clearColor = list.clearColor();
  triangles_.clear();
  items_.clear();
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
  const bool layered = staticLayerOn_ && PrepareStaticLayer(list, camera, frustum);
  const auto& meshes = list.meshes();
  for (std::uint32_t i = 0; i < meshes.size(); ++i) {
    if (!layered || !layer_.kept()[i]) CollectMesh(meshes[i], i, list.light(), camera, frustum);
  }
  CollectSprites(list, camera);
  if (layered) {
    AddKeptAgain(list, camera);
    out_.staticLayer = &layerOut_;
    out_.staticRevision = layer_.revision();
  }
  EmitWorld(list, camera);
  out_.worldCommands = out_.commands.size();
  EmitScreen(list);
  if (hideOccluded_) out_.worldCommands = occlusion_.Apply(out_, viewport_, out_.worldCommands);
  if (countPixels_) out_.CountPixels(viewport_);
  out_.FindCover(viewport_);
  out_.stats.commands = out_.commands.size();
  out_.stats.vertices = out_.vertices.size();
  return out_;
}

void GeometryPass::CollectMesh(const MeshInstance& instance, std::uint32_t index, const DirectionalLight& light,
                               const Camera& camera, const Frustum& frustum) {
  std::uint64_t sequence = static_cast<std::uint64_t>(index) << kSlotBits;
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
  const glm::mat4 toView =
      glm::mat4_cast(glm::conjugate(camera.rotation())) * glm::translate(glm::mat4(1.f), -camera.position()) * world;
  const glm::vec3 toLight = camera.WorldToView(camera.position() - glm::normalize(light.direction));
  const float ambient = std::clamp(light.ambient, 0.f, 1.f);
  const Color base = instance.color;
  for (const MeshTriangle& t : mesh.triangles()) {
    const glm::vec3 view[3] = {glm::vec3(toView * glm::vec4(t.a, 1.f)), glm::vec3(toView * glm::vec4(t.b, 1.f)),
                               glm::vec3(toView * glm::vec4(t.c, 1.f))};
    // The normal of the transformed corners stays right under uneven scale and mirroring.
    const glm::vec3 normal = glm::cross(view[1] - view[0], view[2] - view[0]);
    if (cullBackFaces_ && glm::dot(normal, view[0]) >= 0.f) {
      ++out_.stats.trianglesBackFacing;
      continue;
    }
    // Cut at the near plane and at a band a little outside the screen's edges: behind the camera nothing
    // projects sensibly, and far outside the screen the software rasteriser's numbers overflow.
    glm::vec3 polygon[2][kMaxCorners] = {{view[0], view[1], view[2]}};
    int corners = 3;
    int current = 0;
    for (std::size_t p = 0; p < clipPlanes_.size() && !wellInside; ++p) {
      const glm::vec4& plane = clipPlanes_[p];
      bool inside = true;
      for (int k = 0; k < corners && inside; ++k) inside = Distance(plane, polygon[current][k]) >= 0.f;
      if (inside) continue;
      corners = ClipPolygon(polygon[current], corners, plane, polygon[1 - current]);
      current = 1 - current;
      if (corners < 3) break;
    }
    if (corners < 3) {
      ++out_.stats.trianglesOutside;
      continue;
    }
    const glm::vec3* clipped = polygon[current];
    const float length = glm::length(normal);
    const float lit = length > 0.f ? std::max(0.f, glm::dot(normal / length, toLight)) : 0.f;
    const float shade = ambient + (1.f - ambient) * lit;
    WorldTriangle shaded;
    ToBytes({base.r * shade, base.g * shade, base.b * shade, base.a}, shaded.rgba);
    const float triangleDepth = (view[0].z + view[1].z + view[2].z) / 3.f;
    const bool byInstance = sort_ == DepthSort::ByInstance;
    for (int fan = 1; fan + 1 < corners; ++fan) {
      shaded.screen[0] = camera.ViewToScreen(clipped[0]);
      shaded.screen[1] = camera.ViewToScreen(clipped[fan]);
      shaded.screen[2] = camera.ViewToScreen(clipped[fan + 1]);
      if (OffScreen(shaded.screen, viewport_)) {
        ++out_.stats.trianglesOutside;
        continue;
      }
      if (seamPadding_ > 0.f && base.a >= 1.f) Dilate(shaded.screen, seamPadding_);
      items_.push_back({instance.layer, byInstance ? centre.z : triangleDepth, byInstance ? triangleDepth : 0.f,
                        sequence++, ItemKind::Triangle, static_cast<std::uint32_t>(triangles_.size())});
      triangles_.push_back(shaded);
    }
  }
}

void GeometryPass::CollectSprites(const DrawList& list, const Camera& camera) {
  const float nearZ = camera.nearPlane();
  std::uint64_t sequence = static_cast<std::uint64_t>(list.meshes().size()) << kSlotBits;
  auto collect = [&](glm::vec3 position, ItemKind kind, std::uint32_t index) {
    const float depth = camera.WorldToView(position).z;
    if (depth < nearZ) return;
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

void GeometryPass::EmitWorld(const DrawList& list, const Camera& camera) {
  // Through a lambda, so the comparison is inlined rather than called through a pointer each time.
  std::sort(items_.begin(), items_.end(), [](const SortItem& l, const SortItem& r) { return Before(l, r); });
  const std::optional<ScreenRect> noClip;
  for (const SortItem& item : items_) {
    switch (item.kind) {
      case ItemKind::Triangle: {
        const WorldTriangle& t = triangles_[item.index];
        AppendTriangle(out_, t.screen, t.rgba, noClip);
        ++out_.stats.trianglesDrawn;
        break;
      }
      case ItemKind::Billboard: {
        const Billboard& b = list.billboards()[item.index];
        const glm::vec3 s = camera.WorldToScreen(b.position);
        const glm::vec2 half = b.size * (camera.focalPixels() / s.z) * 0.5f;
        AppendQuad({s.x - half.x, s.y - half.y}, {s.x + half.x, s.y + half.y}, b.color, b.image, false, noClip);
        break;
      }
      case ItemKind::Particle: {
        const Particle& p = list.particles()[item.index];
        const glm::vec3 s = camera.WorldToScreen(p.position);
        const float half = p.size * (camera.focalPixels() / s.z) * 0.5f;
        AppendQuad({s.x - half, s.y - half}, {s.x + half, s.y + half}, p.color, nullptr, false, noClip);
        break;
      }
      case ItemKind::Text: {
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
  }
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

void GeometryPass::AppendTriangle(FrameGeometry& to, const glm::vec2 (&p)[3], const std::uint8_t (&rgba)[4],
                                  const std::optional<ScreenRect>& clip) {
  DrawCommand& command = TrianglesCommand(to, nullptr, false, clip, rgba[3] == 255);
  for (const glm::vec2& corner : p) {
    to.vertices.push_back({corner.x, corner.y, rgba[0], rgba[1], rgba[2], rgba[3], 0.f, 0.f});
  }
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
