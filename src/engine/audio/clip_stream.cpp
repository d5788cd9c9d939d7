/*
 * Copies frames from the clip at a cursor that Render advances and Rewind resets.
 */
#include "engine/audio/clip_stream.h"

#include <algorithm>

namespace engine {

int ClipStream::Render(float* stereo, int frames) {
  if (!clip_ || frames <= 0) return 0;
  const std::size_t total = clip_->frameCount();
  // Capping the cursor at the total keeps the unsigned subtraction from wrapping; at the end it
  // gives 0.
  const int n = static_cast<int>(std::min<std::size_t>(frames, total - std::min(frame_, total)));
  const float* src = clip_->samples().data();
  if (clip_->channels() == 2) {
    std::copy_n(src + frame_ * 2, n * 2, stereo);
  } else {
    for (int i = 0; i < n; ++i) stereo[2 * i] = stereo[2 * i + 1] = src[frame_ + i];
  }
  frame_ += n;
  return n;
}

}  // namespace engine
