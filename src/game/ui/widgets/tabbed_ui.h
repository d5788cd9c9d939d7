// A row of tab buttons over full panels: exactly one tab is selected (its button cannot be pressed
// again), its panel shown and the others hidden, and the battlefield camera runs only while the tab at
// `cameraIndex` is selected, since every other panel covers the battlefield. A soft prestige returns
// to the default tab. Variants override the hide and show steps to animate in the direction of travel.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_handle.h"
#include "engine/scene/scene_handle.h"
#include "engine/ui/button.h"

namespace bastivor {

class TabbedUI : public engine::Behaviour {
 public:
  std::vector<engine::SceneHandle> tabContents;  // panel k belongs to tab k
  std::vector<engine::BehaviourHandle<engine::Button>> tabs;
  engine::BehaviourHandle<engine::Button> defaultTab;
  std::int32_t cameraIndex = 0;

  // Raised after every change of tab, not when the selected tab is chosen again.
  static inline engine::Event<> OnChangeTab;

  engine::Button* CurrentTab() const;
  engine::SceneObject* CurrentContent() const;
  std::int32_t CurrentTabIndex() const { return currentIndex; }

  void ClickedTab(engine::Button* tab);
  // Nothing when the button is not one of `tabs`.
  void SetTab(engine::Button* tab);
  void SetTab(std::int32_t index);
  void SwitchToDefaultTab();

 protected:
  virtual void HideContentToGoToIndex(engine::SceneObject& go, std::int32_t indexFrom, std::int32_t indexTo);
  virtual void ShowContentToComeFromIndex(engine::SceneObject& go, std::int32_t indexFrom, std::int32_t indexTo);

  // The tabs and panels are set by then: listens to the buttons, hides the panels, selects the default.
  void Start() override;

 private:
  std::int32_t currentIndex = -1;
  std::vector<engine::Subscription> tabClicks_;
  engine::Subscription softPrestige_;
};

}  // namespace bastivor
