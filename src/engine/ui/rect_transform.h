// Where an interface element sits: a rectangle placed inside its parent's rectangle by anchors, a pivot,
// an anchored position and a size delta, in logical canvas pixels with y pointing down — anchor and
// pivot (0, 0) are the top-left corner, (1, 1) the bottom-right. The object's Transform adds on top:
// its local x and y move the element and its local x and y scale grow it about the pivot (children
// too), so the transform tweens (moves, punches) work on controls as on anything else.
#pragma once

#include <cstddef>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/scene/behaviour.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class LayoutGroup;
class RectMask;
class RectTransform;
class SceneObject;

// The interface behaviours on one object, found once: the layout, raycast and drawing passes visit
// every element every frame, and looking each one up again would cost most of their time.
struct UiParts {
  Canvas* canvas = nullptr;
  CanvasGroup* group = nullptr;
  RectMask* mask = nullptr;
  LayoutGroup* layout = nullptr;
  std::vector<Graphic*> graphics;

  void Scan(const SceneObject& object);
  // The object's parts: cached by its RectTransform, else looked up into `scratch`.
  static const UiParts& Of(const SceneObject& object, const RectTransform* rect, UiParts& scratch);
};

// Canvas pixels to screen pixels: a scale and an offset (interface elements never rotate).
struct UiMapping {
  glm::vec2 scale{1.f};
  glm::vec2 offset{0.f};

  glm::vec2 Apply(glm::vec2 p) const { return p * scale + offset; }
  glm::vec2 Invert(glm::vec2 p) const;
  ScreenRect Apply(const ScreenRect& r) const;
};

// An element's rectangle before the scales of the hierarchy, and the mapping that puts it on screen.
struct ResolvedRect {
  ScreenRect rect;
  UiMapping toScreen;
  ScreenRect screenRect() const { return toScreen.Apply(rect); }
};

class RectTransform : public Behaviour {
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.f};  // of the pivot, from the anchors' reference point
  glm::vec2 sizeDelta{100.f};       // size beyond the span of the anchors

  // A fixed-size element anchored at one point of its parent, pivot at the same point.
  void Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
  // Fills the parent, inset on every side.
  void Stretch(float inset = 0.f);
  void Stretch(glm::vec2 anchorMinimum, glm::vec2 anchorMaximum, glm::vec2 insetMin, glm::vec2 insetMax);
  // Makes the rectangle this size along one axis (0 = x, 1 = y) whatever the anchors are.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // The rectangle inside a parent rectangle, before any scale.
  ScreenRect RectIn(const ScreenRect& parent) const;
  ResolvedRect ResolveIn(const ResolvedRect& parent) const;
  // Walks up to the canvas (or the screen when there is none).
  ResolvedRect Resolve() const;
  ScreenRect screenRect() const { return Resolve().screenRect(); }
  glm::vec2 size() const;
  // Left and top edges inside, right and bottom outside.
  bool ContainsScreenPoint(glm::vec2 screenPoint) const;
  // A screen point in this element's own frame: canvas pixels from the pivot.
  glm::vec2 ScreenToLocalPoint(glm::vec2 screenPoint) const;
  // This element's rectangle in its own frame (relative to the pivot).
  ScreenRect localRect() const;

  // Looked up again only when behaviours were added to the object (they are never removed one by one).
  const UiParts& parts() const;

  RectTransform* parentRect() const;
  // The canvas this element is drawn by: on this object or the nearest ancestor.
  Canvas* canvas() const;

  static bool Contains(const ScreenRect& rect, glm::vec2 point) {
    return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y && point.y < rect.y + rect.height;
  }

 private:
  mutable UiParts parts_;
  mutable std::size_t partsScanned_ = 0;  // the object's behaviour count at the last look-up
};

}  // namespace engine
