// What of the battlefield does not move, kept drawn: the opaque mesh instances (ground, path, pads,
// trees, idle towers) that have looked the same for a few frames under a camera that has not moved.
// A backend draws them once into a layer of its own and each frame copies the layer instead of
// drawing them; the frame then draws only what moves, plus the kept instances that something moving
// reaches beneath them in painter's order, so that the pixels are exactly those of a whole redraw.
// Instances are known by a hash of what they draw (mesh serial, matrix, colour, layer).
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class StaticLayer {
 public:
  // A box on the screen in logical pixels, and where in painter's order something lies.
  struct Box {
    float x0 = 0.f, y0 = 0.f, x1 = -1.f, y1 = -1.f;
    bool Overlaps(const Box& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
    void Grow(float x, float y) {  // inline: it runs per corner of what moves
      if (empty()) {
        x0 = x1 = x;
        y0 = y1 = y;
        return;
      }
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x);
      y1 = std::max(y1, y);
    }
    bool empty() const { return x1 < x0; }
  };
  struct Order {
    int layer = 0;
    float depth = 0.f;
    float subDepth = 0.f;
    // Whether something at `a` may be drawn no later than something at `b` (ties count as earlier).
    static bool NotAfter(const Order& a, const Order& b) {
      // Painter's order: lower layers first, then farther (greater depth) first.
      if (a.layer != b.layer) return a.layer < b.layer;
      if (a.depth != b.depth) return a.depth > b.depth;
      return a.subDepth >= b.subDepth;
    }
  };
  // One kept instance: its key, where its triangles lie and in what span of painter's order.
  struct Record {
    std::uint64_t key = 0;
    Box box;
    Order first, last;
    std::uint32_t firstTriangle = 0, triangleCount = 0;  // into the pass's kept triangles
  };
  // Something drawn this frame: a moving instance or sprite, or a kept instance drawn again.
  struct Drawn {
    Box box;
    Order first;
  };

  // Frames an instance, and the camera, must stay unchanged before they are kept.
  static constexpr std::uint32_t kStableFrames = 3;
  // Kept-worthy instances drawn each frame outside the layer before it is made again with them.
  static constexpr std::size_t kRebuildFor = 4;

  // Notes this frame's scene (camera, light, screen) and its instances' keys in draw-list order, with
  // whether each may be kept at all (opaque). Then `kept()` says per instance whether the layer holds it.
  void Observe(std::uint64_t sceneKey, const std::vector<std::uint64_t>& keys, const std::vector<bool>& keepable);
  // The layer holds what this frame shows: the same scene, and every record's instance present, in order.
  bool valid() const { return valid_; }
  // Whether to make the layer again this frame (from `Candidates`).
  bool WantsRebuild() const;
  // Per instance: unchanged long enough to go into a new layer.
  const std::vector<bool>& candidates() const { return candidates_; }
  // Starts a new layer for the frame's scene; records are then added in draw-list order.
  void Reset();
  void Add(const Record& record, std::uint32_t instance);
  // After the last Add: the new layer holds exactly the candidates, so it is valid for this frame.
  void Finish();

  const std::vector<bool>& kept() const { return kept_; }
  const std::vector<Record>& records() const { return records_; }
  // The instance index in this frame's list of each record, when valid.
  const std::vector<std::uint32_t>& instances() const { return instanceOf_; }
  // Changes whenever the layer's content does: a backend redraws its copy then.
  std::uint64_t revision() const { return revision_; }

  // Which records must be drawn again over the layer: those that something drawn earlier in painter's
  // order overlaps, and so on through what those cover. `drawn` is what moves (quicker in order of layer);
  // flags (0 or 1) come out per record.
  static void Spread(const std::vector<Record>& records, const std::vector<Drawn>& drawn,
                     std::vector<std::uint8_t>& again);

 private:
  std::uint64_t sceneKey_ = 0;
  std::uint64_t layerScene_ = 0;
  std::uint32_t sceneAge_ = 0;
  bool hasLayer_ = false;
  bool valid_ = false;
  std::size_t stableOutside_ = 0;
  std::vector<Record> records_;
  std::vector<std::uint32_t> instanceOf_;
  std::vector<bool> kept_;
  std::vector<bool> candidates_;
  // A key and the frames it has stayed unchanged, in an open-addressed table.
  struct AgeSlot {
    std::uint64_t key = 0;
    std::uint32_t age = 0;
    bool used = false;
  };
  // The key's slot in the table: its own, or the free one where it would go.
  static AgeSlot& SlotFor(std::vector<AgeSlot>& table, std::uint64_t key);
  std::vector<AgeSlot> ages_ = std::vector<AgeSlot>(16);  // never empty: the first frame finds nothing
  std::vector<AgeSlot> nextAges_;
  std::uint64_t revision_ = 0;
};

}  // namespace engine
