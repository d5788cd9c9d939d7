// A resonant two-pole low-pass (a trapezoidal state-variable filter): stable at any cutoff, so sweeps
// from bright to dull cannot blow up.
#pragma once

namespace bastivor {

class LowPassFilter {
 public:
  // `resonance` 0.5 is flat; larger values ring at the cutoff.
  void Set(float cutoffHz, float resonance = 0.7071f);
  void Reset() { ic1_ = ic2_ = 0.f; }
  float Process(float x);

 private:
  float a1_ = 1.f, a2_ = 0.f, a3_ = 0.f;
  float ic1_ = 0.f, ic2_ = 0.f;
};

}  // namespace bastivor
