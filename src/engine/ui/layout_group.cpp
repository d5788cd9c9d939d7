/*
 * Sizes and places the active child rectangles of an element, with the same code for a row and a
 * column: the main axis is an index into the vectors and the cross axis is 1 minus it.
 * PreferredSize measures the children, Fit writes that measure to the element itself, and Arrange
 * places the children in the room there is. Fit belongs before Arrange, which reads the element's
 * own size.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// Children that are inactive or have no enabled RectTransform are left out, so they take neither
// room nor a gap.
void LaidOutChildren(const SceneObject& object, std::vector<RectTransform*>& out) {
  for (std::size_t i = 0; i < object.childCount(); ++i) {
    const SceneObject* child = object.GetChild(i);
    if (!child->activeSelf()) continue;
    if (RectTransform* rect = child->GetComponent<RectTransform>(); rect && rect->enabled()) out.push_back(rect);
  }
}

glm::vec2 ChildSize(const RectTransform& child, const ScreenRect& parent) {
  const ScreenRect r = child.RectIn(parent);
  return {r.width, r.height};
}

}  // namespace

glm::vec2 LayoutGroup::PreferredSize() const {
  const RectTransform* own = sceneObject().GetComponent<RectTransform>();
  if (!own) return glm::vec2(0.f);
  const ScreenRect parentSpace = own->Resolve().rect;
  std::vector<RectTransform*> children;
  LaidOutChildren(sceneObject(), children);
  const int m = mainAxis_, c = 1 - mainAxis_;
  glm::vec2 size{0.f};
  for (const RectTransform* child : children) {
    const glm::vec2 s = ChildSize(*child, parentSpace);
    size[m] += s[m];
    size[c] = std::max(size[c], s[c]);
  }
  if (children.size() > 1) size[m] += spacing * static_cast<float>(children.size() - 1);
  size.x += padding.left + padding.right;
  size.y += padding.top + padding.bottom;
  return size;
}

void LayoutGroup::Fit() {
  RectTransform* own = sceneObject().GetComponent<RectTransform>();
  if (!own || !(fitWidth || fitHeight)) return;
  const glm::vec2 preferred = PreferredSize();
  if (fitWidth) own->SetSizeWithCurrentAnchors(0, preferred.x);
  if (fitHeight) own->SetSizeWithCurrentAnchors(1, preferred.y);
}

void LayoutGroup::Arrange() {
  RectTransform* own = sceneObject().GetComponent<RectTransform>();
  if (!own) return;
  const ScreenRect rect = own->Resolve().rect;
  std::vector<RectTransform*> children;
  LaidOutChildren(sceneObject(), children);
  if (children.empty()) return;

  const int m = mainAxis_, c = 1 - mainAxis_;
  const glm::vec2 inner{rect.width - padding.left - padding.right, rect.height - padding.top - padding.bottom};
  const glm::vec2 start{padding.left, padding.top};
  // A fitted axis takes its length from the children, so they cannot take theirs from it as well;
  // fitting wins.
  const bool control[2] = {controlChildWidth && !fitWidth, controlChildHeight && !fitHeight};
  const int a = static_cast<int>(childAlignment);
  // Column and row of a three by three grid as 0, 0.5 or 1: value 5 gives the right edge at
  // mid-height.
  const glm::vec2 align{static_cast<float>(a % 3) * 0.5f, static_cast<float>(a / 3) * 0.5f};
  const float gaps = spacing * static_cast<float>(children.size() - 1);

  std::vector<glm::vec2> sizes;
  sizes.reserve(children.size());
  float total = gaps;
  for (const RectTransform* child : children) {
    glm::vec2 s = ChildSize(*child, rect);
    if (control[m]) s[m] = std::max(0.f, (inner[m] - gaps) / static_cast<float>(children.size()));
    if (control[c]) s[c] = std::max(0.f, inner[c]);
    sizes.push_back(s);
    total += s[m];
  }

  // The alignment decides how much spare room goes before the block: start 10, inner 300, total
  // 200 and align 0.5 begin at 60.
  float along = start[m] + (inner[m] - total) * align[m];
  for (std::size_t i = 0; i < children.size(); ++i) {
    RectTransform& child = *children[i];
    const glm::vec2 s = sizes[i];
    glm::vec2 topLeft(0.f);  // m and c set both axes, but g++ cannot see that and warns
    topLeft[m] = along;
    topLeft[c] = start[c] + (inner[c] - s[c]) * align[c];
    along += s[m] + spacing;
    // With both anchors at one point the size delta is the whole size, so the next pass measures
    // the same child size.
    child.anchorMin = child.anchorMax = glm::vec2(0.f);
    child.sizeDelta = s;
    child.anchoredPosition = topLeft + child.pivot * s;
  }
}

}  // namespace engine
