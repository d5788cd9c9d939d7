// Which parts of the screen a frame must draw again when the target still holds the last frame, drawn
// over the same base: the boxes of the pieces (the world's over the base, then the interface's) that
// are not last frame's in the same order, where they are and where they were. Elsewhere every pixel
// meets the same pieces in the same order as last frame, so it is what a whole redraw would give. The
// rectangles come out disjoint, and a piece that a clip must not cut (a scaled copy, which SDL resamples
// by what is left of it) lies wholly inside one of them or outside them all.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class RedrawRegion {
 public:
  // Whole pixels, [x0, x1) × [y0, y1).
  struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool Contains(const Box& o) const { return x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1; }
    long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    static constexpr int kMargin = 2;
    // The pixels a drawing between these logical corners may touch: a margin of kMargin pixels for the
    // rasteriser's rounding and a label's snap to whole pixels. Inline with the two below: they run per
    // triangle.
    static Box Around(float x0, float y0, float x1, float y1) {
      // Cut towards zero, a pixel further out covers floor and ceil alike (floor is a library call
      // here); far outside the screen the numbers only need to stay outside it. Tested first, as
      // clamped they make the compiler branch on each.
      constexpr float kFar = 1e6f;
      if (!(x0 >= -kFar && x0 <= kFar && y0 >= -kFar && y0 <= kFar && x1 >= -kFar && x1 <= kFar && y1 >= -kFar &&
            y1 <= kFar)) {
        auto clamp = [](float& v) { v = std::min(std::max(v, -1e6f), 1e6f); };
        clamp(x0);
        clamp(y0);
        clamp(x1);
        clamp(y1);
      }
      return {static_cast<int>(x0) - 1 - kMargin, static_cast<int>(y0) - 1 - kMargin,
              static_cast<int>(x1) + 1 + kMargin, static_cast<int>(y1) + 1 + kMargin};
    }
    Box Intersect(const Box& o) const {
      return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    Box Union(const Box& o) const {
      if (empty()) return o;
      if (o.empty()) return *this;
      return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    friend bool operator==(const Box&, const Box&) = default;
  };

  // Marks are kept per tile of this many pixels; the rectangles are made of whole tiles.
  static constexpr int kTile = 16;
  // Two rectangles are drawn as one when their bounding box adds at most this many pixels.
  static constexpr long long kMergeSlack = 4 * kTile * kTile;
  // Past this share of the screen a whole redraw is cheaper than the pieces.
  static constexpr double kWholeShare = 0.7;

  // A piece of the frame: a hash of everything that decides its pixels, its box, and what the caller
  // knows it by (`source`, handed back with last frame's piece by Expected()).
  struct Piece {
    std::uint64_t key;
    Box box;
    std::uint64_t source;
  };
  static constexpr std::uint64_t kNoSource = ~std::uint64_t{0};

  // Starts a frame on a screen of `width` × `height` pixels. Without `comparable` (the target does not
  // hold the last frame over the same base) the whole screen is redrawn; the frame is noted all the same.
  void Begin(int width, int height, bool comparable);
  // The frame's next piece, in draw order. It is matched against last frame's at once: to the expected
  // one (the piece after the last match) when their keys agree, else to the first of its key further
  // on, the pieces passed over changing; matched to none, it changes itself.
  void AddPiece(std::uint64_t key, const Box& box, std::uint64_t source = kNoSource);
  // Last frame's piece that the next one is matched to if it has the same key, or null: a caller that
  // can tell the next piece is the same more cheaply than by its key hands it in by AddExpected.
  const Piece* Expected() const { return next_ < lastPieces_.size() ? &lastPieces_[next_] : nullptr; }
  // The next piece is Expected() again (same key, same box), now known by `source`.
  void AddExpected(std::uint64_t source) {
    pieces_.push_back({lastPieces_[next_].key, lastPieces_[next_].box, source});
    ++next_;
  }
  // Last frame's box of a piece with this key, which saves measuring it again.
  const Box* Recall(std::uint64_t key);
  // A piece that a clip must not cut.
  void AddWhole(const Box& box);
  void Finish();

  // Whether the whole screen is drawn again; otherwise `rects()`, possibly none.
  bool whole() const { return whole_; }
  const std::vector<Box>& rects() const { return rects_; }

 private:
  // A box changed: its tiles are marked in Finish, all in one loop.
  void Mark(const Box& box) {
    if (comparable_) changed_.push_back(box);
  }
  // Marks the tiles of every box changed.
  void MarkChanged();
  // Marks tiles [tx0, tx1] × [ty0, ty1] reaching past a row's first word.
  void MarkWide(unsigned tx0, unsigned tx1, unsigned ty0, unsigned ty1);
  // Last frame's first piece with this key at or after `from`, or -1.
  std::int32_t FindLast(std::uint64_t key, std::size_t from);
  void IndexLastPieces();
  // The first tile at or after `from` in a row of marks that is marked (`set`) or not, or tilesX_.
  int NextTile(const std::uint64_t* row, int from, bool set) const;
  void CollectRects();
  // Grows the rectangles until each whole piece is inside one or outside all; false when they came to
  // cover too much.
  bool KeepWholePiecesUncut();
  void MergeInto(Box grown);
  // Draws neighbouring rectangles as one where that adds few pixels (kMergeSlack).
  void MergeNeighbours();

  int width_ = 0, height_ = 0;
  int tilesX_ = 0, tilesY_ = 0;
  int rowWords_ = 0;  // words of marks per row of tiles
  bool comparable_ = false;
  bool whole_ = true;
  std::vector<std::uint64_t> dirty_;  // a bit per tile, rowWords_ words a row
  std::vector<Box> changed_;          // boxes whose tiles change
  std::vector<Piece> pieces_;
  std::vector<Piece> lastPieces_;  // in draw order
  std::size_t next_ = 0;           // last frame's piece after the last match
  // Last frame's pieces by key, made when first needed: an open-addressed table of the first index of
  // each key (in the low bits, under the generation that filled the slot), and from each piece the
  // next one with the same key.
  static constexpr std::uint64_t kIndexBits = 0xffffffffu;
  bool indexed_ = false;
  std::uint32_t generation_ = 0;
  std::vector<std::uint64_t> slots_;
  std::vector<std::int32_t> sameKey_;
  std::vector<Box> wholeBoxes_;
  std::vector<Box> rects_;
  std::vector<Box> open_;
  std::vector<Box> extended_;
};

}  // namespace engine
