// A named sound: either PCM samples held in memory (effects) or a recipe for a stream generated as it
// plays (music). Clips are shared read-only; a streamed clip opens a fresh stream for every play.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_stream.h"

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;
  using StreamFactory = std::function<std::unique_ptr<AudioStream>()>;

  // PCM, interleaved when stereo. Channel counts other than 1 and 2, or a sample count that is not a
  // whole number of frames, give an empty clip and a warning naming the clip. Samples are clamped to
  // [-1, 1]; non-finite ones become silence.
  AudioClip(std::string name, int channels, std::vector<float> samples);
  static AudioClip FromInt16(std::string name, int channels, const std::vector<std::int16_t>& samples);
  // Streamed: `lengthSeconds` is what one play lasts (informational; the stream decides when it ends).
  AudioClip(std::string name, StreamFactory factory, double lengthSeconds);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  const std::vector<float>& samples() const { return samples_; }
  std::size_t frameCount() const { return channels_ > 0 ? samples_.size() / channels_ : 0; }
  double length() const;
  bool IsStreamed() const { return static_cast<bool>(factory_); }
  bool IsEmpty() const { return !IsStreamed() && samples_.empty(); }

  std::vector<std::int16_t> ToInt16() const;

  // A stream playing the clip from its start: the generator for streamed clips, a reader over the
  // samples (holding the clip) otherwise. Null for an empty clip.
  static std::unique_ptr<AudioStream> OpenStream(const AudioClipPtr& clip);

 private:
  std::string name_;
  int channels_ = 1;
  std::vector<float> samples_;
  StreamFactory factory_;
  double streamLength_ = 0;
};

}  // namespace engine
