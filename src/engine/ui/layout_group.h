// Places the active children of an element in a column or a row: padding inside the edges, spacing
// between children, the block aligned inside the rest. Controlling the child size on the cross axis
// stretches each child across; on the main axis it shares the length out equally (a row of tabs).
// Fitting makes the element itself as long (or as wide) as its children need: a list's content.
// The layout pass (UiLayout) runs it before the pointer is routed and before drawing.
#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/behaviour.h"
#include "engine/ui/text.h"

namespace engine {

struct LayoutPadding {
  float left = 0.f;
  float right = 0.f;
  float top = 0.f;
  float bottom = 0.f;
};

class LayoutGroup : public Behaviour {
 public:
  LayoutPadding padding;
  float spacing = 0.f;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool controlChildWidth = false;
  bool controlChildHeight = false;
  bool fitWidth = false;
  bool fitHeight = false;

  int mainAxis() const { return mainAxis_; }  // 0: a row, 1: a column
  // The size its active children need, padding and spacing included.
  glm::vec2 PreferredSize() const;
  // Resizes itself on the fitted axes to PreferredSize.
  void Fit();
  // Anchors every active child at the top-left corner and places it.
  void Arrange();

 protected:
  explicit LayoutGroup(int mainAxis) : mainAxis_(mainAxis) {}

 private:
  int mainAxis_;
};

class VerticalLayoutGroup : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(1) {}
};

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(0) {}
};

}  // namespace engine
