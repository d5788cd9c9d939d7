// One step of the single pointer the game reads: the mouse and the first touching finger look the same.
// Positions are logical screen pixels (540 × 960, y down); points on the letterbox bars fall outside.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>

namespace engine {

enum class PointerPhase : std::uint8_t { Down, Move, Up, Cancel };

enum class PointerSource : std::uint8_t { Mouse, Touch };

struct PointerEvent {
  PointerPhase phase = PointerPhase::Move;
  glm::vec2 position{0.f};
  PointerSource source = PointerSource::Mouse;
  double realTime = 0.0;  // seconds of real time when it happened, as the backend saw it
};

}  // namespace engine
