// Base of the elements that draw something (images, labels) and that the pointer can hit. The colour
// is the element's own; the tint is set by a control that owns it (a button's pressed state) and the
// alpha passed in is that of the canvas groups above. Drawing happens in hierarchy order.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/color.h"
#include "engine/render/draw_list.h"
#include "engine/scene/behaviour.h"

namespace engine {

class RectTransform;

// A world-space canvas pixel p lands at origin + right × p.x + down × p.y (already scaled to world units).
struct UiWorldFrame {
  glm::vec3 origin{0.f};
  glm::vec3 right{0.01f, 0.f, 0.f};
  glm::vec3 down{0.f, -0.01f, 0.f};
  float unitsPerPixel = 0.01f;

  glm::vec3 At(glm::vec2 p) const { return origin + right * p.x + down * p.y; }
};

class Graphic : public Behaviour {
 public:
  Color color{1.f, 1.f, 1.f, 1.f};
  bool raycastTarget = true;

  Color tint() const { return tint_; }
  void SetTint(Color tint) { tint_ = tint; }
  // colour × tint, with the alpha of the groups above multiplied in.
  Color FinalColor(float groupAlpha) const;

  // On a screen-space canvas: `rect` is the element's screen rectangle.
  virtual void Draw(DrawList& list, const ScreenRect& rect, float groupAlpha) = 0;
  // On a world-space canvas: `rect` is in canvas pixels, placed in the world by `frame`.
  virtual void DrawWorld(DrawList& list, const ScreenRect& rect, const UiWorldFrame& frame, float groupAlpha) = 0;

  RectTransform* rectTransform() const;

 private:
  Color tint_{1.f, 1.f, 1.f, 1.f};
  mutable RectTransform* rect_ = nullptr;  // on the same object, so it lives exactly as long as this
};

}  // namespace engine
