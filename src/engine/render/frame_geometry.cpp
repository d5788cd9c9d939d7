/*
 * Resets a frame's geometry and sums up a finished command list: how many pixels drawing it fills,
 * and whether one rectangle hides the clear colour. Both sums read the commands as they stand, so
 * they must run after the last command is added or dropped. The pixel count cuts each triangle by
 * the screen and its command's clip; the cover test needs only the commands' rectangles and clips.
 */
#include "engine/render/frame_geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The area of a triangle inside an axis-aligned rectangle: the triangle is cut by the rectangle's four
// sides (Sutherland-Hodgman) and the polygon left is measured by the shoelace formula.
double AreaInside(const GeometryVertex* t, const ScreenRect& r) {
  // A convex polygon gains at most one corner per cut, so four sides leave a triangle with at most
  // 3 + 4 = 7.
  constexpr int kMax = 9;
  glm::vec2 polygon[2][kMax] = {{{t[0].x, t[0].y}, {t[1].x, t[1].y}, {t[2].x, t[2].y}}};
  int count = 3;
  int current = 0;
  // Each side as (axis, bound, keep-below): x >= r.x, x <= r.x + width, likewise for y.
  const struct {
    int axis;
    float bound;
    bool below;
  } sides[4] = {{0, r.x, false}, {0, r.x + r.width, true}, {1, r.y, false}, {1, r.y + r.height, true}};
  for (const auto& side : sides) {
    const glm::vec2* in = polygon[current];
    glm::vec2* out = polygon[1 - current];
    int kept = 0;
    for (int i = 0; i < count; ++i) {
      const glm::vec2 a = in[i];
      const glm::vec2 b = in[(i + 1) % count];
      const float da = side.below ? side.bound - a[side.axis] : a[side.axis] - side.bound;
      const float db = side.below ? side.bound - b[side.axis] : b[side.axis] - side.bound;
      if (da >= 0.f) out[kept++] = a;
      // The signs differ here, so da - db is not zero. With bound 0, a at -2 and b at 6, the
      // factor is -2 / -8 = 0.25 and the new corner lands at -2 + 8 × 0.25 = 0.
      if ((da >= 0.f) != (db >= 0.f) && kept < kMax) out[kept++] = a + (b - a) * (da / (da - db));
    }
    count = kept;
    current = 1 - current;
    if (count < 3) return 0.0;
  }
  double twice = 0.0;
  const glm::vec2* p = polygon[current];
  for (int i = 0; i < count; ++i) {
    const glm::vec2 a = p[i];
    const glm::vec2 b = p[(i + 1) % count];
    twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  // The sum is negative for one winding and positive for the other; either must count as area.
  return std::abs(twice) * 0.5;
}

}  // namespace

// Leaves clearColor alone: GeometryPass::Build sets it right after this call.
void FrameGeometry::Clear() {
  vertices.clear();
  commands.clear();
  stats = {};
  screenCovered = false;
  staticLayer = nullptr;
  staticRevision = 0;
  worldCommands = 0;
}

// One rectangle must cover the screen alone: two opaque halves side by side leave the flag false.
void FrameGeometry::FindCover(glm::vec2 viewport) {
  screenCovered = false;
  for (const DrawCommand& command : commands) {
    if (command.kind != DrawCommandKind::Rect || !command.opaque) continue;
    const ScreenRect& r = command.rect;
    const bool whole = r.x <= 0.f && r.y <= 0.f && r.x + r.width >= viewport.x && r.y + r.height >= viewport.y;
    const ScreenRect* c = command.clip ? &*command.clip : nullptr;
    const bool unclipped =
        !c || (c->x <= 0.f && c->y <= 0.f && c->x + c->width >= viewport.x && c->y + c->height >= viewport.y);
    if (whole && unclipped) {
      screenCovered = true;
      return;
    }
  }
}

void FrameGeometry::CountPixels(glm::vec2 viewport) {
  stats.pixelsFilled = 0;
  stats.pixelsBlended = 0;
  const ScreenRect screen{0.f, 0.f, viewport.x, viewport.y};
  for (const DrawCommand& command : commands) {
    if (command.kind == DrawCommandKind::Text) continue;
    ScreenRect area = screen;
    if (command.clip) {
      const float x0 = std::max(screen.x, command.clip->x);
      const float y0 = std::max(screen.y, command.clip->y);
      const float x1 = std::min(screen.x + screen.width, command.clip->x + command.clip->width);
      const float y1 = std::min(screen.y + screen.height, command.clip->y + command.clip->height);
      if (x1 <= x0 || y1 <= y0) continue;
      area = {x0, y0, x1 - x0, y1 - y0};
    }
    double pixels = 0.0;
    // Written as i + 2 because vertexCount - 2 would wrap round for an empty command.
    for (std::uint32_t i = 0; i + 2 < command.vertexCount; i += 3) {
      pixels += AreaInside(&vertices[command.firstVertex + i], area);
    }
    // Rounded once per command: two triangles of half a pixel each count as 1, not 2.
    const auto whole = static_cast<std::uint64_t>(std::llround(pixels));
    stats.pixelsFilled += whole;
    if (!command.opaque || command.image) stats.pixelsBlended += whole;
  }
}

}  // namespace engine
