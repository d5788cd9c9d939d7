/*
 * Scales particle bursts under reduced motion, rounding up: 10 becomes 3.
 */
#include "engine/tween/motion.h"

#include <cmath>

namespace engine {

int Motion::Particles(int count) {
  if (!reduced_ || count <= 0) return count;
  return static_cast<int>(std::ceil(static_cast<float>(count) * kReducedParticles));
}

}  // namespace engine
