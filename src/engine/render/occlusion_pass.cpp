#include "engine/render/occlusion_pass.h"

#include <algorithm>
#include <cmath>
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

std::size_t OcclusionPass::Apply(FrameGeometry& geometry, glm::vec2 viewport, std::size_t worldCommands) {
  const Box screen{0.f, 0.f, viewport.x, viewport.y};
  dropCommand_.assign(geometry.commands.size(), 0);
  dropTriangle_.assign(geometry.vertices.size() / 3, 0);
  FoldDimmers(geometry, screen);
  MarkHidden(geometry, screen);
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

void OcclusionPass::MarkHidden(const FrameGeometry& geometry, const Box& screen) {
  occluders_.clear();
  const auto& commands = geometry.commands;
  for (std::size_t i = commands.size(); i-- > 0;) {
    if (dropCommand_[i]) continue;
    const DrawCommand& command = commands[i];
    Box area = screen;
    if (command.clip) {
      area = {std::max(area.x0, command.clip->x), std::max(area.y0, command.clip->y),
              std::min(area.x1, command.clip->x + command.clip->width),
              std::min(area.y1, command.clip->y + command.clip->height)};
    }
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
    for (std::uint32_t v = command.firstVertex; v < command.firstVertex + command.vertexCount; ++v) {
      const GeometryVertex& g = geometry.vertices[v];
      reach = {std::min(reach.x0, g.x), std::min(reach.y0, g.y), std::max(reach.x1, g.x), std::max(reach.y1, g.y)};
    }
    near_.clear();
    for (const Box& o : occluders_) {
      if (o.x0 < reach.x1 && reach.x0 < o.x1 && o.y0 < reach.y1 && reach.y0 < o.y1) near_.push_back(o);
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
      } else {
        all = false;
      }
    }
    if (all) dropCommand_[i] = 1;
  }
}

std::size_t OcclusionPass::Compact(FrameGeometry& geometry, std::size_t worldCommands) {
  vertices_.clear();
  commands_.clear();
  std::size_t worldLeft = 0;
  FrameStats& stats = geometry.stats;
  for (std::size_t i = 0; i < geometry.commands.size(); ++i) {
    const DrawCommand& command = geometry.commands[i];
    const bool triangles = command.kind == DrawCommandKind::Triangles;
    std::uint64_t hidden = 0;
    if (triangles) {
      for (std::uint32_t v = command.firstVertex; v + 2 < command.firstVertex + command.vertexCount; v += 3)
        hidden += (dropCommand_[i] || dropTriangle_[v / 3]) ? 1 : 0;
      stats.trianglesHidden += hidden;
      if (i < worldCommands) stats.trianglesDrawn -= std::min(stats.trianglesDrawn, hidden);
    }
    if (dropCommand_[i]) {
      ++stats.commandsHidden;
      continue;
    }
    if (i < worldCommands) ++worldLeft;
    DrawCommand& kept = commands_.emplace_back(command);
    kept.firstVertex = static_cast<std::uint32_t>(vertices_.size());
    kept.vertexCount = 0;
    const auto from = geometry.vertices.begin();
    if (hidden == 0) {
      // Nothing of it is hidden: its whole triangles at once.
      const std::uint32_t whole = command.vertexCount - command.vertexCount % 3;
      vertices_.insert(vertices_.end(), from + command.firstVertex, from + command.firstVertex + whole);
      kept.vertexCount = whole;
      continue;
    }
    for (std::uint32_t v = command.firstVertex; v + 2 < command.firstVertex + command.vertexCount; v += 3) {
      if (dropTriangle_[v / 3]) continue;
      vertices_.insert(vertices_.end(), from + v, from + v + 3);
      kept.vertexCount += 3;
    }
  }
  std::swap(geometry.vertices, vertices_);
  std::swap(geometry.commands, commands_);
  return worldLeft;
}

}  // namespace engine
