#include "app/demo_autoplay.h"

#include "engine/scene/scene.h"
#include "game/battle/tower.h"
#include "game/battle/tower_level_purchase.h"
#include "game/core/game_main.h"
#include "game/persistence/player_profile.h"
#include "game/ui/game_panel_ui.h"
#include "game/ui/tower_panels.h"
#include "game/ui/tower_upgrade_panel_ui.h"
#include "game/views/tower_view.h"

namespace bastivor::app {

namespace {

AutoPlayerOptions DemoOptions(std::uint32_t seed) {
  AutoPlayerOptions options;
  options.seed = seed;
  // Slower than the simulator's player, so a watcher can follow each purchase.
  options.thinkSeconds = 1.0;
  return options;
}

engine::SceneObject* FindDetails(const engine::Scene& scene) {
  for (engine::SceneObject* root : scene.roots()) {
    if (root->name() == TowerPanels::kDetails) return root;
    if (engine::SceneObject* found = root->FindDescendant(TowerPanels::kDetails)) return found;
  }
  return nullptr;
}

}  // namespace

DemoAutoplay::DemoAutoplay(engine::Scene& interfaceScene, std::uint32_t seed)
    : interface_(interfaceScene), player_([this, seed] {
        AutoPlayerOptions options = DemoOptions(seed);
        options.buyLevel = [this](Tower& tower) { return BuyLevel(tower); };
        return options;
      }()) {}

bool DemoAutoplay::BuyLevel(Tower& tower) {
  engine::SceneObject* details = FindDetails(interface_);
  TowerUpgradePanelUI* panel = details ? details->GetComponent<TowerUpgradePanelUI>() : nullptr;
  GamePanelUI* game = details ? details->GetComponent<GamePanelUI>() : nullptr;
  if (!panel || !game) {
    // No interface (a headless run without one): buy as the simulator does.
    return GameMain::PlayerProfile &&
           TowerLevelPurchase::TryBuy(tower, 1, GameMain::PlayerProfile->Gold) == TowerLevelPurchase::Outcome::Bought;
  }
  // What a tap on the tower does, then what a press of the upgrade button does.
  if (!game->detailsShown() || game->currentTower() != &tower) TowerView::OnOpenTowerDetails.Raise(&tower, nullptr);
  const std::int32_t before = tower.Level();
  panel->PurchaseUpgrade();
  return tower.Level() > before;
}

}  // namespace bastivor::app
