/*
 * Keeps one index as the selection and derives buttons, panels and camera from it. Clicks, the
 * default tab and a soft prestige all end in SetTab by index, which releases the old tab, stores
 * the new index, locks the new tab, sets the camera and raises the event last, so listeners see
 * the finished state.
 */
#include "game/ui/widgets/tabbed_ui.h"

#include "engine/scene/scene_object.h"
#include "game/core/game_main.h"
#include "game/views/main_camera.h"

namespace bastivor {

namespace {
// Null for an index outside the list, such as the -1 held before the first selection, so callers
// skip the missing tab or panel.
template <typename T>
auto At(const std::vector<T>& list, std::int32_t index) -> decltype(list[0].Get()) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<std::size_t>(index)].Get();
}
}  // namespace

engine::Button* TabbedUI::CurrentTab() const { return At(tabs, currentIndex); }

engine::SceneObject* TabbedUI::CurrentContent() const { return At(tabContents, currentIndex); }

void TabbedUI::Start() {
  for (const auto& handle : tabs) {
    engine::Button* tab = handle.Get();
    if (!tab) continue;
    tabClicks_.push_back(tab->onClick.Subscribe([this, tab] { ClickedTab(tab); }));
  }
  for (const auto& content : tabContents) {
    if (engine::SceneObject* panel = content.Get()) panel->SetActive(false);
  }
  // Left alone when a tab was already chosen before Start.
  if (currentIndex < 0 && defaultTab) SetTab(defaultTab.Get());
  softPrestige_ = GameMain::OnSoftPrestige.Subscribe([this] { SwitchToDefaultTab(); });
}

void TabbedUI::ClickedTab(engine::Button* tab) { SetTab(tab); }

void TabbedUI::SetTab(engine::Button* tab) {
  if (!tab) return;
  for (std::size_t k = 0; k < tabs.size(); ++k) {
    if (tabs[k].Get() == tab) {
      SetTab(static_cast<std::int32_t>(k));
      return;
    }
  }
}

void TabbedUI::SetTab(std::int32_t index) {
  if (index == currentIndex) return;
  const std::int32_t indexFrom = currentIndex;
  if (engine::Button* tab = CurrentTab()) tab->SetInteractable(true);
  if (engine::SceneObject* panel = CurrentContent()) HideContentToGoToIndex(*panel, indexFrom, index);
  // CurrentTab and CurrentContent read this index: the lines above it act on the old tab, those
  // below on the new one.
  currentIndex = index;
  if (engine::Button* tab = CurrentTab()) tab->SetInteractable(false);
  if (engine::SceneObject* panel = CurrentContent()) ShowContentToComeFromIndex(*panel, indexFrom, index);
  if (MainCamera* camera = MainCamera::GetMainCamera()) camera->SetOn(cameraIndex == currentIndex);
  OnChangeTab.Raise();
}

void TabbedUI::SwitchToDefaultTab() {
  if (defaultTab) SetTab(defaultTab.Get());
}

void TabbedUI::HideContentToGoToIndex(engine::SceneObject& go, std::int32_t, std::int32_t) { go.SetActive(false); }

void TabbedUI::ShowContentToComeFromIndex(engine::SceneObject& go, std::int32_t, std::int32_t) { go.SetActive(true); }

}  // namespace bastivor
