/*
 * Switches an image between its own look and a grey one, saving what it needs on the way in to put
 * it back on the way out.
 */
#include "game/ui/widgets/greyscale_image_ui.h"

#include "engine/scene/scene_object.h"

namespace bastivor {

void GreyscaleImageUI::Awake() {
  if (!image) image = engine::BehaviourHandle<engine::UiImage>(sceneObject().GetComponent<engine::UiImage>());
}

void GreyscaleImageUI::SetAsGreyscale(bool setGreyscale) {
  engine::UiImage* target = image.Get();
  if (!greyScaleMaterial || !target) return;
  // Read before the first change below, so an image that was greyscale from the start returns to
  // that.
  if (!originalMaterial_) originalMaterial_ = target->greyscale;
  if (isGreyscale_ == setGreyscale) return;
  target->greyscale = setGreyscale ? true : *originalMaterial_;
  if (greyLightness != 1.f) {
    if (setGreyscale) {
      // Saved before darkening and restored as it was: at lightness 0.5 a channel of 0.8 becomes
      // 0.4, then 0.8 again. Alpha is kept.
      colourBefore_ = target->color;
      const engine::Color c = target->color;
      target->color = {c.r * greyLightness, c.g * greyLightness, c.b * greyLightness, c.a};
    } else {
      target->color = colourBefore_;
    }
  }
  isGreyscale_ = setGreyscale;
}

}  // namespace bastivor
