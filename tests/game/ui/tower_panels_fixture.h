// The HUD over a small headless battle with the tray and the tower details built in, a battlefield
// camera for drags, and an audio controller whose click and purchase sounds are counted.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/battle/tower.h"
#include "game/services/audio_controller.h"
#include "game/ui/hud_fixture.h"
#include "game/ui/tower_details/game_panel_ui.h"
#include "game/ui/tower_details/tower_details_builder.h"
#include "game/views/main_camera.h"

namespace bastivor::testing_tray {

class TowerPanelsTest : public testing_hud::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    engine::Audio::SetBackend(sound);
    audio.clickSFX = Clip("click");
    audio.purchaseSFX = Clip("purchase");
    AudioController::Instance = &audio;
  }
  void TearDown() override {
    closes_.Reset();
    HudTest::TearDown();
    AudioController::Instance = nullptr;
    AudioController::playerProfile = nullptr;
    engine::Audio::SetBackend(nullptr);
  }

  // The game, the HUD with both panels (unless the interface scene builds them itself) and a camera
  // above the near edge of the test battlefield, looking down at it.
  void BootWithPanels() {
    Boot();
    if (skipTutorial) SkipTutorial();
    AudioController::playerProfile = &Profile();
    Profile().sfxEnabled = true;
    NewInterface();
    canvas = InterfaceScene::Build(*ui);
    engine::SceneObject* rig = ui->CreateObject("TestCamera");
    rig->transform().SetPosition({0.f, 14.f, -9.f});
    rig->transform().LookAt({0.f, 0.f, 3.f});
    camera = rig->AddComponent<MainCamera>();
    camera->SyncCamera();
    closes_ = GamePanelUI::OnCloseUpgradePanel.Subscribe([this](Tower* t) { closedWith.push_back(t); });
    Step();
    // The tab row's first selection closes the (still closed) details once; tests count from here.
    closedWith.clear();
  }

  static engine::AudioClipPtr Clip(const std::string& name) {
    return std::make_shared<engine::AudioClip>(name, 1, std::vector<float>{0.5f, -0.5f});
  }
  int Sounds(const std::string& name) const {
    int n = 0;
    for (const auto& shot : sound->OneShots()) n += shot.clip == name ? 1 : 0;
    return n;
  }

  // Where a ground point shows on the screen through the test camera.
  glm::vec2 ScreenOf(glm::vec3 world) const {
    const glm::vec3 s = camera->camera().WorldToScreen(world);
    return {s.x, s.y};
  }
  // A finger from `from` to `to` in small steps, then lifted there.
  void DragFinger(glm::vec2 from, glm::vec2 to, int steps = 12) {
    Send(engine::PointerPhase::Down, from);
    for (int i = 1; i <= steps; ++i) {
      Send(engine::PointerPhase::Move, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    }
    Send(engine::PointerPhase::Up, to);
  }
  std::string ItemName(const TowerTemplatePtr& type) const { return "TrayItem_" + type->UniqueID; }

  // A widget of the tower details, found under the details panel.
  template <typename T>
  T* Detail(const std::string& name) const {
    engine::SceneObject* details = Find(TowerDetailsBuilder::kDetails);
    engine::SceneObject* o = details ? details->FindDescendant(name) : nullptr;
    return o ? o->GetComponent<T>() : nullptr;
  }
  std::string DetailText(const std::string& name) const {
    const engine::Text* text = Detail<engine::Text>(name);
    return text ? text->text() : "<missing " + name + ">";
  }
  engine::CanvasGroup& Group(const char* name) const { return *Find(name)->GetComponent<engine::CanvasGroup>(); }

  // A fresh profile's hints are modal dialogs over the whole HUD; tests of the panels play past them.
  // A session played as a player plays it turns this off and taps the hints away.
  bool skipTutorial = true;
  std::shared_ptr<engine::SilentAudioBackend> sound = std::make_shared<engine::SilentAudioBackend>();
  AudioController audio;
  MainCamera* camera = nullptr;
  std::vector<Tower*> closedWith;

 private:
  engine::Subscription closes_;
};

}  // namespace bastivor::testing_tray
