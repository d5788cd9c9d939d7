/*
 * Keeps an enabled label in two static lists, the draw set and its own list of enabled labels, and
 * turns it into centred world text when drawn.
 */
#include "game/views/world_label.h"

#include <algorithm>

#include "engine/render/draw_list.h"
#include "engine/scene/transform.h"

namespace bastivor {

std::unique_ptr<WorldLabel> WorldLabel::FromParams(const engine::BehaviourParams& p) {
  auto label = std::make_unique<WorldLabel>();
  label->text = p.GetString("text");
  label->height = p.GetFloat("height", label->height);
  label->color = p.GetColor("color", label->color);
  label->fontSize = static_cast<int>(p.GetNumber("fontSize", label->fontSize));
  label->bold = p.GetBool("bold", label->bold);
  return label;
}

void WorldLabel::OnEnable() {
  JoinDrawSet();
  enabled_.push_back(this);
}

void WorldLabel::OnDisable() {
  LeaveDrawSet();
  const auto it = std::find(enabled_.begin(), enabled_.end(), this);
  // A label that is not listed is left alone; otherwise the last one takes its place, so the order
  // changes.
  if (it == enabled_.end()) return;
  *it = enabled_.back();
  enabled_.pop_back();
}

void WorldLabel::Emit(engine::DrawList& list, const engine::Camera&) const {
  // Three independent fades multiply: 0.8, 0.5 and 0.5 give 0.2.
  const float a = color.a * alpha * spacingAlpha;
  if (text.empty() || a <= 0.003f) return;
  // A height of 0.3 at scale 2 gives 0.6 units; the negated test below also drops NaN.
  const float h = height * transform().lossyScale().y;
  if (!(h > 1e-4f)) return;
  engine::TextStyle style;
  style.fontSize = fontSize;
  style.color = {color.r, color.g, color.b, a};
  style.bold = bold;
  style.pivot = {0.5f, 0.5f};
  style.richText = false;
  list.AddWorldText(transform().position(), text, h, style);
}

}  // namespace bastivor
