// The headless renderer: runs the real CPU pass (culling, sorting, batching) and records what a frame
// held, so tests and benchmarks see the same counts a window would, without pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/geometry_pass.h"
#include "engine/render/renderer.h"

namespace engine {

class NullRenderer : public Renderer {
 public:
  void Draw(const DrawList& list, const Camera& camera) override;
  // A fixed advance per character, close enough to DejaVu Sans for layout tests.
  glm::vec2 MeasureText(std::string_view text, int fontSize, bool bold) override;
  const FrameStats& LastFrameStats() const override { return last_; }

  GeometryPass& pass() { return pass_; }
  std::uint64_t framesDrawn() const { return frames_; }
  // The labels of the last frame, world ones first, tags stripped.
  const std::vector<std::string>& lastTexts() const { return texts_; }
  const FrameGeometry* lastGeometry() const { return geometry_; }

 private:
  GeometryPass pass_;
  FrameStats last_;
  std::uint64_t frames_ = 0;
  std::vector<std::string> texts_;
  const FrameGeometry* geometry_ = nullptr;
};

}  // namespace engine
