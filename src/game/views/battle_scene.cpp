/*
 * Publishes the visual templates before the stage looks one up, then installs the view factory and
 * builds the stage, so the battle finds the factory ready when its map is built.
 */
#include "game/views/battle_scene.h"

#include "engine/tween/tweens.h"
#include "game/battle/battle_hooks.h"
#include "game/views/battlefield_framing.h"
#include "game/views/view_drawer.h"

namespace bastivor {

BattleScene::BattleScene(std::shared_ptr<const VisualTemplateSet> templates) {
  VisualLibrary::Publish(std::move(templates));
  views_.Install();
  views_.BuildStage();
}

BattleScene::~BattleScene() {
  // The battle may outlive this scene: it must stop making views in it.
  if (BattleHooks::Installed().views == &views_) BattleHooks::Installed().views = nullptr;
  // Tweens write through raw pointers into view fields, so they end here, before the members and
  // the scene's objects are destroyed.
  engine::Tweens::KillAll();
}

void BattleScene::Step() {
  Update();
  engine::Tweens::Update();
  EndFrame();
}

const engine::Camera* BattleScene::Draw(engine::DrawList& list) {
  if (BattlefieldFraming* framing = BattlefieldFraming::Current()) framing->Follow();
  return ViewDrawer::Draw(list);
}

}  // namespace bastivor
