// The options screen: the music, sound and selling switches of the profile, the 60-frames option of
// this device, what the game earns while away (gold per second and the stage that rate comes from),
// and the statistics list — the whole gold multiplier, then each tower type's research multiplier.
#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/core/timers.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_handle.h"

namespace engine {
class Text;
class Toggle;
}  // namespace engine

namespace bastivor {

class MultiplierStatsDisplayUI;
class PlayerProfile;

class OptionsScreenUI : public engine::Behaviour {
 public:
  static constexpr double kStatsSeconds = 0.5;

  engine::BehaviourHandle<engine::Toggle> musicToggle;
  engine::BehaviourHandle<engine::Toggle> sfxToggle;
  engine::BehaviourHandle<engine::Toggle> sellToggle;
  // On: the game runs at up to 60 frames a second; off: 30, which spares a phone's battery.
  engine::BehaviourHandle<engine::Toggle> sixtyFPSToggle;
  engine::BehaviourHandle<engine::Text> offlineGoldText;
  engine::BehaviourHandle<engine::Text> offlineGoldStageText;
  // Line 0: the gold multiplier; line k >= 1: tower type k - 1 of the configuration.
  std::vector<engine::BehaviourHandle<MultiplierStatsDisplayUI>> statsDisplays;
  ::bastivor::PlayerProfile* playerProfile = nullptr;

  // Raised after the music toggle has stored the new musicEnabled in the profile.
  static inline engine::Event<> OnMusicToggle;

  void MusicToggle(bool result);
  void UpdateStats();
  // Logs the value and makes it the device's frame-rate cap (kept in the device settings file).
  void ToggleFPS(bool toggle);

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool enabledOnce_ = false;
  std::vector<engine::Subscription> toggleChanges_;
  engine::Timers::Id statsTimer_ = 0;
};

}  // namespace bastivor
