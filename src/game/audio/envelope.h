// Attack, decay, sustain, release: how loud a note is over its life, from 0 to 1. Times in seconds;
// decay and release fall exponentially, as struck and plucked sounds do.
#pragma once

namespace bastivor {

class Envelope {
 public:
  struct Shape {
    float attack = 0.005f;
    float decay = 0.1f;    // time to fall most of the way to the sustain level
    float sustain = 0.7f;  // 0..1
    float release = 0.2f;
  };

  Envelope() = default;
  explicit Envelope(const Shape& shape) { SetShape(shape); }
  void SetShape(const Shape& shape);

  void NoteOn();
  void NoteOff();
  void Reset();
  float Next();
  bool IsActive() const { return stage_ != Stage::Idle; }

 private:
  enum class Stage { Idle, Attack, Decay, Sustain, Release };
  Shape shape_;
  Stage stage_ = Stage::Idle;
  float level_ = 0.f;
  float attackStep_ = 1.f;
  float decayFactor_ = 0.f;
  float releaseFactor_ = 0.f;
};

}  // namespace bastivor
