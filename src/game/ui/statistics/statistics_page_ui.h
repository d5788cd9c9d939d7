// The statistics page of the options tab: opens from its button over the options, closes with Back
// and whenever the options tab is left (it is a page of the tab, not a dialog over the game), and
// while open refreshes its figures every second, adding a row when a new world's best stage appears.
#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_handle.h"
#include "engine/scene/scene_handle.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace bastivor {

class PlayerProfile;

class StatisticsPageUI : public engine::Behaviour {
 public:
  static constexpr float kRefreshSeconds = 1.f;

  engine::BehaviourHandle<engine::Button> openButton;
  engine::BehaviourHandle<engine::Button> backButton;
  engine::SceneHandle page;
  engine::SceneHandle list;  // the scrolling list; its height follows the rows
  // One per StatisticsText::Lines entry, in order.
  std::vector<engine::BehaviourHandle<engine::Text>> values;
  float worldsTop = 0;  // where the first world's row goes in the list
  // Without it, the game's own profile.
  PlayerProfile* playerProfile = nullptr;

  void Open();
  void Close();
  bool IsOpen() const;
  void Refresh();

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  const PlayerProfile* Profile() const;

  bool wired_ = false;
  float sinceRefresh_ = 0;
  engine::Subscription openClick_;
  engine::Subscription backClick_;
  std::vector<engine::BehaviourHandle<engine::Text>> worldCaptions_;
  std::vector<engine::BehaviourHandle<engine::Text>> worldValues_;
};

}  // namespace bastivor
