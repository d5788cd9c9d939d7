// One slot of the map that can hold one tower. While a drag is in progress its markers show whether
// it is free and whether the dragged tower snaps to it; the markers animate on real time, so a scaled
// or paused game clock does not freeze them.
#pragma once

#include <glm/vec3.hpp>
#include <memory>

#include "game/battle/build_node_view_hook.h"

namespace bastivor {

class BuildNode {
 public:
  explicit BuildNode(const glm::vec3& position, std::unique_ptr<BuildNodeViewHook> view = nullptr);

  void TurnOn();
  void TurnOff();
  void Selected();
  void Deselected();
  // Advances the marker animations by this frame's real time. Called for every node every frame, and
  // almost always nothing is animating, so that test is inline.
  void UpdateMarkers(float unscaledDeltaTime) {
    if (MarkersAnimating()) AnimateMarkers(unscaledDeltaTime);
  }
  bool MarkersAnimating() const { return fadeElapsed_ < kFadeSeconds || punchElapsed_ < kPunchSeconds; }

  const glm::vec3& position() const { return position_; }
  bool freeMarkerShown() const { return freeShown_; }
  bool selectedMarkerShown() const { return selectedShown_; }
  float freeMarkerOpacity() const { return freeOpacity_; }
  const glm::vec3& selectedMarkerScale() const { return selectedScale_; }

  bool isActive = true;  // free: holds no tower

  static constexpr float kFadeSeconds = 0.25f;
  static constexpr float kPunchSeconds = 0.25f;

 private:
  void AnimateMarkers(float unscaledDeltaTime);
  void FadeFreeMarkerTo(float opacity);
  void Show();

  glm::vec3 position_;
  std::unique_ptr<BuildNodeViewHook> view_;
  bool freeShown_ = false;
  bool selectedShown_ = false;
  float freeOpacity_ = 0;
  float fadeFrom_ = 0;
  float fadeTo_ = 0;
  float fadeElapsed_ = kFadeSeconds;
  float punchElapsed_ = kPunchSeconds;
  glm::vec3 selectedScale_{1.f};
};

}  // namespace bastivor
