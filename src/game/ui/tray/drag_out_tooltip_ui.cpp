/*
 * Shows a tower's picture and name in a tooltip that fades in and out by itself. Populate fills it
 * and starts all the tweens at once; until cooldownTime has passed, further calls return before
 * changing anything.
 */
#include "game/ui/tray/drag_out_tooltip_ui.h"

#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/ui/tray/tray_sprites.h"

namespace bastivor {

namespace {

engine::Tween FadeGroup(engine::CanvasGroup& group, float to, float duration) {
  // The tween keeps a handle, so if the group is destroyed during a fade, reading gives 0 and
  // writing does nothing.
  engine::BehaviourHandle<engine::CanvasGroup> handle(&group);
  return engine::Tweens::Fade([handle] { return handle ? handle->alpha : 0.f; },
                              [handle](float a) {
                                if (handle) handle->alpha = a;
                              },
                              to, duration)
      .SetTarget(&group)
      .SetLink(group.sceneObject());
}

}  // namespace

void DragOutTooltipUI::Awake() {
  if (engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = 0.f;
}

void DragOutTooltipUI::Populate(const TowerTemplate& towerTemplate) {
  const double now = engine::Time::timeAsDouble();
  if (cooldownTime > now) return;
  if (engine::UiImage* image = towerImage.Get()) {
    if (engine::ImageRef sprite = TraySprites::Find(towerTemplate.TrayImage)) image->sprite = sprite;
  }
  if (engine::Text* text = towerText.Get()) text->SetText(towerTemplate.TowerName);
  cooldownTime = now + kShowSeconds;
  engine::CanvasGroup* group = canvasGroup.Get();
  if (!group) return;
  engine::Transform& t = group->transform();
  // The fades are targeted at the group and the punch at its transform, so both need stopping.
  engine::Tweens::Kill(group);
  engine::Tweens::Kill(&t);
  group->alpha = 0.f;
  t.SetLocalScale(glm::vec3(1.f));
  FadeGroup(*group, 1.f, 0.1f);
  engine::Tweens::PunchScale(t, 0.25f, 0.25f);
  // Starts together with the fade-in but waits, running from 1 to 1.25 seconds, just inside the
  // 1.3 second cooldown.
  FadeGroup(*group, 0.f, 0.25f).SetDelay(1.f);
}

}  // namespace bastivor
