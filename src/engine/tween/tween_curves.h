// The shapes of the tweens that are not a straight blend from start to end: the punch, a decaying
// vibration about the start value, and the jump, a row of arcs laid over a move.
#pragma once

namespace engine {

class TweenCurves {
 public:
  // Fraction of the punch applied at progress t (0..1): 0 at both ends, a first swing towards the punch
  // of nearly full size, then `vibrato` swings in all that shrink to nothing by the end. Swings to the
  // far side are scaled by elasticity (0: never past the start, 1: as far as towards the punch).
  static float Punch(float t, int vibrato, float elasticity);
  // Height, in units of the jump power, at progress t of `jumps` equal arcs: 0 at every landing, 1 at
  // the top of each arc.
  static float JumpArc(float t, int jumps);
};

}  // namespace engine
