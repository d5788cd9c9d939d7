// A source of sound produced as it plays: the mixer pulls interleaved stereo frames at 44.1 kHz from
// it on the audio thread, a buffer at a time, so nothing long is ever rendered ahead.
#pragma once

namespace engine {

class AudioStream {
 public:
  virtual ~AudioStream() = default;

  // Writes up to `frames` stereo frames (2 floats each, within [-1, 1]) and returns how many it wrote;
  // fewer than asked means the stream has ended. Runs on the audio thread: no allocation, no locks,
  // no logging.
  virtual int Render(float* stereo, int frames) = 0;
  // Back to the first frame, for looping. Also called on the audio thread.
  virtual void Rewind() = 0;
};

}  // namespace engine
