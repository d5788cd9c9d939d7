// Which parts of the screen a frame must draw again when the target still holds the last frame, drawn
// over the same base: where anything of the world drawn over the base was last frame or is now, and
// the boxes of the interface's commands that are not last frame's in the same order. Elsewhere every
// pixel is what a whole redraw would give. The rectangles come out disjoint, and a command that a clip
// must not cut (a scaled copy, which SDL resamples by what is left of it) lies wholly inside one of them
// or outside them all.
#pragma once

#include <cstdint>
#include <utility>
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
    // The pixels a drawing between these logical corners may touch: a margin of two pixels for the
    // rasteriser's rounding and a label's snap to whole pixels.
    static Box Around(float x0, float y0, float x1, float y1);
    Box Intersect(const Box& o) const;
    Box Union(const Box& o) const;
    friend bool operator==(const Box&, const Box&) = default;
  };

  // Marks are kept per tile of this many pixels; the rectangles are made of whole tiles.
  static constexpr int kTile = 16;
  // Past this share of the screen a whole redraw is cheaper than the pieces.
  static constexpr double kWholeShare = 0.7;

  // Starts a frame on a screen of `width` × `height` pixels. Without `comparable` (the target does not
  // hold the last frame over the same base) the whole screen is redrawn; the frame is noted all the same.
  void Begin(int width, int height, bool comparable);
  // Something of the world drawn over the base: redrawn this frame and, where it was, the next.
  void AddMoving(const Box& box);
  // An interface command, in draw order, known by a hash of everything that decides its pixels.
  void AddCommand(std::uint64_t key, const Box& box);
  // Last frame's box of a command with this key, which saves measuring it again.
  const Box* Recall(std::uint64_t key) const;
  // A command, of the world or the interface, that a clip must not cut.
  void AddWhole(const Box& box);
  void Finish();

  // Whether the whole screen is drawn again; otherwise `rects()`, possibly none.
  bool whole() const { return whole_; }
  const std::vector<Box>& rects() const { return rects_; }

 private:
  struct Command {
    std::uint64_t key;
    Box box;
  };

  void Mark(std::vector<std::uint8_t>& tiles, const Box& box) const;
  void MarkChangedCommands();
  void CollectRects();
  // Grows the rectangles until each whole command is inside one or outside all; false when they came
  // to cover too much.
  bool KeepWholeCommandsUncut();
  void MergeInto(Box grown);

  int width_ = 0, height_ = 0;
  int tilesX_ = 0, tilesY_ = 0;
  bool comparable_ = false;
  bool whole_ = true;
  std::vector<std::uint8_t> moving_;     // this frame's world over the base, per tile
  std::vector<std::uint8_t> wasMoving_;  // last frame's
  std::vector<std::uint8_t> dirty_;
  std::vector<Command> commands_;
  std::vector<Command> lastCommands_;  // in draw order
  std::vector<Command> lastByKey_;     // sorted by key, for Recall
  std::vector<Box> wholeBoxes_;
  std::vector<Box> rects_;
  std::vector<Box> open_;
};

}  // namespace engine
