// The statistics page with the longest figures play can put in it, measured in the game's own font on
// each reference screen: every count and amount at its widest, the longest times played, and a hundred
// worlds with the largest numbers, all reachable by scrolling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/economy/calc_utils.h"
#include "game/persistence/player_profile.h"
#include "game/ui/panel_layout_fixture.h"
#include "game/ui/statistics/statistics_text.h"

namespace bastivor {
namespace {

using testing_layout::kScreens;
using testing_layout::LayoutAudit;
using testing_layout::Lines;
using testing_layout::Screen;
using testing_layout::WidestNumbers;

// Runs on the panel layout fixture, which supplies the windows, the taps and the audit; the class
// adds just the search for labels by object name.
class StatisticsPageTextTest : public testing_layout::PanelLayoutTest {
 protected:
  // Walks the tree depth first and appends to `out` without clearing it. An inactive object ends
  // its branch, so labels under a hidden row are not collected.
  void Collect(engine::SceneObject& o, const std::string& name, std::vector<engine::Text*>& out) {
    if (!o.activeInHierarchy()) return;
    if (auto* label = o.GetComponent<engine::Text>(); label && o.name() == name) out.push_back(label);
    for (std::size_t i = 0; i < o.childCount(); ++i) Collect(*o.GetChild(i), name, out);
  }
};

TEST_F(StatisticsPageTextTest, ThePageReadsWholeWithTheLongestFigures) {
  LifetimeStats& s = Profile().lifetimeStats;
  s.secondsPlayed = LifetimeStats::kMostSeconds;
  s.enemiesKilled = LifetimeStats::kMostCount;
  // Both ends count, so this enters exactly a hundred worlds, 999,999,901 to 1,000,000,000, each
  // at the highest stage the config allows.
  for (std::int64_t w = 999'999'901; w <= 1'000'000'000; ++w) s.ReachStage(w, config->maximumStage);
  std::vector<std::string> values;
  for (const double v : WidestNumbers()) values.push_back(CalcUtils::FormatNumber(v, true));
  values.push_back(CalcUtils::FormatNumber(999999.0, true));
  // Four shapes of duration: millions of days with hours, 999 d 23 h, 23 h 59 min, and the wording
  // for less than a minute.
  for (const double t : {1e12, 999.0 * 86400 + 23 * 3600, 23.0 * 3600 + 59 * 60, 59.0})
    values.push_back(StatisticsText::Duration(t));
  values.push_back("2026-12-26");
  // The last stage and the last world, written whole.
  for (const auto& line : StatisticsText::WorldLines(Profile())) values.push_back(line.value);
  const std::vector<std::string> worlds{"World 999,999,999", "World 1,000,000,000"};

  for (const Screen& screen : kScreens) {
    const std::string name =
        std::to_string(static_cast<int>(screen.window.x)) + "x" + std::to_string(static_cast<int>(screen.window.y));
    SCOPED_TRACE(name);
    engine::UiScreen::FitWindow(screen.window);
    TapOn("OptionsTab");
    StepFor(0.1);
    // Raised directly instead of tapped, because the button can lie below the visible part of the
    // options list on a small screen.
    Widget<engine::Button>("StatisticsButton")->onClick.Raise();
    StepFor(0.1);
    engine::SceneObject* page = Find("StatisticsPage");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->activeInHierarchy());

    LayoutAudit audit;
    std::vector<engine::Text*> labels;
    Collect(*page, "Value", labels);
    // One value label per fixed caption and per kept world. Checked first, so that a missing or
    // hidden row cannot let the measurements below pass on fewer labels.
    ASSERT_EQ(labels.size(), StatisticsText::Captions().size() + LifetimeStats::kMostWorldsKept);
    for (engine::Text* label : labels) audit.CheckTexts(*label, values);
    std::vector<engine::Text*> captions;
    Collect(*page, "Caption", captions);
    for (engine::Text* label : captions) {
      // rfind from position 0 is a prefix test. The long world names are tried in the world
      // captions alone; the fixed captions are audited with their own text.
      if (label->text().rfind("World", 0) == 0) audit.CheckTexts(*label, worlds);
    }
    audit.Check(*page);
    EXPECT_TRUE(audit.problems.empty()) << name << ":" << Lines(audit.problems);
    ExpectEveryRowReachable("StatisticsScroll", name);
    TapOn("StatisticsBackButton");
    StepFor(0.1);
    // The same interface serves the next screen size, so the page has to be closed before the
    // button opens it again.
    EXPECT_FALSE(page->activeInHierarchy());
  }
}

}  // namespace
}  // namespace bastivor
