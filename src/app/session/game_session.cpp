/*
 * Creates the game, passes focus changes to it and runs its leaving steps once, however often Quit
 * is called; stepping frames is left to the caller.
 */
#include "app/session/game_session.h"

#include "engine/core/application.h"

namespace bastivor::app {

GameSession::GameSession(std::shared_ptr<const GameConfigTemplate> config)
    : main_(std::make_unique<GameMain>(std::move(config))) {}

GameSession::~GameSession() { focus_.Reset(); }

void GameSession::Start() {
  main_->Create();
  focus_ = engine::Application::OnFocusChanged.Subscribe([this](bool focus) { main_->OnApplicationFocus(focus); });
}

void GameSession::Quit() {
  if (quit_) return;
  quit_ = true;
  main_->OnApplicationQuit();
}

}  // namespace bastivor::app
