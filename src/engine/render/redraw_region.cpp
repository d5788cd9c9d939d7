#include "engine/render/redraw_region.h"

#include <algorithm>
#include <bit>

namespace engine {

void RedrawRegion::Begin(int width, int height, bool comparable) {
  const bool sameScreen = width == width_ && height == height_;
  width_ = width;
  height_ = height;
  tilesX_ = (width + kTile - 1) / kTile;
  tilesY_ = (height + kTile - 1) / kTile;
  rowWords_ = (tilesX_ + 63) / 64;
  comparable_ = comparable && sameScreen;
  dirty_.assign(static_cast<std::size_t>(rowWords_) * static_cast<std::size_t>(tilesY_), 0);
  changed_.clear();
  pieces_.clear();
  pieces_.reserve(lastPieces_.size());
  next_ = 0;
  wholeBoxes_.clear();
  rects_.clear();
}

void RedrawRegion::MarkChanged() {
  // The members in locals: the marks written could be them as far as the compiler knows.
  const int width = width_, height = height_;
  const auto stride = static_cast<std::size_t>(rowWords_);
  std::uint64_t* const dirty = dirty_.data();
  for (const Box& box : changed_) {
    const int x0 = std::max(box.x0, 0), y0 = std::max(box.y0, 0);
    const int x1 = std::min(box.x1, width), y1 = std::min(box.y1, height);
    if (x1 <= x0 || y1 <= y0) continue;
    // On the screen every number is at least 0, so the tiles come by unsigned division (a shift).
    const auto tile = [](int pixel) { return static_cast<unsigned>(pixel) / kTile; };
    const unsigned tx0 = tile(x0), tx1 = tile(x1 - 1), ty0 = tile(y0), ty1 = tile(y1 - 1);
    if (tx1 >= 64) {
      MarkWide(tx0, tx1, ty0, ty1);
      continue;
    }
    // Almost always: the first word of each row, all of a screen up to 1024 pixels wide.
    const std::uint64_t bits = (~std::uint64_t{0} << tx0) & (~std::uint64_t{0} >> (63 - tx1));
    std::uint64_t* row = dirty + ty0 * stride;
    for (unsigned ty = ty0; ty <= ty1; ++ty, row += stride) *row |= bits;
  }
}

void RedrawRegion::MarkWide(unsigned tx0, unsigned tx1, unsigned ty0, unsigned ty1) {
  const unsigned w0 = tx0 / 64, w1 = tx1 / 64;
  const std::uint64_t first = ~std::uint64_t{0} << (tx0 % 64), last = ~std::uint64_t{0} >> (63 - tx1 % 64);
  const auto stride = static_cast<std::size_t>(rowWords_);
  std::uint64_t* row = dirty_.data() + ty0 * stride;
  for (unsigned ty = ty0; ty <= ty1; ++ty, row += stride) {
    if (w0 == w1) {
      row[w0] |= first & last;
      continue;
    }
    row[w0] |= first;
    for (unsigned w = w0 + 1; w < w1; ++w) row[w] = ~std::uint64_t{0};
    row[w1] |= last;
  }
}

void RedrawRegion::AddPiece(std::uint64_t key, const Box& box, std::uint64_t source) {
  pieces_.push_back({key, box, source});
  // Matched each to the first of its key after the last match, the pairs found are the same pieces in
  // the same order, so only the pieces left unmatched on either side change pixels.
  if (next_ < lastPieces_.size() && lastPieces_[next_].key == key) {
    ++next_;
    return;
  }
  const std::int32_t at = FindLast(key, next_);
  if (at < 0) {
    Mark(box);
    return;
  }
  for (std::size_t k = next_; k < static_cast<std::size_t>(at); ++k) Mark(lastPieces_[k].box);
  next_ = static_cast<std::size_t>(at) + 1;
}

const RedrawRegion::Box* RedrawRegion::Recall(std::uint64_t key) {
  const std::int32_t at = FindLast(key, 0);
  return at >= 0 ? &lastPieces_[static_cast<std::size_t>(at)].box : nullptr;
}

std::int32_t RedrawRegion::FindLast(std::uint64_t key, std::size_t from) {
  if (!indexed_) IndexLastPieces();
  const std::uint64_t stamp = std::uint64_t{generation_} << 32;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = (key ^ (key >> 29)) & mask;; slot = (slot + 1) & mask) {
    const std::uint64_t entry = slots_[slot];
    if ((entry & ~kIndexBits) != stamp) return -1;
    auto at = static_cast<std::int32_t>(entry & kIndexBits);
    if (lastPieces_[static_cast<std::size_t>(at)].key != key) continue;
    while (at >= 0 && static_cast<std::size_t>(at) < from) at = sameKey_[static_cast<std::size_t>(at)];
    return at;
  }
}

