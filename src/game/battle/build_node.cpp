/*
 * Turns a node's free and selected states into two animated markers. The state methods set flags
 * and restart timers, AnimateMarkers turns elapsed time into an opacity and a scale, and Show
 * pushes the whole state to the view, if there is one. A timer equal to its duration is idle, so
 * setting it to 0 starts its animation.
 */
#include "game/battle/build_node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bastivor {

namespace {

// Elastic ease-out with the usual period of 0.3: overshoots and settles on 1.
float EaseOutElastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  constexpr float period = 0.3f;
  constexpr float shift = period / 4;
  return std::pow(2.f, -10.f * t) * std::sin((t - shift) * (2 * std::numbers::pi_v<float>) / period) + 1;
}

// A scale punch with 10 vibrations whose swing dies out linearly over the duration.
float PunchOffset(float t) {
  if (t <= 0 || t >= 1) return 0;
  return std::sin(t * 10 * std::numbers::pi_v<float>) * (1 - t);
}

const glm::vec3 kPunch{0.3f, 0.3f, 0.f};

}  // namespace

BuildNode::BuildNode(const glm::vec3& position, std::unique_ptr<BuildNodeViewHook> view)
    : position_(position), view_(std::move(view)) {
  // Both markers start hidden.
  Show();
}

void BuildNode::TurnOn() {
  freeShown_ = true;
  FadeFreeMarkerTo(1);
  Show();
}

void BuildNode::TurnOff() {
  // Leaves freeShown_ true, so the free marker stays shown while it fades; after that only its
  // opacity hides it.
  Deselected();
  FadeFreeMarkerTo(0);
  Show();
}

void BuildNode::Selected() {
  freeShown_ = false;
  selectedShown_ = true;
  punchElapsed_ = 0;
  selectedScale_ = glm::vec3(1.f);
  Show();
}

void BuildNode::Deselected() {
  freeShown_ = true;
  selectedShown_ = false;
  Show();
}

void BuildNode::FadeFreeMarkerTo(float opacity) {
  // Starting from the present opacity keeps a fade reversed halfway from jumping.
  fadeFrom_ = freeOpacity_;
  fadeTo_ = opacity;
  fadeElapsed_ = 0;
}

void BuildNode::AnimateMarkers(float unscaledDeltaTime) {
  if (fadeElapsed_ < kFadeSeconds) {
    fadeElapsed_ = std::min(fadeElapsed_ + unscaledDeltaTime, kFadeSeconds);
    // At t = 0.15 a fade from 0 to 1 gives about 1.35, so the view is handed opacities above 1 on
    // the way.
    freeOpacity_ = fadeFrom_ + (fadeTo_ - fadeFrom_) * EaseOutElastic(fadeElapsed_ / kFadeSeconds);
  }
  if (punchElapsed_ < kPunchSeconds) {
    punchElapsed_ = std::min(punchElapsed_ + unscaledDeltaTime, kPunchSeconds);
    selectedScale_ = glm::vec3(1.f) + kPunch * PunchOffset(punchElapsed_ / kPunchSeconds);
  }
  Show();
}

void BuildNode::Show() {
  if (!view_) return;
  view_->ShowFreeMarker(freeShown_, freeOpacity_);
  view_->ShowSelectedMarker(selectedShown_, selectedScale_);
}

}  // namespace bastivor
