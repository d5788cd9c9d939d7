// The player's motion preference, the one place the interface's movement asks how much to move:
// punches, slides, camera shake and particle bursts scale through it. Reduced motion keeps every
// effect's meaning (a punch still says "this changed") with less of it.
#pragma once

namespace engine {

class Motion {
 public:
  static constexpr float kReducedPunchTime = 0.5f;      // of a punch's length
  static constexpr float kReducedPunchStrength = 0.5f;  // of its swing
  static constexpr float kReducedSlideTime = 0.4f;      // of a slide's length
  static constexpr float kReducedParticles = 0.25f;     // of a burst's count

  static bool reduced() { return reduced_; }
  static void SetReduced(bool reduced) { reduced_ = reduced; }

  static float PunchSeconds(float seconds) { return reduced_ ? seconds * kReducedPunchTime : seconds; }
  static float PunchStrength(float strength) { return reduced_ ? strength * kReducedPunchStrength : strength; }
  static float SlideSeconds(float seconds) { return reduced_ ? seconds * kReducedSlideTime : seconds; }
  // How much of the camera's shake shows: none when reduced.
  static float ShakeAmount() { return reduced_ ? 0.f : 1.f; }
  // A burst of `count` particles; at least one stays of a burst that had any, so a kill still shows.
  static int Particles(int count);

 private:
  static inline bool reduced_ = false;
};

}  // namespace engine