void RedrawRegion::IndexLastPieces() {
  indexed_ = true;
  std::size_t size = 16;
  while (size < 2 * lastPieces_.size()) size *= 2;
  // The slots are not cleared each frame: a slot is filled only when stamped with this generation.
  if (slots_.size() < size) {
    slots_.assign(size, 0);
    generation_ = 0;
  }
  if (++generation_ == 0) {
    std::fill(slots_.begin(), slots_.end(), 0);
    generation_ = 1;
  }
  const std::uint64_t stamp = std::uint64_t{generation_} << 32;
  sameKey_.resize(lastPieces_.size());
  const std::size_t mask = slots_.size() - 1;
  // From the back, so that each key's chain runs from its first piece onwards.
  for (std::size_t i = lastPieces_.size(); i-- > 0;) {
    const std::uint64_t key = lastPieces_[i].key;
    std::size_t slot = (key ^ (key >> 29)) & mask;
    while ((slots_[slot] & ~kIndexBits) == stamp && lastPieces_[slots_[slot] & kIndexBits].key != key)
      slot = (slot + 1) & mask;
    sameKey_[i] = (slots_[slot] & ~kIndexBits) == stamp ? static_cast<std::int32_t>(slots_[slot] & kIndexBits) : -1;
    slots_[slot] = stamp | i;
  }
}

void RedrawRegion::AddWhole(const Box& box) {
  const Box on = box.Intersect({0, 0, width_, height_});
  if (!on.empty()) wholeBoxes_.push_back(on);
}

void RedrawRegion::Finish() {
  whole_ = true;
  if (comparable_) {
    // Last frame's pieces after the last match are gone.
    for (std::size_t k = next_; k < lastPieces_.size(); ++k) Mark(lastPieces_[k].box);
    MarkChanged();
    CollectRects();
    MergeNeighbours();
    long long area = 0;
    const bool kept = KeepWholePiecesUncut();
    for (const Box& r : rects_) area += r.area();
    whole_ = !kept || static_cast<double>(area) > kWholeShare * static_cast<double>(width_) * height_;
  }
  if (whole_) rects_.assign(1, {0, 0, width_, height_});
  std::swap(lastPieces_, pieces_);
  indexed_ = false;
}

int RedrawRegion::NextTile(const std::uint64_t* row, int from, bool set) const {
  if (from >= tilesX_) return tilesX_;
  const std::uint64_t flip = set ? 0 : ~std::uint64_t{0};
  int w = from / 64;
  std::uint64_t bits = (row[w] ^ flip) & (~std::uint64_t{0} << (from % 64));
  while (bits == 0) {
    if (++w == rowWords_) return tilesX_;
    bits = row[w] ^ flip;
  }
  return std::min(w * 64 + std::countr_zero(bits), tilesX_);
}

void RedrawRegion::CollectRects() {
  // Runs of marked tiles row by row; a run with the same span as one in the row above extends it.
  open_.clear();
  for (int ty = 0; ty <= tilesY_; ++ty) {
    extended_.clear();
    if (ty < tilesY_) {
      const std::uint64_t* row = dirty_.data() + static_cast<std::size_t>(ty) * static_cast<std::size_t>(rowWords_);
      for (int start = NextTile(row, 0, true); start < tilesX_; start = NextTile(row, start, true)) {
        const int end = NextTile(row, start, false);
        const auto above = std::find_if(open_.begin(), open_.end(),
                                        [&](const Box& b) { return b.x0 == start && b.x1 == end && b.y1 == ty; });
        if (above != open_.end()) {
          Box grown = *above;
          grown.y1 = ty + 1;
          open_.erase(above);
          extended_.push_back(grown);
        } else {
          extended_.push_back({start, ty, end, ty + 1});
        }
        start = end;
      }
    }
    for (const Box& done : open_) {
      rects_.push_back(
          {done.x0 * kTile, done.y0 * kTile, std::min(done.x1 * kTile, width_), std::min(done.y1 * kTile, height_)});
    }
    std::swap(open_, extended_);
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
