#include "engine/render/redraw_region.h"

#include <algorithm>

namespace engine {

void RedrawRegion::Begin(int width, int height, bool comparable) {
  const bool sameScreen = width == width_ && height == height_;
  width_ = width;
  height_ = height;
  tilesX_ = (width + kTile - 1) / kTile;
  tilesY_ = (height + kTile - 1) / kTile;
  comparable_ = comparable && sameScreen;
  dirty_.assign(static_cast<std::size_t>(tilesX_) * static_cast<std::size_t>(tilesY_), 0);
  pieces_.clear();
  wholeBoxes_.clear();
  rects_.clear();
}

void RedrawRegion::Mark(const Box& box) {
  const Box on = box.Intersect({0, 0, width_, height_});
  if (on.empty()) return;
  // On the screen every number is at least 0, so the tiles come by unsigned division (a shift).
  const auto tile = [](int pixel) { return static_cast<std::size_t>(static_cast<unsigned>(pixel) / kTile); };
  const std::size_t tx0 = tile(on.x0), tx1 = tile(on.x1 - 1), ty1 = tile(on.y1 - 1);
  const auto columns = static_cast<std::size_t>(tilesX_);
  for (std::size_t ty = tile(on.y0); ty <= ty1; ++ty) {
    std::uint8_t* row = dirty_.data() + ty * columns;
    std::fill(row + tx0, row + tx1 + 1, std::uint8_t{1});
  }
}

const RedrawRegion::Box* RedrawRegion::Recall(std::uint64_t key) const {
  const std::int32_t at = FindLast(key, 0);
  return at >= 0 ? &lastPieces_[static_cast<std::size_t>(at)].box : nullptr;
}

std::int32_t RedrawRegion::FindLast(std::uint64_t key, std::size_t from) const {
  if (slots_.empty()) return -1;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = (key ^ (key >> 29)) & mask;; slot = (slot + 1) & mask) {
    std::int32_t at = slots_[slot];
    if (at < 0) return -1;
    if (lastPieces_[static_cast<std::size_t>(at)].key != key) continue;
    while (at >= 0 && static_cast<std::size_t>(at) < from) at = sameKey_[static_cast<std::size_t>(at)];
    return at;
  }
}

void RedrawRegion::IndexLastPieces() {
  std::size_t size = 16;
  while (size < 2 * lastPieces_.size()) size *= 2;
  slots_.assign(size, -1);
  sameKey_.assign(lastPieces_.size(), -1);
  const std::size_t mask = size - 1;
  // From the back, so that each key's chain runs from its first piece onwards.
  for (std::size_t i = lastPieces_.size(); i-- > 0;) {
    const std::uint64_t key = lastPieces_[i].key;
    std::size_t slot = (key ^ (key >> 29)) & mask;
    while (slots_[slot] >= 0 && lastPieces_[static_cast<std::size_t>(slots_[slot])].key != key)
      slot = (slot + 1) & mask;
    sameKey_[i] = slots_[slot];
    slots_[slot] = static_cast<std::int32_t>(i);
  }
}

void RedrawRegion::AddWhole(const Box& box) {
  const Box on = box.Intersect({0, 0, width_, height_});
  if (!on.empty()) wholeBoxes_.push_back(on);
}

void RedrawRegion::Finish() {
  whole_ = true;
  if (comparable_) {
    MarkChangedPieces();
    CollectRects();
    MergeNeighbours();
    long long area = 0;
    const bool kept = KeepWholePiecesUncut();
    for (const Box& r : rects_) area += r.area();
    whole_ = !kept || static_cast<double>(area) > kWholeShare * static_cast<double>(width_) * height_;
  }
  if (whole_) rects_.assign(1, {0, 0, width_, height_});
  std::swap(lastPieces_, pieces_);
  IndexLastPieces();
}

