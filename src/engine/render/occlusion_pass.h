// Takes out of a built frame what the player cannot see: commands and triangles lying wholly under a
// later opaque rectangle (the battlefield under a full-screen tab panel, under a dialog or the tray),
// and full-screen black dimmers, whose darkening goes into the colours beneath them instead of a blended
// pass over every pixel. Costs a few microseconds; saves the software rasteriser milliseconds.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/render/frame_geometry.h"

namespace engine {

class OcclusionPass {
 public:
  // A box on the screen in logical pixels, from (x0, y0) to (x1, y1).
  struct Bounds {
    float x0, y0, x1, y1;
  };

  // The first `worldCommands` commands are the world's: the triangles hidden there are taken off
  // stats.trianglesDrawn. Adds to stats.trianglesHidden and stats.commandsHidden. Returns how many of
  // the world's commands are left. `worldReach`, when given, holds per world command the box of its
  // vertices (leaving out coordinates that are not a number; an empty command's box is inside out, from
  // +infinity to -infinity), so that they need not be looked at one by one to know what reaches them.
  std::size_t Apply(FrameGeometry& geometry, glm::vec2 viewport, std::size_t worldCommands,
                    const std::vector<Bounds>* worldReach = nullptr);

 private:
  struct Box {
    float x0, y0, x1, y1;
  };

  void FoldDimmers(FrameGeometry& geometry, const Box& screen);
  bool Hidden(const Box& box) const;
  static bool HiddenBy(const std::vector<Box>& occluders, const Box& box);
  void MarkHidden(const FrameGeometry& geometry, const Box& screen, std::size_t worldCommands,
                  const std::vector<Bounds>* worldReach);
  std::size_t Compact(FrameGeometry& geometry, std::size_t worldCommands);

  std::vector<Box> occluders_;
  std::vector<Box> near_;       // those that reach the command being looked at
  std::vector<Box> nearWorld_;  // those that reach any of the world's commands
  std::vector<std::uint8_t> dropCommand_;
  std::vector<std::uint8_t> dropTriangle_;  // per vertex triple of FrameGeometry::vertices
  bool anyTriangle_ = false;                // whether dropTriangle_ holds a 1
};

}  // namespace engine
