/*
 * Keeps the list of enabled canvases, sorts copies of it for drawing and works out a canvas's root
 * rectangle.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/ui/ui_screen.h"

namespace engine {

ResolvedRect Canvas::RootRect(const RectTransform& own) const {
  if (!worldSpace()) return {{0.f, 0.f, UiScreen::size().x, UiScreen::size().y}, {}};
  const glm::vec2 size = own.sizeDelta;
  // A 200 by 100 canvas with pivot (0.5, 0.5) starts at (-100, -50).
  return {{-own.pivot.x * size.x, -own.pivot.y * size.y, size.x, size.y}, {}};
}

void Canvas::Sorted(std::vector<Canvas*>& out) {
  out.assign(enabled_.begin(), enabled_.end());
  // Must be stable, so equal sort orders keep their order of enabling.
  std::stable_sort(out.begin(), out.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
}

void Canvas::OnEnable() { enabled_.push_back(this); }

void Canvas::OnDisable() { std::erase(enabled_, this); }

}  // namespace engine
