/*
 * Multiplies colour, tint and group alpha for drawing, and keeps the RectTransform once found,
 * searching again while there is none.
 */
#include "engine/ui/graphic.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Color Graphic::FinalColor(float groupAlpha) const {
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * groupAlpha};
}

RectTransform* Graphic::rectTransform() const {
  if (!rect_) rect_ = sceneObject().GetComponent<RectTransform>();
  return rect_;
}

}  // namespace engine
