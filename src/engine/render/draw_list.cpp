/*
 * Collects what a frame draws: world entries go into lists of their own, while screen entries
 * share one list in call order. Each screen entry is made by NewScreenItem, which copies the
 * innermost clip rect into it, so a clip must be pushed before the items it cuts and popped after
 * them. Mesh keys are worked out only when asked for, and again only for instances whose mesh
 * serial has changed.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/frame_signature.h"

namespace engine {

void DrawList::Clear() {
  // clear() keeps the capacity, so a steady frame allocates nothing new.
  meshes_.clear();
  // meshKeys_ may keep old values: with the serials gone, meshKeys() refills them with 0 and keys
  // every instance afresh.
  keyedSerials_.clear();
  billboards_.clear();
  particles_.clear();
  worldTexts_.clear();
  screenItems_.clear();
  clipStack_.clear();
}

void DrawList::AddMesh(const Mesh& mesh, const glm::mat4& world, Color color, int layer) {
  // The list keeps the mesh's address, not a copy, so the mesh must stay alive while the instance
  // is in use.
  meshes_.push_back({&mesh, world, color, layer});
}

const std::vector<std::uint64_t>& DrawList::meshKeys() const {
  // Instances are only ever added or cleared, so the keys made so far stay right but for the meshes.
  meshKeys_.resize(meshes_.size());
  keyedSerials_.resize(meshes_.size(), 0);
  for (std::size_t i = 0; i < meshes_.size(); ++i) {
    const std::uint64_t serial = meshes_[i].mesh ? meshes_[i].mesh->serial() : 0;
    // Serial 0 marks an instance not keyed yet or without a mesh, so it never counts as up to
    // date.
    if (keyedSerials_[i] == serial && serial != 0) continue;
    meshKeys_[i] = FrameSignature::OfMesh(meshes_[i]);
    keyedSerials_[i] = serial;
  }
  return meshKeys_;
}

void DrawList::AddWorldText(glm::vec3 position, std::string_view text, float height, const TextStyle& style) {
  if (text.empty()) return;
  worldTexts_.push_back({position, std::string(text), height, style});
}

void DrawList::PushClipRect(ScreenRect rect) {
  if (!clipStack_.empty()) {
    const ScreenRect& outer = clipStack_.back();
    const float x0 = std::max(rect.x, outer.x);
    const float y0 = std::max(rect.y, outer.y);
    const float x1 = std::min(rect.x + rect.width, outer.x + outer.width);
    const float y1 = std::min(rect.y + rect.height, outer.y + outer.height);
    // Rects that miss each other get size zero, not a negative one: an x of 120 against an outer
    // right edge of 100 gives -20, clamped to 0.
    rect = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
  }
  clipStack_.push_back(rect);
}

void DrawList::PopClipRect() {
  if (clipStack_.empty()) {
    Log::Warning("DrawList::PopClipRect: no clip rect to pop; a PushClipRect is missing");
    return;
  }
  clipStack_.pop_back();
}

ScreenItem& DrawList::NewScreenItem(ScreenItemKind kind) {
  ScreenItem& item = screenItems_.emplace_back();
  item.kind = kind;
  if (!clipStack_.empty()) item.clip = clipStack_.back();
  return item;
}

void DrawList::AddScreenQuad(ScreenRect rect, Color color) {
  ScreenItem& item = NewScreenItem(ScreenItemKind::Quad);
  item.rect = rect;
  item.color = color;
}

void DrawList::AddScreenImage(ScreenRect rect, ImageRef image, Color tint, bool greyscale) {
  if (!image) return;
  ScreenItem& item = NewScreenItem(ScreenItemKind::Image);
  item.rect = rect;
  item.image = std::move(image);
  item.color = tint;
  item.greyscale = greyscale;
}

void DrawList::AddScreenText(glm::vec2 position, std::string_view text, const TextStyle& style) {
  if (text.empty()) return;
  ScreenItem& item = NewScreenItem(ScreenItemKind::Text);
  item.rect = {position.x, position.y, 0.f, 0.f};
  item.text = std::string(text);
  item.style = style;
  item.color = style.color;
}

void DrawList::AddScreenTriangles(std::vector<ScreenVertex> vertices, ImageRef image) {
  // Drops a trailing partial triangle: 8 vertices become 6, and fewer than 3 leave nothing to add.
  vertices.resize(vertices.size() / 3 * 3);
  if (vertices.empty()) return;
  ScreenItem& item = NewScreenItem(ScreenItemKind::Triangles);
  item.vertices = std::move(vertices);
  item.image = std::move(image);
}

}  // namespace engine
