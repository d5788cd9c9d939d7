// Placeholder until the start-up sequence lands.
#include "game/core/game_main.h"

#include "game/economy/multi_buy_controller.h"
#include "game/persistence/player_profile.h"

namespace bastivor {

GameMain::GameMain(std::shared_ptr<const GameConfigTemplate> config, std::string uiSceneName)
    : uiScene(std::move(uiSceneName)), gameConfig(std::move(config)) {}
GameMain::~GameMain() = default;
void GameMain::Create() {}
void GameMain::Update() {}
void GameMain::OnApplicationFocus(bool) {}
void GameMain::OnApplicationQuit() {}
void GameMain::LoadUI() {}
void GameMain::CatchUp(double) {}
void GameMain::AutoSave() {}

}  // namespace bastivor
