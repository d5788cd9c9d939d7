/*
 * Checks and converts PCM samples once, when a clip is made, so readers can rely on whole frames
 * within [-1, 1]. OpenStream then hides whether the sound comes from those samples or from a
 * factory.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/clip_stream.h"
#include "engine/core/log.h"

namespace engine {

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : name_(std::move(name)), channels_(channels), samples_(std::move(samples)) {
  // Comes before the whole-frame check, which would divide by zero for a clip of 0 channels.
  if (channels_ != 1 && channels_ != 2) {
    Log::Warning("Audio clip '{0}': {1} channels; expected 1 or 2. The clip stays silent.", name_, channels_);
    channels_ = 1;
    samples_.clear();
    return;
  }
  if (samples_.size() % channels_ != 0) {
    Log::Warning("Audio clip '{0}': {1} samples is not a whole number of stereo frames. The clip stays silent.", name_,
                 samples_.size());
    samples_.clear();
    return;
  }
  for (float& s : samples_) s = std::isfinite(s) ? std::clamp(s, -1.f, 1.f) : 0.f;
}

AudioClip AudioClip::FromInt16(std::string name, int channels, const std::vector<std::int16_t>& samples) {
  std::vector<float> converted(samples.size());
  // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1, so the clamp changes
  // nothing.
  std::transform(samples.begin(), samples.end(), converted.begin(),
                 [](std::int16_t s) { return static_cast<float>(s) / 32768.f; });
  return AudioClip(std::move(name), channels, std::move(converted));
}

AudioClip::AudioClip(std::string name, StreamFactory factory, double lengthSeconds)
    : name_(std::move(name)), channels_(2), factory_(std::move(factory)), streamLength_(lengthSeconds) {}

double AudioClip::length() const {
  if (IsStreamed()) return streamLength_;
  return static_cast<double>(frameCount()) / kSampleRate;
}

// Not an exact inverse of FromInt16: -32768 becomes -1 and comes back as -32767. A streamed clip
// holds no samples and gives an empty vector.
std::vector<std::int16_t> AudioClip::ToInt16() const {
  std::vector<std::int16_t> out(samples_.size());
  // 32767 both ways keeps +1 and -1 symmetric and inside the range.
  std::transform(samples_.begin(), samples_.end(), out.begin(),
                 [](float s) { return static_cast<std::int16_t>(std::lround(s * 32767.f)); });
  return out;
}

std::unique_ptr<AudioStream> AudioClip::OpenStream(const AudioClipPtr& clip) {
  if (!clip || clip->IsEmpty()) return nullptr;
  // The factory runs on each call, so two plays of a clip don't share a position.
  if (clip->IsStreamed()) return clip->factory_();
  return std::make_unique<ClipStream>(clip);
}

}  // namespace engine
