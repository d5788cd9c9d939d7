/*
 * Owns the game and drives it one frame at a time. Start must come before Step, because it creates
 * the game and connects the focus callback.
 */
#include "app/game_session.h"

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/core/timers.h"
#include "engine/services/ad_service.h"
#include "engine/services/notification_service.h"

namespace bastivor::app {

GameSession::GameSession(std::shared_ptr<const GameConfigTemplate> config)
    : main_(std::make_unique<GameMain>(std::move(config))) {}

// The callback captures this and uses main_, so it is disconnected before the members go.
GameSession::~GameSession() { focus_.Reset(); }

void GameSession::Start() {
  main_->Create();
  focus_ = engine::Application::OnFocusChanged.Subscribe([this](bool focus) { main_->OnApplicationFocus(focus); });
}

void GameSession::Step(double realSeconds) {
  // The clock moves first, so the game and the timers see this frame's time.
  engine::Time::Advance(realSeconds);
  main_->Update();
  engine::Timers::Update();
  // The platform services speak between frames, on this thread: ad results, notifications falling due.
  if (const auto& ads = engine::Ads::Service()) ads->Update();
  if (engine::NotificationService* notifications = engine::Notifications::Service()) notifications->Update();
}

void GameSession::Quit() {
  // Repeated calls do nothing, so the leaving steps run once.
  if (quit_) return;
  quit_ = true;
  main_->OnApplicationQuit();
}

}  // namespace bastivor::app
