#include "engine/render/occlusion_pass.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/core/color.h"

namespace engine {
namespace {

// Smaller occluders seldom hide anything and only lengthen the search.
constexpr float kMinOccluderArea = 400.f;
constexpr std::size_t kMaxOccluders = 32;
// A rectangle's edge pixels may go either way between a rasteriser's rules; what is hidden must stay
// this far inside it.
constexpr float kEdgeMargin = 1.f;

std::uint8_t Darken(std::uint8_t channel, int keep) {
  // As a blend of black at alpha 255 - keep computes it, so folding changes no pixel.
  return static_cast<std::uint8_t>(channel * keep / 255);
}

}  // namespace

std::size_t OcclusionPass::Apply(FrameGeometry& geometry, glm::vec2 viewport, std::size_t worldCommands,
                                 const std::vector<Bounds>* worldReach) {
  const Box screen{0.f, 0.f, viewport.x, viewport.y};
  dropCommand_.assign(geometry.commands.size(), 0);
  dropTriangle_.assign(geometry.vertices.size() / 3, 0);
  anyTriangle_ = false;
  FoldDimmers(geometry, screen);
  MarkHidden(geometry, screen, worldCommands, worldReach);
  return Compact(geometry, worldCommands);
}

void OcclusionPass::FoldDimmers(FrameGeometry& geometry, const Box& screen) {
  auto& commands = geometry.commands;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const DrawCommand& dimmer = commands[i];
    if (dimmer.kind != DrawCommandKind::Rect || dimmer.opaque) continue;
    const GeometryVertex& colour = geometry.vertices[dimmer.firstVertex];
    if (colour.r != 0 || colour.g != 0 || colour.b != 0) continue;
    Box area{dimmer.rect.x, dimmer.rect.y, dimmer.rect.x + dimmer.rect.width, dimmer.rect.y + dimmer.rect.height};
    if (dimmer.clip) {
      area.x0 = std::max(area.x0, dimmer.clip->x);
      area.y0 = std::max(area.y0, dimmer.clip->y);
      area.x1 = std::min(area.x1, dimmer.clip->x + dimmer.clip->width);
      area.y1 = std::min(area.y1, dimmer.clip->y + dimmer.clip->height);
    }
    if (area.x0 > screen.x0 || area.y0 > screen.y0 || area.x1 < screen.x1 || area.y1 < screen.y1) continue;
    // Everything before it, the clear colour included, is drawn that much darker instead.
    const int keep = 255 - colour.a;
    dropCommand_[i] = 1;
    for (std::size_t j = 0; j < i; ++j) {
      DrawCommand& under = commands[j];
      if (dropCommand_[j]) continue;
      if (under.kind == DrawCommandKind::Text) {
        under.shade *= static_cast<float>(keep) / 255.f;
        continue;
      }
      for (std::uint32_t v = under.firstVertex; v < under.firstVertex + under.vertexCount; ++v) {
        GeometryVertex& g = geometry.vertices[v];
        g.r = Darken(g.r, keep);
        g.g = Darken(g.g, keep);
        g.b = Darken(g.b, keep);
      }
    }
    Color& clear = geometry.clearColor;
    auto darken = [keep](float c) { return static_cast<float>(Darken(ColorByte(c), keep)) / 255.f; };
    clear = {darken(clear.r), darken(clear.g), darken(clear.b), clear.a};
  }
}

bool OcclusionPass::Hidden(const Box& box) const { return HiddenBy(occluders_, box); }

bool OcclusionPass::HiddenBy(const std::vector<Box>& occluders, const Box& box) {
  for (const Box& o : occluders) {
    if (box.x0 >= o.x0 + kEdgeMargin && box.y0 >= o.y0 + kEdgeMargin && box.x1 <= o.x1 - kEdgeMargin &&
        box.y1 <= o.y1 - kEdgeMargin)
      return true;
  }
  return false;
}

