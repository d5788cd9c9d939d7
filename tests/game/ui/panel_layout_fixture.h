// The whole interface over a game loaded with the shipped content and far enough in for every row,
// offer and button to show, with labels measured in the game's own font; helpers to audit a panel
// in each of its looks.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/content/content_loader.h"
#include "engine/ui/scroll_rect.h"
#include "game/battle/spawn_manager.h"
#include "game/economy/currency_profile.h"
#include "game/persistence/device_settings.h"
#include "game/rewards/reward_controller.h"
#include "game/ui/hud_fixture.h"
#include "game/ui/interface_scene.h"
#include "game/ui/layout_audit.h"
#include "support/real_text_measure.h"

namespace bastivor::testing_layout {

// The insides of every panel and dialog, with the game's own content (its real names and texts), in
// each of the looks a panel takes: rows bought and not, prestige below and at the minimum, offers open
// and closed.
class PanelLayoutTest : public testing_hud::HudTest {
 protected:
  PanelLayoutTest() {
    const app::ContentResult shipped = app::LoadContent(BASTIVOR_SOURCE_DATA_DIR);
    if (shipped.config) config = std::make_shared<GameConfigTemplate>(*shipped.config);
    config->services.websiteUrl = "https://example.com/bastivor";  // shows the website button
  }
  void SetUp() override {
    HudTest::SetUp();
    if (!realText.open()) GTEST_SKIP() << "labels are measured with the game's font: " << realText.error();
    ASSERT_FALSE(config->towerTemplates.empty()) << "the game's content does not load";
    Boot();
    SkipTutorial();
    // Far enough in for every row, offer and button to show: premium research, the bulk row, time
    // warps, a stage reward waiting. Set before the interface is built, as a loaded save would be.
    CurrencyProfile::GetCurrencyProfile(CurrencyType::Gold)->AddCurrency(1e15);
    CurrencyProfile::GetCurrencyProfile(CurrencyType::Premium)->AddCurrency(5000);
    CurrencyProfile::GetCurrencyProfile(CurrencyType::Prestige)->AddCurrency(40);
    Spawner().bestGPS = 123456789.0;
    Spawner().maximumLevel = 35;
    RewardController::OfflineGold = 987654321.0;
    GameMain::RewardController->boostTimeRemaining = 7.5 * 3600;
    NewInterface();
    canvas = InterfaceScene::Build(*ui);
    StepFor(0.1);
  }

  // Labels measured with the game's own font, so what fits here fits on screen.
  testing_support::RealTextMeasure realText;

  // Audits `name` as it is now and with each of the alternates shown in turn (the others hidden).
  void AuditLooks(const std::string& name, const std::vector<std::vector<std::string>>& alternates,
                  const std::string& screen) {
    engine::SceneObject* root = Find(name);
    ASSERT_NE(root, nullptr) << name;
    Audit(*root, screen);
    for (const std::vector<std::string>& group : alternates) {
      for (const std::string& shown : group) {
        for (const std::string& other : group) {
          engine::SceneObject* o = FindPath(other);
          ASSERT_NE(o, nullptr) << other;
          o->SetActive(other == shown);
        }
        Audit(*root, screen + ", " + shown);
      }
    }
  }
  // "Parent/Child": the child of that name under the first object named Parent.
  engine::SceneObject* FindPath(const std::string& path) const {
    const std::size_t slash = path.find('/');
    if (slash == std::string::npos) return Find(path);
    engine::SceneObject* parent = Find(path.substr(0, slash));
    return parent ? parent->FindChild(path.substr(slash + 1)) : nullptr;
  }
  void Audit(engine::SceneObject& root, const std::string& what) {
    LayoutAudit audit;
    audit.Check(root);
    EXPECT_TRUE(audit.problems.empty()) << root.name() << " on " << what << ":" << Lines(audit.problems);
  }
  // The list scrolls far enough to show its last row whole, and back to its first.
  void ExpectEveryRowReachable(const std::string& scrollName, const std::string& screen) {
    engine::SceneObject* view = Find(scrollName);
    ASSERT_NE(view, nullptr) << scrollName;
    auto* scroll = view->GetComponent<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr) << scrollName;
    engine::SceneObject& content = scroll->content.Get()->sceneObject();
    ASSERT_GT(content.childCount(), 0u) << scrollName;
    std::vector<engine::SceneObject*> rows;
    for (std::size_t i = 0; i < content.childCount(); ++i) {
      if (content.GetChild(i)->activeSelf()) rows.push_back(content.GetChild(i));
    }
    ASSERT_FALSE(rows.empty());
    const auto rect = [](engine::SceneObject* o) {
      engine::UiLayout::Run();
      return o->GetComponent<engine::RectTransform>()->screenRect();
    };
    scroll->SetNormalizedPosition({0.f, 0.f});
    EXPECT_TRUE(Inside(rect(rows.back()), rect(view))) << rows.back()->name() << " out of reach on " << screen;
    scroll->SetNormalizedPosition({0.f, 1.f});
    EXPECT_TRUE(Inside(rect(rows.front()), rect(view))) << rows.front()->name() << " hidden at the top on " << screen;
  }
};

// The same at each text size the player can choose (the parameter, in percent), set before the
// interface is built as the settings file would have it.
class PanelLayoutAtTextSize : public PanelLayoutTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    engine::Text::SetTextScale(static_cast<float>(GetParam()) / 100.f);
    PanelLayoutTest::SetUp();
  }
  void TearDown() override {
    PanelLayoutTest::TearDown();
    engine::Text::SetTextScale(1.f);
  }
  std::string TextSize() const { return " at text size " + std::to_string(GetParam()) + "%"; }
};
inline const auto kEveryTextSize = ::testing::ValuesIn(DeviceSettings::kTextSizes);
inline std::string TextSizeName(const ::testing::TestParamInfo<int>& info) {
  return "Text" + std::to_string(info.param);
}

// Every form the short number writer can produce, at its widest digits: each suffix up to the
// largest double, the grouped whole numbers below a thousand, and what it writes past the doubles.
inline std::vector<double> WidestNumbers() {
  std::vector<double> values{999.0, std::numeric_limits<double>::infinity()};
  for (int k = 1; k <= 102; ++k) {
    values.push_back(std::min(999.995 * std::pow(1000.0, k), std::numeric_limits<double>::max()));
  }
  return values;
}

}  // namespace bastivor::testing_layout
