// A resonant two-pole low-pass (a trapezoidal state-variable filter): stable at any cutoff, so sweeps
// from bright to dull cannot blow up.
#pragma once

namespace bastivor {

class LowPassFilter {
 public:
  // `resonance` 0.5 is flat; larger values ring at the cutoff.
  void Set(float cutoffHz, float resonance = 0.7071f);
  void Reset() { ic1_ = ic2_ = 0.f; }
  float Process(float x) {
    // A whisper of offset keeps the state from decaying into denormal floats in silence, which
    // cost a hundred times more to compute with; 1e-18 is far below anything audible.
    const float v3 = x + 1e-18f - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.f * v1 - ic1_;
    ic2_ = 2.f * v2 - ic2_;
    return v2;
  }

 private:
  float a1_ = 1.f, a2_ = 0.f, a3_ = 0.f;
  float ic1_ = 0.f, ic2_ = 0.f;
};

}  // namespace bastivor