void OcclusionPass::MarkHidden(const FrameGeometry& geometry, const Box& screen, std::size_t worldCommands,
                               const std::vector<Bounds>* worldReach) {
  occluders_.clear();
  const auto& commands = geometry.commands;
  const auto areaOf = [&](const DrawCommand& command) {
    if (!command.clip) return screen;
    return Box{std::max(screen.x0, command.clip->x), std::max(screen.y0, command.clip->y),
               std::min(screen.x1, command.clip->x + command.clip->width),
               std::min(screen.y1, command.clip->y + command.clip->height)};
  };
  // A world command's box as the loop over its vertices would find it, from its given bounds.
  const auto worldReachOf = [&](std::size_t i, const Box& area) {
    const Bounds& b = (*worldReach)[i];
    return Box{std::min(area.x1, b.x0), std::min(area.y1, b.y0), std::max(area.x0, b.x1), std::max(area.y0, b.y1)};
  };
  const auto reaches = [](const Box& o, const Box& reach) {
    return o.x0 < reach.x1 && reach.x0 < o.x1 && o.y0 < reach.y1 && reach.y0 < o.y1;
  };
  std::size_t worldNearOf = ~std::size_t{0};  // how many occluders nearWorld_ was picked from
  for (std::size_t i = commands.size(); i-- > 0;) {
    if (dropCommand_[i]) continue;
    const DrawCommand& command = commands[i];
    const Box area = areaOf(command);
    if (command.kind == DrawCommandKind::Text) {
      // A label's size is the backend's to know: it goes only with its clip, or the whole screen.
      if (Hidden(area)) dropCommand_[i] = 1;
      continue;
    }
    if (command.kind == DrawCommandKind::Rect) {
      const ScreenRect& r = command.rect;
      const Box box{std::max(area.x0, r.x), std::max(area.y0, r.y), std::min(area.x1, r.x + r.width),
                    std::min(area.y1, r.y + r.height)};
      if (Hidden(box)) {
        dropCommand_[i] = 1;
        continue;
      }
      const float size = (box.x1 - box.x0) * (box.y1 - box.y0);
      if (command.opaque && box.x1 > box.x0 && box.y1 > box.y0 && size >= kMinOccluderArea &&
          occluders_.size() < kMaxOccluders && !Hidden(box)) {
        // Past the screen's edges nothing is drawn, so the margin is not needed there.
        occluders_.push_back({box.x0 <= screen.x0 ? screen.x0 - kEdgeMargin : box.x0,
                              box.y0 <= screen.y0 ? screen.y0 - kEdgeMargin : box.y0,
                              box.x1 >= screen.x1 ? screen.x1 + kEdgeMargin : box.x1,
                              box.y1 >= screen.y1 ? screen.y1 + kEdgeMargin : box.y1});
      }
      continue;
    }
    if (occluders_.empty()) continue;
    // Only the occluders that reach the command can hide its triangles: the battlefield's many
    // triangles mostly meet none, and are then not tested one by one.
    Box reach{area.x1, area.y1, area.x0, area.y0};
    const std::vector<Box>* candidates = &occluders_;
    if (worldReach && i < worldCommands) {
      reach = worldReachOf(i, area);
      if (worldNearOf != occluders_.size()) {
        // Those that reach none of the world's boxes stay out, while no occluder is added.
        Box all = reach;
        for (std::size_t j = 0; j < worldCommands; ++j) {
          const Box r = worldReachOf(j, areaOf(commands[j]));
          all = {std::min(all.x0, r.x0), std::min(all.y0, r.y0), std::max(all.x1, r.x1), std::max(all.y1, r.y1)};
        }
        nearWorld_.clear();
        for (const Box& o : occluders_) {
          if (reaches(o, all)) nearWorld_.push_back(o);
        }
        worldNearOf = occluders_.size();
      }
      candidates = &nearWorld_;
    } else {
      for (std::uint32_t v = command.firstVertex; v < command.firstVertex + command.vertexCount; ++v) {
        const GeometryVertex& g = geometry.vertices[v];
        reach = {std::min(reach.x0, g.x), std::min(reach.y0, g.y), std::max(reach.x1, g.x), std::max(reach.y1, g.y)};
      }
    }
    near_.clear();
    for (const Box& o : *candidates) {
      if (reaches(o, reach)) near_.push_back(o);
    }
    if (near_.empty()) continue;
    bool all = true;
    for (std::uint32_t v = command.firstVertex; v + 2 < command.firstVertex + command.vertexCount; v += 3) {
      const GeometryVertex* t = &geometry.vertices[v];
      const Box box{
          std::max(area.x0, std::min({t[0].x, t[1].x, t[2].x})), std::max(area.y0, std::min({t[0].y, t[1].y, t[2].y})),
          std::min(area.x1, std::max({t[0].x, t[1].x, t[2].x})), std::min(area.y1, std::max({t[0].y, t[1].y, t[2].y}))};
      if (HiddenBy(near_, box)) {
        dropTriangle_[v / 3] = 1;
        anyTriangle_ = true;
      } else {
        all = false;
      }
    }
    if (all) dropCommand_[i] = 1;
  }
}

std::size_t OcclusionPass::Compact(FrameGeometry& geometry, std::size_t worldCommands) {
  // In place: what is kept moves down over what is dropped, and nothing moves before the first drop.
  auto& commands = geometry.commands;
  auto& vertices = geometry.vertices;
  std::size_t worldLeft = 0;
  std::size_t commandsKept = 0;
  std::uint32_t verticesKept = 0;
  FrameStats& stats = geometry.stats;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const DrawCommand& command = commands[i];
    const std::uint32_t first = command.firstVertex;
    const std::uint32_t count = command.vertexCount;
    const bool triangles = command.kind == DrawCommandKind::Triangles;
    std::uint64_t hidden = 0;
    if (triangles && (dropCommand_[i] || anyTriangle_)) {
      for (std::uint32_t v = first; v + 2 < first + count; v += 3)
        hidden += (dropCommand_[i] || dropTriangle_[v / 3]) ? 1 : 0;
      stats.trianglesHidden += hidden;
      if (i < worldCommands) stats.trianglesDrawn -= std::min(stats.trianglesDrawn, hidden);
    }
    if (dropCommand_[i]) {
      ++stats.commandsHidden;
      continue;
    }
    if (i < worldCommands) ++worldLeft;
    if (commandsKept != i) commands[commandsKept] = std::move(commands[i]);
    DrawCommand& kept = commands[commandsKept++];
    kept.firstVertex = verticesKept;
    if (hidden == 0) {
      // Nothing of it is hidden: its whole triangles at once.
      const std::uint32_t whole = count - count % 3;
      if (verticesKept != first && whole > 0)
        std::memmove(&vertices[verticesKept], &vertices[first], whole * sizeof(GeometryVertex));
      verticesKept += whole;
      kept.vertexCount = whole;
      continue;
    }
    kept.vertexCount = 0;
    for (std::uint32_t v = first; v + 2 < first + count; v += 3) {
      if (dropTriangle_[v / 3]) continue;
      if (verticesKept != v) std::memmove(&vertices[verticesKept], &vertices[v], 3 * sizeof(GeometryVertex));
      verticesKept += 3;
      kept.vertexCount += 3;
    }
  }
  commands.erase(commands.begin() + static_cast<std::ptrdiff_t>(commandsKept), commands.end());
  vertices.resize(verticesKept);
  return worldLeft;
}

}  // namespace engine
