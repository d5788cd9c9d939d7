// One step of the single pointer the game reads: the mouse and the first touching finger look the same.
// Positions are logical screen pixels (540 × 960, y down); points on the letterbox bars fall outside.
// A turn of the mouse wheel is a step too, at the pointer's place, moving nothing but the list under it.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>

namespace engine {

enum class PointerPhase : std::uint8_t { Down, Move, Up, Cancel, Scroll };

enum class PointerSource : std::uint8_t { Mouse, Touch };

struct PointerEvent {
  PointerPhase phase = PointerPhase::Move;
  glm::vec2 position{0.f};
  PointerSource source = PointerSource::Mouse;
  double realTime = 0.0;  // seconds of real time when it happened, as the backend saw it
  glm::vec2 scroll{0.f};  // Scroll: wheel notches, x to the right, y away from the player (up the list)
};

}  // namespace engine
