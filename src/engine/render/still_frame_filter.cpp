#include "engine/render/still_frame_filter.h"

namespace engine {

bool StillFrameFilter::ShouldDraw(std::uint64_t signature) {
  if (!forced_ && shown_ == signature) {
    ++skipped_;
    ++run_;
    return false;
  }
  forced_ = false;
  shown_ = signature;
  run_ = 0;
  ++drawn_;
  return true;
}

}  // namespace engine
