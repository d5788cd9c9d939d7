// Builds the statistics page of the options tab: its "Statistics" button in the options list and,
// hidden over the whole options panel, the page itself (title, Back, and a scrolling list of
// captioned figures in sections, the best stage of each world last).
#pragma once

#include <cstddef>
#include <string>

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace bastivor {

class StatisticsPageUI;

class StatisticsPageBuilder {
 public:
  struct Row {
    engine::Text* caption = nullptr;
    engine::Text* value = nullptr;
  };
  static constexpr float kButtonHeight = 56.f;
  static constexpr float kRowHeight = 34.f;

  // The button goes in `optionsList` at `top`, the page over `panel`; returns the height the button
  // takes in the list, gap included.
  static float Build(engine::SceneObject& panel, engine::SceneObject& optionsList, float top);
  // The page alone, hidden, over `panel`, opened by `openButton`.
  static StatisticsPageUI* BuildPage(engine::SceneObject& panel, engine::Button& openButton);

  // A row of the page's list: caption on the left, its figure on the right.
  static Row MakeRow(engine::SceneObject& list, const std::string& name, const std::string& caption, float top);
  static float RowTop(std::size_t index) { return static_cast<float>(index) * kRowHeight; }
  // Makes the list as tall as its rows, `rowsEnd`, and a gap.
  static void FitList(engine::SceneObject& list, float rowsEnd);
};

}  // namespace bastivor