void RedrawRegion::MarkChangedPieces() {
  // This frame's pieces matched in order against last frame's, each to the first of its key after the
  // last match: the pairs found are the same pieces in the same order, so only the pieces left
  // unmatched on either side change pixels.
  std::size_t next = 0;
  for (const Piece& now : pieces_) {
    if (next < lastPieces_.size() && lastPieces_[next].key == now.key) {
      ++next;
      continue;
    }
    const std::int32_t at = FindLast(now.key, next);
    if (at < 0) {
      Mark(now.box);
      continue;
    }
    for (std::size_t k = next; k < static_cast<std::size_t>(at); ++k) Mark(lastPieces_[k].box);
    next = static_cast<std::size_t>(at) + 1;
  }
  for (std::size_t k = next; k < lastPieces_.size(); ++k) Mark(lastPieces_[k].box);
}

void RedrawRegion::CollectRects() {
  // Runs of marked tiles row by row; a run with the same span as one in the row above extends it.
  open_.clear();
  std::vector<Box> extended;
  for (int ty = 0; ty <= tilesY_; ++ty) {
    extended.clear();
    if (ty < tilesY_) {
      const std::uint8_t* row = dirty_.data() + static_cast<std::size_t>(ty) * static_cast<std::size_t>(tilesX_);
      for (int tx = 0; tx < tilesX_;) {
        if (!row[tx]) {
          ++tx;
          continue;
        }
        const int start = tx;
        while (tx < tilesX_ && row[tx]) ++tx;
        const auto above = std::find_if(open_.begin(), open_.end(),
                                        [&](const Box& b) { return b.x0 == start && b.x1 == tx && b.y1 == ty; });
        if (above != open_.end()) {
          Box grown = *above;
          grown.y1 = ty + 1;
          open_.erase(above);
          extended.push_back(grown);
        } else {
          extended.push_back({start, ty, tx, ty + 1});
        }
      }
    }
    for (const Box& done : open_) {
      rects_.push_back(
          {done.x0 * kTile, done.y0 * kTile, std::min(done.x1 * kTile, width_), std::min(done.y1 * kTile, height_)});
    }
    std::swap(open_, extended);
  }
}

void RedrawRegion::MergeNeighbours() {
  // Rectangles of one changed shape (a walking enemy's tiles come out as a few, row by row) are drawn
  // as their bounding box when it adds few pixels: a triangle reaching two of them is handed to the
  // rasteriser twice, at a cost of its own each time, while a pixel more costs little.
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < rects_.size() && !merged; ++i) {
      for (std::size_t j = i + 1; j < rects_.size() && !merged; ++j) {
        const Box both = rects_[i].Union(rects_[j]);
        if (both.area() - rects_[i].area() - rects_[j].area() > kMergeSlack) continue;
        rects_[j] = rects_.back();
        rects_.pop_back();
        rects_[i] = rects_.back();
        rects_.pop_back();
        MergeInto(both);
        merged = true;
      }
    }
  }
}

void RedrawRegion::MergeInto(Box grown) {
  // Takes in every rectangle the grown one overlaps, until it overlaps none.
  for (bool took = true; took;) {
    took = false;
    for (std::size_t i = 0; i < rects_.size();) {
      if (rects_[i].Overlaps(grown)) {
        grown = grown.Union(rects_[i]);
        rects_[i] = rects_.back();
        rects_.pop_back();
        took = true;
      } else {
        ++i;
      }
    }
  }
  rects_.push_back(grown);
}

bool RedrawRegion::KeepWholePiecesUncut() {
  const long long limit = static_cast<long long>(kWholeShare * static_cast<double>(width_) * height_);
  for (bool changed = true; changed;) {
    changed = false;
    for (const Box& w : wholeBoxes_) {
      bool touched = false, inside = false;
      for (const Box& r : rects_) {
        if (!r.Overlaps(w)) continue;
        touched = true;
        inside = r.Contains(w);
        if (!inside) break;
      }
      if (!touched || inside) continue;
      MergeInto(w);
      changed = true;
      if (rects_.back().area() > limit) return false;
    }
  }
  return true;
}

}  // namespace engine
