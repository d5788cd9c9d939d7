/*
 * Finds its label and canvas on waking; Populate then writes the text, starts the pop, fade and
 * rise, and turns the canvas once. The end of the rise is what destroys the object.
 */
#include "game/views/damage_number_ui.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "game/views/main_camera.h"
#include "game/views/view_math.h"
#include "game/views/world_label.h"

namespace bastivor {

void DamageNumberUI::Awake() {
  numberText = sceneObject().GetComponent<WorldLabel>();
  if (!numberText) {
    if (auto* o = sceneObject().FindDescendant(kNumber)) numberText = o->GetComponent<WorldLabel>();
  }
  if (auto* o = sceneObject().FindDescendant(kCanvas)) canvas = &o->transform();
}

void DamageNumberUI::Populate(const std::string& damage) {
  if (!numberText) return;
  numberText->text = damage;
  engine::Tweens::PunchScale(transform(), 0.25f, 0.25f);
  WorldLabel* label = numberText;
  // The fade runs from 0.5 s to 0.75 s, so the number is invisible before the rise ends at 1 s. It
  // writes straight into the label's alpha, hence the link to the label's object.
  engine::Tweens::To(&label->alpha, 0.f, 0.25f).SetDelay(0.5f).SetTarget(&label->alpha).SetLink(label->sceneObject());
  engine::Tweens::MoveY(transform(), transform().position().y + 0.5f, 1.f).OnComplete([this] { CleanUp(); });
  if (canvas) {
    if (MainCamera* cam = MainCamera::GetMainCamera()) {
      const engine::Camera& c = cam->camera();
      canvas->SetRotation(ViewMath::LookRotation(c.forward(), c.up()));
    }
  }
}

void DamageNumberUI::CleanUp() { engine::Destroy(&sceneObject()); }

}  // namespace bastivor
