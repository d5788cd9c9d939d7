/*
 * Turns anchors, pivot and size delta into rectangles by walking up the hierarchy. RectIn gives
 * the rectangle in unscaled canvas pixels, ResolveIn adds the mapping that gathers the scales, and
 * Resolve recurses from parent to parent until a canvas or the screen supplies the root. The
 * geometry is not cached, so a query sees the current anchors and transforms at the cost of the
 * whole walk; only the behaviours found on an object are kept, until their count changes.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_screen.h"

namespace engine {

glm::vec2 UiMapping::Invert(glm::vec2 p) const {
  // A zero scale (an element punched to nothing) has no inverse; the origin is as good as any point.
  const glm::vec2 s{scale.x != 0.f ? scale.x : 1.f, scale.y != 0.f ? scale.y : 1.f};
  return (p - offset) / s;
}

// A negative scale swaps the two corners, so the smaller one becomes the origin and width and
// height stay positive.
ScreenRect UiMapping::Apply(const ScreenRect& r) const {
  const glm::vec2 a = Apply(glm::vec2{r.x, r.y});
  const glm::vec2 b = Apply(glm::vec2{r.x + r.width, r.y + r.height});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  anchorMin = anchorMax = pivot = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

void RectTransform::Stretch(float inset) { Stretch({0.f, 0.f}, {1.f, 1.f}, glm::vec2(inset), glm::vec2(inset)); }

void RectTransform::Stretch(glm::vec2 anchorMinimum, glm::vec2 anchorMaximum, glm::vec2 insetMin, glm::vec2 insetMax) {
  anchorMin = anchorMinimum;
  anchorMax = anchorMaximum;
  // The anchored position is of the pivot, so with the pivot at a corner the insets stay simple.
  pivot = {0.f, 0.f};
  anchoredPosition = insetMin;
  // Anchors (0, 0) to (1, 1) with 10 on each side give -20: a parent 100 wide leaves 80, from 10
  // to 90.
  sizeDelta = -(insetMin + insetMax);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  const int a = axis == 0 ? 0 : 1;
  const ResolvedRect parent =
      parentRect() ? parentRect()->Resolve() : ResolvedRect{{0.f, 0.f, UiScreen::size().x, UiScreen::size().y}, {}};
  const float parentSpan = a == 0 ? parent.rect.width : parent.rect.height;
  // Takes off what the anchors already span: 200 wanted across a full parent of 300 stores -100.
  // If the parent is resized later, the size follows it again.
  sizeDelta[a] = size - (anchorMax[a] - anchorMin[a]) * parentSpan;
}

ScreenRect RectTransform::RectIn(const ScreenRect& parent) const {
  const glm::vec2 parentMin{parent.x, parent.y};
  const glm::vec2 parentSize{parent.width, parent.height};
  const glm::vec2 size = (anchorMax - anchorMin) * parentSize + sizeDelta;
  const glm::vec3 local = transform().localPosition();
  const glm::vec2 pivotPoint = parentMin + (anchorMin + (anchorMax - anchorMin) * pivot) * parentSize +
                               anchoredPosition + glm::vec2(local.x, local.y);
  const glm::vec2 min = pivotPoint - pivot * size;
  return {min.x, min.y, size.x, size.y};
}

ResolvedRect RectTransform::ResolveIn(const ResolvedRect& parent) const {
  ResolvedRect out;
  out.rect = RectIn(parent.rect);
  const glm::vec2 pivotPoint = glm::vec2(out.rect.x, out.rect.y) + pivot * glm::vec2(out.rect.width, out.rect.height);
  const glm::vec3 s3 = transform().localScale();
  const glm::vec2 s{s3.x, s3.y};
  // screen = parent(pivot + (p - pivot) * s)
  out.toScreen.scale = parent.toScreen.scale * s;
  // Keeps the pivot in place: pivot 50 and scale 2 under an unscaled parent give offset -50, so 50
  // stays at 50 and 60 goes to 70.
  out.toScreen.offset = parent.toScreen.scale * (pivotPoint * (glm::vec2(1.f) - s)) + parent.toScreen.offset;
  return out;
}

ResolvedRect RectTransform::Resolve() const {
  if (const Canvas* own = parts().canvas) return own->RootRect(*this);
  if (const RectTransform* parent = parentRect()) return ResolveIn(parent->Resolve());
  return ResolveIn({{0.f, 0.f, UiScreen::size().x, UiScreen::size().y}, {}});
}

glm::vec2 RectTransform::size() const {
  const ScreenRect r = Resolve().rect;
  return {r.width, r.height};
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const { return Contains(screenRect(), screenPoint); }

glm::vec2 RectTransform::ScreenToLocalPoint(glm::vec2 screenPoint) const {
  const ResolvedRect r = Resolve();
  const glm::vec2 canvasPoint = r.toScreen.Invert(screenPoint);
  const glm::vec2 pivotPoint = glm::vec2(r.rect.x, r.rect.y) + pivot * glm::vec2(r.rect.width, r.rect.height);
  return canvasPoint - pivotPoint;
}

// Shares its frame with ScreenToLocalPoint: a width of 100 with pivot 0.5 runs from -50 to 50.
ScreenRect RectTransform::localRect() const {
  const ScreenRect r = Resolve().rect;
  return {-pivot.x * r.width, -pivot.y * r.height, r.width, r.height};
}

void UiParts::Scan(const SceneObject& object) {
  canvas = object.GetComponent<Canvas>();
  group = object.GetComponent<CanvasGroup>();
  mask = object.GetComponent<RectMask>();
  layout = object.GetComponent<LayoutGroup>();
  graphics.clear();
  object.GetComponents(graphics);
}

// `rect` must be the one on `object`. Without it the result is `scratch` itself, which the next
// call with the same scratch overwrites.
const UiParts& UiParts::Of(const SceneObject& object, const RectTransform* rect, UiParts& scratch) {
  if (rect) return rect->parts();
  scratch.Scan(object);
  return scratch;
}

const UiParts& RectTransform::parts() const {
  const SceneObject& object = sceneObject();
  // A rescan refills the graphics vector in place, so a loop over it must not add behaviours and
  // then ask for the parts again.
  if (object.behaviourCount() != partsScanned_) {
    partsScanned_ = object.behaviourCount();
    parts_.Scan(object);
  }
  return parts_;
}

// Looks at the direct parent only: below a plain object Resolve falls back to the screen, while
// canvas() searches on upwards.
RectTransform* RectTransform::parentRect() const {
  const SceneObject* parent = sceneObject().parent();
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
  for (const SceneObject* o = &sceneObject(); o; o = o->parent()) {
    if (Canvas* c = o->GetComponent<Canvas>()) return c;
  }
  return nullptr;
}

}  // namespace engine
