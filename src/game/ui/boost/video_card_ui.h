// The rewarded video as the desktop ad service plays it: a card over the whole screen, above every
// panel and dialog, saying what the video is for, counting down to the reward, and a close button —
// closing before the end skips the video and pays nothing. It follows the service each frame, so it
// shows only while a video really plays (never for players who removed ads: they get no video).
#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_handle.h"
#include "engine/scene/scene_handle.h"

namespace engine {
class Button;
class DesktopAdService;
class Text;
class UiImage;
}  // namespace engine

namespace bastivor {

class VideoCardUI : public engine::Behaviour {
 public:
  engine::SceneHandle card;  // shown while a video plays
  engine::BehaviourHandle<engine::Text> purposeText;
  engine::BehaviourHandle<engine::Text> countdownText;
  engine::BehaviourHandle<engine::UiImage> countdownBar;
  engine::BehaviourHandle<engine::Button> closeButton;

  // What a placement's video pays, in the player's words.
  static std::string PurposeOf(const std::string& placement);
  // Closes the playing video early (Skipped); nothing while none plays.
  void Close();
  bool Showing() const;

 protected:
  void Start() override;
  void Update() override;

 private:
  static engine::DesktopAdService* Service();

  engine::Subscription click_;
};

}  // namespace bastivor
