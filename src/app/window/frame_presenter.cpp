/*
 * Each frame refills one draw list, battlefield first and interface or status strip after it, then
 * hands it to the display with the camera it was built for. The game's configuration and player
 * profile must exist before the first call, as both are read unchecked.
 */
#include "app/window/frame_presenter.h"

#include "app/session/interface_host.h"
#include "app/window/game_display.h"
#include "game/core/game_main.h"
#include "game/economy/calc_utils.h"
#include "game/persistence/player_profile.h"
#include "game/views/battle_scene.h"

namespace bastivor::app {

FramePresenter::FramePresenter(GameDisplay& display, BattleScene* battle, const InterfaceHost& interface,
                               const engine::Camera& standardCamera)
    : display_(display), battle_(battle), interface_(interface), standardCamera_(standardCamera) {}

double FramePresenter::Present(bool keepForScreenshot) {
  const auto& maps = GameMain::GameConfig()->mapTemplates;
  const std::int32_t map = GameMain::PlayerProfile->currentMap;
  // The sketch is rebuilt only when the map changes; an index outside the list leaves the earlier
  // sketch in place.
  if (map != sketchedMap_ && map >= 0 && static_cast<std::size_t>(map) < maps.size()) {
    sketch_ = std::make_unique<BattlefieldSketch>(*maps[map]);
    sketchedMap_ = map;
  }
  drawList_.Clear();
  const engine::Camera* seen = battle_ ? battle_->Draw(drawList_) : nullptr;
  if (sketch_ && !battle_) sketch_->Draw(drawList_);
  // The battle scene may draw and still return no camera.
  const engine::Camera& view = seen ? *seen : standardCamera_;
  if (interface_.built()) {
    InterfaceHost::Draw(drawList_, view);
  } else {
    BattlefieldSketch::DrawStatus(drawList_, GameMain::PlayerProfile->currentLevel,
                                  CalcUtils::FormatNumber(GameMain::PlayerProfile->Gold.Amount(), true));
  }
  return display_.ShowFrame(drawList_, view, keepForScreenshot);
}

}  // namespace bastivor::app
