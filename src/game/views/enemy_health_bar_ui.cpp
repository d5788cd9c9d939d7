/*
 * Draws a two-layer bar facing the camera from three animated values: alpha, fillAmount and the
 * object's scale. SetHealthBar and FadeOut do no drawing; they stop the tweens running on the
 * values they change and start new ones, and Emit reads whatever the values hold at that moment.
 */
#include "game/views/enemy_health_bar_ui.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"

namespace bastivor {

std::unique_ptr<EnemyHealthBarUI> EnemyHealthBarUI::FromParams(const engine::BehaviourParams& p) {
  auto bar = std::make_unique<EnemyHealthBarUI>();
  bar->width = p.GetFloat("width", bar->width);
  bar->height = p.GetFloat("height", bar->height);
  bar->fillColor = p.GetColor("color", bar->fillColor);
  bar->backColor = p.GetColor("backColor", bar->backColor);
  return bar;
}

void EnemyHealthBarUI::Awake() {
  alpha = 0.f;
  engine::Tweens::To(&alpha, 1.f, 0.5f).SetTarget(&alpha).SetLink(sceneObject());
  SetHealthBar(1, 1);
}

void EnemyHealthBarUI::SetHealthBar(double current, double total) {
  current = std::max(current, 0.0);
  // Health of 30 out of 120 gives 0.25. Health above the total counts as full, and a total of zero
  // or less gives an empty bar instead of a division by zero.
  const float fraction = total > 0 ? static_cast<float>(std::min(current / total, 1.0)) : 0.f;
  engine::Tweens::Kill(&fillAmount);
  engine::Tweens::To(&fillAmount, fraction, 0.1f).SetTarget(&fillAmount).SetLink(sceneObject());
  engine::Tweens::Kill(&transform());
  // A punch stopped halfway leaves the scale where it stood, so it goes back to 1 first; otherwise
  // quick hits would add up to a wrong size.
  transform().SetLocalScale(1.f);
  engine::Tweens::PunchScale(transform(), 0.25f, 0.25f);
}

void EnemyHealthBarUI::FadeOut() {
  engine::Tweens::Kill(&alpha);
  // A hit's punch would fight the shrinking for the same scale, so it is stopped first. The bar is
  // fully transparent after 0.25 s, halfway through the shrink.
  engine::Tweens::Kill(&transform());
  transform().SetLocalScale(1.f);
  engine::Tweens::Scale(transform(), 0.f, 0.5f);
  engine::Tweens::To(&alpha, 0.f, 0.25f).SetTarget(&alpha).SetLink(sceneObject());
}

void EnemyHealthBarUI::Emit(engine::DrawList& list, const engine::Camera& camera) const {
  if (alpha <= 0.003f) return;
  const glm::vec3 scale = transform().lossyScale();
  const float w = width * scale.x;
  const float h = height * scale.y;
  if (!(w > 1e-4f && h > 1e-4f)) return;
  const glm::vec3 centre = transform().position();
  list.AddBillboard({centre, {w, h}, {backColor.r, backColor.g, backColor.b, backColor.a * alpha}, nullptr});
  const float fill = std::clamp(fillAmount, 0.f, 1.f);
  if (fill <= 0.f) return;
  // Inset a little so the back frames the fill; the fill grows from the bar's left end.
  const float inset = std::min(w, h) * 0.18f;
  // For a bar 1 wide and 0.2 high the inset is 0.036, leaving 0.928 inside; at half health the
  // fill is 0.464 wide.
  const float innerW = w - 2.f * inset;
  const float fillW = innerW * fill;
  // Nudged towards the camera so the fill always sorts in front of its back.
  const glm::vec3 left = centre - camera.right() * (innerW * 0.5f) - camera.forward() * 0.01f;
  // A billboard is placed by its centre, so half the fill's width is added to the left end, which
  // stays fixed as the fill changes.
  list.AddBillboard({left + camera.right() * (fillW * 0.5f),
                     {fillW, h - 2.f * inset},
                     {fillColor.r, fillColor.g, fillColor.b, fillColor.a * alpha},
                     nullptr});
}

}  // namespace bastivor
