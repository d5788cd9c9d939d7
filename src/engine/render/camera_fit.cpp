#include "engine/render/camera_fit.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <vector>

namespace engine {

namespace {

// One screen axis in camera space: a point (a, depth) lies inside when low ≤ (a − pa) / (depth − pd) ≤ high,
// the bounds being the area's edges as slopes from the view's centre.
struct Axis {
  float low = 0.f;
  float high = 0.f;
};

// The camera coordinates (along the axis, along the view) of each point.
struct Projected {
  float a;
  float depth;
};

// Every point is inside along the axis when the camera's (pa, pd) keeps pa − low·pd ≤ minLow and
// pa − high·pd ≥ maxHigh: both edges touched gives the deepest the camera can stand for this axis.
struct Tight {
  float minLow;   // min over the points of a − low·depth
  float maxHigh;  // max over the points of a − high·depth
};

Tight BoundsAlong(const std::vector<Projected>& points, const Axis& axis) {
  Tight t{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
  for (const Projected& p : points) {
    t.minLow = std::min(t.minLow, p.a - axis.low * p.depth);
    t.maxHigh = std::max(t.maxHigh, p.a - axis.high * p.depth);
  }
  return t;
}

// Across the axis, with the camera's depth fixed: the position whose room to the low edge equals its
// room to the high edge (found by halving; the difference falls as the position grows).
float Centre(const std::vector<Projected>& points, const Axis& axis, float from, float to, float pd) {
  const auto difference = [&](float pa) {
    float lowRoom = std::numeric_limits<float>::max();
    float highRoom = std::numeric_limits<float>::max();
    for (const Projected& p : points) {
      const float slope = (p.a - pa) / (p.depth - pd);
      lowRoom = std::min(lowRoom, slope - axis.low);
      highRoom = std::min(highRoom, axis.high - slope);
    }
    return lowRoom - highRoom;
  };
  for (int i = 0; i < 48 && to - from > 1e-5f * (1.f + std::abs(from)); ++i) {
    const float mid = 0.5f * (from + to);
    (difference(mid) > 0.f ? from : to) = mid;
  }
  return 0.5f * (from + to);
}

}  // namespace

std::optional<glm::vec3> CameraFit::Position(const Camera& camera, std::span<const glm::vec3> points,
                                             const ScreenRect& area) {
  if (points.empty() || !(area.width > 0.f) || !(area.height > 0.f)) return std::nullopt;
  const float focal = camera.focalPixels();
  const glm::vec2 centre = camera.viewportSize() * 0.5f;
  // Screen x grows with the camera's right axis, screen y against its up axis.
  const Axis across{(area.x - centre.x) / focal, (area.x + area.width - centre.x) / focal};
  const Axis upward{(centre.y - (area.y + area.height)) / focal, (centre.y - area.y) / focal};
  const glm::vec3 right = camera.right(), up = camera.up(), forward = camera.forward();

  std::vector<Projected> xs, ys;
  xs.reserve(points.size());
  ys.reserve(points.size());
  float nearest = std::numeric_limits<float>::max();
  for (const glm::vec3& q : points) {
    const float depth = glm::dot(forward, q);
    xs.push_back({glm::dot(right, q), depth});
    ys.push_back({glm::dot(up, q), depth});
    nearest = std::min(nearest, depth);
  }
  const Tight tx = BoundsAlong(xs, across);
  const Tight ty = BoundsAlong(ys, upward);
  const float depthX = (tx.minLow - tx.maxHigh) / (across.high - across.low);
  const float depthY = (ty.minLow - ty.maxHigh) / (upward.high - upward.low);
  const float pd = std::min(depthX, depthY);
  if (!std::isfinite(pd) || nearest - pd < camera.nearPlane()) return std::nullopt;

  // Each axis allows a range across it at this depth; the tighter one's range is a single point.
  const float px = Centre(xs, across, tx.maxHigh + across.high * pd, tx.minLow + across.low * pd, pd);
  const float py = Centre(ys, upward, ty.maxHigh + upward.high * pd, ty.minLow + upward.low * pd, pd);
  return right * px + up * py + forward * pd;
}

}  // namespace engine
