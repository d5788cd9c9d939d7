// GeometryPass's use of the static layer: which instances it keeps, making it, and what of it a frame
// must draw again (see StaticLayer for why the pixels stay those of a whole redraw).
#include <algorithm>
#include <cmath>

#include "engine/core/color.h"
#include "engine/render/frame_signature.h"
#include "engine/render/geometry_pass.h"

namespace engine {
namespace {

// A pixel around every box: the rasteriser's edge rules and a label's snap to whole pixels.
constexpr float kMargin = 2.f;

// Takes the box by value, so the caller's own copy stays as it was. Records and moving things are
// both padded, so two boxes whose unpadded edges lie less than 4 pixels apart already overlap.
StaticLayer::Box Padded(StaticLayer::Box box) {
  return {box.x0 - kMargin, box.y0 - kMargin, box.x1 + kMargin, box.y1 + kMargin};
}

}  // namespace

// Looks for a quad of the screen part that is black once rounded to bytes, not fully opaque, and
// covers the whole viewport after its clip is applied. A quad of 800 by 600 clipped to a width of
// 400 does not count on an 800-pixel-wide viewport. One quad has to cover the view alone; two
// halves side by side are not added up.
bool GeometryPass::HasFullScreenDimmer(const DrawList& list, glm::vec2 viewport) {
  for (const ScreenItem& item : list.screenItems()) {
    if (item.kind != ScreenItemKind::Quad || ColorByte(item.color.a) == 255) continue;
    if (ColorByte(item.color.r) != 0 || ColorByte(item.color.g) != 0 || ColorByte(item.color.b) != 0) continue;
    float x0 = item.rect.x, y0 = item.rect.y, x1 = item.rect.x + item.rect.width, y1 = item.rect.y + item.rect.height;
    // The clip can shrink the rectangle but not widen it; where the two do not meet, the edges
    // cross and the cover test below fails.
    if (item.clip) {
      x0 = std::max(x0, item.clip->x);
      y0 = std::max(y0, item.clip->y);
      x1 = std::min(x1, item.clip->x + item.clip->width);
      y1 = std::min(y1, item.clip->y + item.clip->height);
    }
    if (x0 <= 0.f && y0 <= 0.f && x1 >= viewport.x && y1 >= viewport.y) return true;
  }
  return false;
}

// Tells the layer what this frame looks like, then rebuilds it if it asks for that. A rebuild uses
// the scratch vectors of the frame itself, so this has to run before the frame's own meshes are
// collected, and after viewport_ is set.
bool GeometryPass::PrepareStaticLayer(const DrawList& list, const Camera& camera, const Frustum& frustum) {
  const auto& meshes = list.meshes();
  keepable_.resize(meshes.size());
  for (std::size_t i = 0; i < meshes.size(); ++i) keepable_[i] = meshes[i].mesh && ColorByte(meshes[i].color.a) == 255;
  // Holds what changes the look of all kept triangles at once: camera, clear colour, light and the
  // pass's own settings. A new setting that alters the triangles must be added here, or a layer
  // made under the old value would go on being used.
  HashStream scene;
  FrameSignature::AddCamera(scene, camera);
  FrameSignature::AddColor(scene, list.clearColor());
  const DirectionalLight& light = list.light();
  scene.Add(light.direction.x).Add(light.direction.y).Add(light.direction.z).Add(light.ambient);
  // Packs two settings into one number: ByInstance with culling on gives 1 << 1 | 1 = 3,
  // ByTriangle with culling off gives 0.
  scene.Add(static_cast<std::uint64_t>(sort_) << 1 | (cullBackFaces_ ? 1u : 0u)).Add(seamPadding_);
  // Comes before the dimmer test, so the layer goes on observing the scene during frames that do
  // not use it.
  layer_.Observe(scene.value(), list.meshKeys(), keepable_);
  // A dimmer folded into the colours beneath it would darken the layer too: such frames draw whole.
  if (hideOccluded_ && HasFullScreenDimmer(list, viewport_)) return false;
  if (layer_.WantsRebuild()) BuildStaticLayer(list, camera, frustum);
  return layer_.valid();
}

void GeometryPass::BuildStaticLayer(const DrawList& list, const Camera& camera, const Frustum& frustum) {
  // CollectMesh and the steps after it may count into out_.stats; the saved copy is put back at
  // the end so that making the layer does not alter the frame's own counts.
  const FrameStats counted = out_.stats;
  layer_.Reset();
  kept_.clear();
  layerOut_.Clear();
  layerOut_.clearColor = list.clearColor();
  items_.clear();
  runs_.clear();
  triangles_.clear();
  reachedExact_ = true;
  const auto& meshes = list.meshes();
  const std::vector<bool>& candidates = layer_.candidates();
  for (std::uint32_t i = 0; i < meshes.size(); ++i) {
    if (candidates[i]) CollectMesh(meshes[i], i, camera, frustum);
  }
  // Collected in list order, each instance's triangles together: one record per candidate.
  std::size_t item = 0;
  for (std::uint32_t i = 0; i < meshes.size(); ++i) {
    if (!candidates[i]) continue;
    StaticLayer::Record record;
    record.key = list.meshKeys()[i];
    record.firstTriangle = static_cast<std::uint32_t>(kept_.size());
    // The high bits of sequence are the instance's index, so the item cursor advances through one
    // instance's triangles and stops at the next. Instance 3, triangle 5 is 3 * 2^24 + 5 =
    // 50331653, which shifts back to 3. A candidate that yielded no triangles leaves the cursor
    // where it is and gets a record with a count of 0.
    for (; item < items_.size() && (items_[item].sequence >> kSlotBits) == i; ++item) {
      const SortItem& s = items_[item];
      const WorldTriangle& t = triangles_[s.index];
      const StaticLayer::Order order{s.layer, s.depth, s.subDepth};
      // The first triangle of the record sets both ends of its order range; later ones widen it.
      if (kept_.size() == record.firstTriangle) {
        record.first = record.last = order;
      } else {
        if (StaticLayer::Order::NotAfter(order, record.first)) record.first = order;
        if (StaticLayer::Order::NotAfter(record.last, order)) record.last = order;
      }
      for (const GeometryVertex& corner : t.corner) record.box.Grow(corner.x, corner.y);
      // Keeps just the low 24 bits, the triangle's place within its mesh. AddKeptAgain joins them
      // to the instance's index again.
      kept_.push_back({t, s.layer, s.depth, s.subDepth,
                       static_cast<std::uint32_t>(s.sequence & ((std::uint64_t{1} << kSlotBits) - 1))});
    }
    record.triangleCount = static_cast<std::uint32_t>(kept_.size()) - record.firstTriangle;
    if (!record.box.empty()) record.box = Padded(record.box);
    layer_.Add(record, i);
  }
  // Sorting fills order_ with indices, so the layer is painted back to front while kept_ stays
  // grouped by record, as firstTriangle and triangleCount require.
  SortItems();
  for (const std::uint32_t at : order_) AppendTriangle(layerOut_, triangles_[items_[at].index]);
  layer_.Finish();
  keptExact_ = reachedExact_;
  items_.clear();
  runs_.clear();
  triangles_.clear();
  out_.stats = counted;
  // Must follow the restore above, which would otherwise overwrite it.
  out_.stats.layerRebuilt = 1;
}

// Finds what the moving things cover, lets Spread mark the records to be drawn over again, and
// appends their triangles to items_ and triangles_. The frame's own meshes and sprites must be
// collected by now, and the sort must come afterwards, since the added triangles land behind the
// sprites in items_ whatever their depth.
void GeometryPass::AddKeptAgain(const DrawList& list, const Camera& camera) {
  // What moves, one box per instance (as CollectMesh found it) or per sprite.
  drawn_.clear();
  for (const Reach& reach : reached_) drawn_.push_back({Padded(reach.box), reach.first});
  for (std::size_t i = spritesFrom_; i < items_.size(); ++i) {
    const SortItem& s = items_[i];
    StaticLayer::Box box;
    const StaticLayer::Order order{s.layer, s.depth, s.subDepth};
    switch (s.kind) {
      case ItemKind::Triangle:
        continue;  // none among the sprites
      case ItemKind::Billboard:
      case ItemKind::Particle: {
        const bool billboard = s.kind == ItemKind::Billboard;
        const glm::vec3 position = billboard ? list.billboards()[s.index].position : list.particles()[s.index].position;
        const glm::vec2 size = billboard ? list.billboards()[s.index].size : glm::vec2(list.particles()[s.index].size);
        const glm::vec3 p = camera.WorldToScreen(position);
        // World size to half a size in pixels: a size of 2 at depth 10 with 800 focal pixels gives
        // 2 * 80 * 0.5 = 80 pixels to each side of the centre.
        const glm::vec2 half = size * (camera.focalPixels() / p.z) * 0.5f;
        box.Grow(p.x - half.x, p.y - half.y);
        box.Grow(p.x + half.x, p.y + half.y);
        break;
      }
      case ItemKind::Text: {
        // No glyph is wider than its line is high, so a line of n bytes is at most n line heights wide.
        const WorldText& text = list.worldTexts()[s.index];
        const glm::vec3 p = camera.WorldToScreen(text.position);
        const float line = std::max(1.f, text.height * camera.focalPixels() / p.z);
        std::size_t lines = 1, longest = 0, current = 0;
        for (char c : text.text) {
          if (c == '\n') {
            ++lines;
            current = 0;
          } else {
            // Counts bytes, so a character of several bytes makes the box wider than needed, which
            // at worst draws more again. "ab\ncde" gives 2 lines and a longest of 3: at 10 pixels
            // a line, a box of 30 by 20 before the margins.
            longest = std::max(longest, ++current);
          }
        }
        const float w = static_cast<float>(longest) * line;
        const float h = static_cast<float>(lines) * line;
        const float x0 = p.x - text.style.pivot.x * w;
        const float y0 = p.y - text.style.pivot.y * h;
        box.Grow(x0 - 1.f, y0 - 1.f);
        box.Grow(x0 + w + 1.f, y0 + h + 1.f);
        break;
      }
    }
    drawn_.push_back({Padded(box), order});
  }
  // In order of layer, for Spread: a pass per layer, as a frame holds only a few of them.
  int lowest = 0, highest = 0;
  for (std::size_t i = 0; i < drawn_.size(); ++i) {
    lowest = i == 0 ? drawn_[i].first.layer : std::min(lowest, drawn_[i].first.layer);
    highest = i == 0 ? drawn_[i].first.layer : std::max(highest, drawn_[i].first.layer);
  }
  // Subtracts in 64 bits, as the distance between two ints may not fit in an int. Layers 0 to 7
  // take the passes, 0 to 8 the sort. The passes keep the order within a layer but std::sort need
  // not, so nothing later may count on it.
  if (static_cast<std::int64_t>(highest) - lowest < 8) {
    byLayer_.clear();
    for (int layer = lowest; layer <= highest; ++layer) {
      for (const StaticLayer::Drawn& d : drawn_) {
        if (d.first.layer == layer) byLayer_.push_back(d);
      }
    }
    std::swap(drawn_, byLayer_);
  } else {
    std::sort(drawn_.begin(), drawn_.end(),
              [](const StaticLayer::Drawn& l, const StaticLayer::Drawn& r) { return l.first.layer < r.first.layer; });
  }
  StaticLayer::Spread(layer_.records(), drawn_, again_);
  const auto& records = layer_.records();
  for (std::size_t r = 0; r < records.size(); ++r) {
    if (!again_[r]) continue;
    // A run is the half-open range its triangles are about to fill: with 40 items and 12 triangles
    // it is 40 to 52. It has to be noted before they are appended, and a record without triangles
    // adds no run.
    if (records[r].triangleCount > 0)
      runs_.push_back({static_cast<std::uint32_t>(items_.size()),
                       static_cast<std::uint32_t>(items_.size() + records[r].triangleCount)});
    const std::uint64_t instance = layer_.instances()[r];
    for (std::uint32_t k = records[r].firstTriangle; k < records[r].firstTriangle + records[r].triangleCount; ++k) {
      const KeptTriangle& t = kept_[k];
      // Rebuilds the sequence from the instance's index and the kept slot, so equal depths are
      // settled by list order as for freshly collected triangles. The index is the size of
      // triangles_ before the push below, so the two pushes must stay in this order.
      items_.push_back({t.layer, t.depth, t.subDepth, instance << kSlotBits | t.slot, ItemKind::Triangle,
                        static_cast<std::uint32_t>(triangles_.size())});
      triangles_.push_back(t.triangle);
      ++out_.stats.trianglesFromLayerAgain;
    }
  }
  out_.stats.trianglesInLayer = kept_.size();
}

}  // namespace engine
