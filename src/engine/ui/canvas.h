// The root of a tree of interface elements. A screen-space canvas covers the whole interface screen
// (UiScreen) and is drawn over the world, lower sort orders first; a world-space canvas hangs at its
// object's world position facing the camera (health bars, floating numbers), one canvas pixel being
// `worldUnitsPerPixel` world units. Only screen-space canvases take pointer input.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/ui/rect_transform.h"

namespace engine {

enum class CanvasRenderMode : std::uint8_t { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Behaviour {
 public:
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  int sortOrder = 0;
  float worldUnitsPerPixel = 0.01f;

  bool worldSpace() const { return renderMode == CanvasRenderMode::WorldSpace; }
  // The canvas's own rectangle: the whole screen, or for world space its size centred on the pivot.
  ResolvedRect RootRect(const RectTransform& own) const;

  // Every enabled canvas in drawing order: by sort order, then in the order they were enabled. A
  // canvas below another one is drawn on its own, by its own sort order. Reuses `out`.
  static void Sorted(std::vector<Canvas*>& out);
  static std::size_t EnabledCount() { return enabled_.size(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static inline std::vector<Canvas*> enabled_;
};

}  // namespace engine
