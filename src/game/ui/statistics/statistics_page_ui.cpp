#include "game/ui/statistics/statistics_page_ui.h"

#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "game/core/game_main.h"
#include "game/persistence/player_profile.h"
#include "game/ui/statistics/statistics_page_builder.h"
#include "game/ui/statistics/statistics_text.h"
#include "game/ui/widgets/ui_sounds.h"

namespace bastivor {
namespace {

// Setting a label to the text it shows would still mark it for drawing again.
void Show(const engine::BehaviourHandle<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.Get(); t && t->text() != text) t->SetText(text);
}

}  // namespace

const PlayerProfile* StatisticsPageUI::Profile() const {
  return playerProfile ? playerProfile : GameMain::PlayerProfile;
}

void StatisticsPageUI::OnEnable() {
  if (wired_) return;
  wired_ = true;
  if (engine::Button* b = openButton.Get())
    openClick_ = b->onClick.Subscribe([this] {
      UiSounds::PlayClick();
      Open();
    });
  if (engine::Button* b = backButton.Get())
    backClick_ = b->onClick.Subscribe([this] {
      UiSounds::PlayClick();
      Close();
    });
}

void StatisticsPageUI::OnDisable() {
  // Leaving the options tab closes the page: the tab opens on its options again.
  Close();
}

void StatisticsPageUI::Open() {
  Refresh();
  sinceRefresh_ = 0;
  if (engine::SceneObject* p = page.Get()) p->SetActive(true);
}

void StatisticsPageUI::Close() {
  if (engine::SceneObject* p = page.Get()) p->SetActive(false);
}

bool StatisticsPageUI::IsOpen() const {
  const engine::SceneObject* p = page.Get();
  return p && p->activeSelf();
}

void StatisticsPageUI::Update() {
  if (!IsOpen()) return;
  // Real time: the figures keep up while the game's clock is scaled.
  sinceRefresh_ += engine::Time::unscaledDeltaTime();
  if (sinceRefresh_ < kRefreshSeconds) return;
  sinceRefresh_ = 0;
  Refresh();
}

void StatisticsPageUI::Refresh() {
  const PlayerProfile* profile = Profile();
  if (!profile) return;
  const std::vector<StatisticsText::Line> lines = StatisticsText::Lines(*profile);
  for (std::size_t i = 0; i < lines.size() && i < values.size(); ++i) Show(values[i], lines[i].value);

  engine::SceneObject* rows = list.Get();
  if (!rows) return;
  const std::vector<StatisticsText::Line> worlds = StatisticsText::WorldLines(*profile);
  while (worldValues_.size() < worlds.size()) {
    const std::size_t i = worldValues_.size();
    const StatisticsPageBuilder::Row row = StatisticsPageBuilder::MakeRow(*rows, "WorldRow" + std::to_string(i), "",
                                                                          worldsTop + StatisticsPageBuilder::RowTop(i));
    worldCaptions_.emplace_back(row.caption);
    worldValues_.emplace_back(row.value);
  }
  // The kept worlds move up by one once the oldest is dropped, so every row is written each time.
  for (std::size_t i = 0; i < worlds.size(); ++i) {
    Show(worldCaptions_[i], worlds[i].caption);
    Show(worldValues_[i], worlds[i].value);
  }
  StatisticsPageBuilder::FitList(*rows, worldsTop + StatisticsPageBuilder::RowTop(worlds.size()));
}

}  // namespace bastivor
