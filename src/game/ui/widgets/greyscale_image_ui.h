// An image that can switch to a greyscale rendering, for prices that cannot be paid yet. It remembers
// the image's own rendering at the first switch and does no work when the state does not change; a
// button's face greys darker too, so that it reads as unavailable by its lightness, not by hue alone.
#pragma once

#include <optional>

#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_handle.h"
#include "engine/ui/ui_image.h"

namespace bastivor {

class GreyscaleImageUI : public engine::Behaviour {
 public:
  engine::BehaviourHandle<engine::UiImage> image;  // this object's image when empty at the start
  // Whether the greyscale rendering is available for this image; without it nothing switches.
  bool greyScaleMaterial = true;
  // The grey rendering's share of the image's own lightness; below 1 its colour is darkened while grey
  // and given back on the way out.
  float greyLightness = 1.f;

  void SetAsGreyscale(bool setGreyscale);
  bool isGreyscale() const { return isGreyscale_; }

 protected:
  void Awake() override;

 private:
  std::optional<bool> originalMaterial_;  // the image's own greyscale setting, remembered at the first call
  bool isGreyscale_ = false;
  engine::Color colourBefore_;  // the colour a darkened grey gives back
};

}  // namespace bastivor
