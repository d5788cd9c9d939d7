// The four one-time hints: how to place towers (at the start), that kills pay gold (first tower
// placed), that towers can be upgraded (a kill once 10 gold is held and no dialog is open) and, from
// the fourth world on, a request for a review (a prestige that ends the world). Each is shown once per
// profile — the names shown are kept in the profile's tutorialSteps — in one shared dialog.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/render/image.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_handle.h"
#include "engine/scene/scene_handle.h"
#include "game/core/tower_template.h"

namespace engine {
class Text;
class UiImage;
}  // namespace engine

namespace bastivor {

class CurrencyProfile;
class Enemy;
class PlayerProfile;
class PopupDialogUI;

class TutorialUI : public engine::Behaviour {
 public:
  struct Step {
    const char* name;
    std::size_t picture;  // index into tutorialImage
    const char* text;
  };
  static constexpr Step kDragTower{"DragTower", 0, "Drag out towers to deploy them!"};
  static constexpr Step kDefeatMonsters{"DefeatMonsters", 1, "Defeat monsters for gold!"};
  static constexpr Step kUpgradeTowers{"UpgradeTowers", 2, "Tap towers and upgrade!"};
  static constexpr Step kRating{"Rating", 3, "Enjoying Bastivor? Please leave me a review!"};
  static constexpr double kUpgradeHintGold = 10;
  static constexpr std::int64_t kRatingWorld = 4;

  engine::BehaviourHandle<PopupDialogUI> popupDialogUI;
  engine::BehaviourHandle<engine::UiImage> popupImage;
  engine::BehaviourHandle<engine::Text> desc;
  std::array<engine::ImageRef, 4> tutorialImage;
  engine::SceneHandle popupDialogGO;
  // Lays the dialog out before a hint shows: the review request as a modal dialog, the play tips as a
  // card along the top that neither dims nor blocks the battle (the first asks for a drag from the tray).
  std::function<void(bool modal)> arrange;
  ::bastivor::PlayerProfile* playerProfile = nullptr;
  CurrencyProfile* gold = nullptr;

  void ShowDialog(const engine::ImageRef& sprite, std::string_view text);
  void TowerDeployed(const TowerTemplatePtr& towerTemplate);
  void EnemyKilled(Enemy& enemy);
  void Prestige();

 protected:
  void OnEnable() override;

 private:
  bool Shown(std::string_view name) const;
  // Records the step, shows it and reports it.
  void Show(const Step& step);

  bool enabledOnce_ = false;
  engine::Subscription deployed_, killed_, prestige_;
};

}  // namespace bastivor
