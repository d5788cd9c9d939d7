// Tells the player, once at start-up, that the save file did not read: which backup was loaded and how
// old it is, or that a new game began because none read, and where the damaged file was kept.
#pragma once

#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_handle.h"
#include "engine/ui/text.h"
#include "game/persistence/player_profile.h"
#include "game/ui/widgets/popup_dialog_ui.h"

namespace bastivor {

class SaveRestoredUI : public engine::Behaviour {
 public:
  engine::BehaviourHandle<PopupDialogUI> dialog;
  engine::BehaviourHandle<engine::Text> title;
  engine::BehaviourHandle<engine::Text> message;

  // The dialog's title and text for a load; empty when the save read (or there was none).
  static std::string TitleFor(const PlayerProfile::LoadReport& report);
  static std::string MessageFor(const PlayerProfile::LoadReport& report, double backupAgeSeconds);
  // "under a minute", "1 minute", "12 minutes", "3 hours", "2 days".
  static std::string Age(double seconds);

 protected:
  void Start() override;
};

}  // namespace bastivor
