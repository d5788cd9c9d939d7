/*
 * Builds the statistics page and the button that opens it. Build adds the button to the options
 * list and passes it to BuildPage, which lays out the hidden page over the panel and attaches
 * StatisticsPageUI to the button. A running `top` places headings and rows downwards from the
 * start of the list. The behaviour receives the value texts in the order of
 * StatisticsText::Captions(), and the height below the last heading as worldsTop.
 */
#include "game/ui/statistics/statistics_page_builder.h"

#include <vector>

#include "game/ui/statistics/statistics_page_ui.h"
#include "game/ui/statistics/statistics_text.h"
#include "game/ui/widgets/close_on_escape_ui.h"
#include "game/ui/widgets/ui_factory.h"

namespace bastivor {
namespace {

using F = UiFactory;

constexpr float kTop = 84.f;    // the list starts under the title and its rule
constexpr float kInset = 12.f;  // of the scroll view inside the page
constexpr float kSide = 12.f;   // of the rows inside the list
constexpr float kHeadingHeight = 34.f;
constexpr float kSectionGap = 10.f;
constexpr float kBottomGap = 16.f;
constexpr float kValueWidth = 170.f;  // the longest figures shrink to fit

// Both edges are measured from the list's top, the lower one as a negative inset: a heading at 0
// gets -34, one at 100 gets -134.
void Heading(engine::SceneObject& list, const std::string& name, const char* text, float top) {
  engine::Text* heading = F::Label(list, name, text, UiStyle::fontBody, UiStyle::gold, engine::TextAnchor::MiddleLeft);
  heading->SetBold(true);
  F::RectOf(heading->sceneObject()).Stretch({0.f, 0.f}, {1.f, 0.f}, {kSide, top}, {kSide, -(top + kHeadingHeight)});
}

}  // namespace

// Returns the caption and the value text, the value still empty for the caller to fill. The row
// does not move `top` on; the caller adds kRowHeight itself.
StatisticsPageBuilder::Row StatisticsPageBuilder::MakeRow(engine::SceneObject& list, const std::string& name,
                                                          const std::string& caption, float top) {
  engine::SceneObject* row = F::Node(list, name);
  F::RectOf(*row).Stretch({0.f, 0.f}, {1.f, 0.f}, {kSide, top}, {kSide, -(top + kRowHeight)});
  Row made;
  made.caption =
      F::Label(*row, "Caption", caption, UiStyle::fontSmall + 2, UiStyle::textMuted, engine::TextAnchor::MiddleLeft);
  // The caption stops 170 + 8 = 178 short of the right edge, which leaves 8 between it and the
  // value column.
  F::RectOf(made.caption->sceneObject()).Stretch({0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {kValueWidth + 8.f, 0.f});
  // The largest amounts and the longest times are drawn smaller rather than cut.
  made.value =
      F::Shrinking(F::Label(*row, "Value", "", UiStyle::fontBody, UiStyle::text, engine::TextAnchor::MiddleRight));
  made.value->SetBold(true);
  F::RectOf(made.value->sceneObject()).Stretch({1.f, 0.f}, {1.f, 1.f}, {-kValueWidth, 0.f}, {0.f, 0.f});
  return made;
}

// Sets the list's height from where its content ends: 500 becomes 516. Rows added further down
// need another call, or they would lie past the scroll range.
void StatisticsPageBuilder::FitList(engine::SceneObject& list, float rowsEnd) {
  F::RectOf(list).sizeDelta = {0.f, rowsEnd + kBottomGap};
}

StatisticsPageUI* StatisticsPageBuilder::BuildPage(engine::SceneObject& panel, engine::Button& openButton) {
  engine::SceneObject& page = F::Panel(panel, "StatisticsPage", UiStyle::panelSolid)->sceneObject();
  F::RectOf(page).Stretch();
  page.SetActive(false);
  engine::Text* title = F::Label(page, "Title", "Statistics", UiStyle::fontTitle, UiStyle::gold);
  title->SetBold(true);
  // Clear of Back on its left, and as far in on the right so it stays centred.
  constexpr float kTitleSide = 16.f + 96.f + 8.f;
  F::RectOf(title->sceneObject()).Stretch({0.f, 0.f}, {1.f, 0.f}, {kTitleSide, 16.f}, {kTitleSide, -64.f});
  engine::UiImage* rule = F::Panel(page, "Rule", UiStyle::panelEdge);
  rule->raycastTarget = false;
  F::RectOf(rule->sceneObject()).Stretch({0.f, 0.f}, {1.f, 0.f}, {24.f, 70.f}, {24.f, -72.f});
  engine::Button* back = F::MakeButton(page, "StatisticsBackButton", "Back");
  F::Box(back->sceneObject(), 16.f, 18.f, 96.f, 44.f);
  CloseOnEscapeUI::Mark(page, back)->modal = false;

  engine::SceneObject& view = F::Panel(page, "StatisticsScroll", engine::Color{0.f, 0.f, 0.f, 0.f})->sceneObject();
  F::RectOf(view).Stretch({0.f, 0.f}, {1.f, 1.f}, {kInset, kTop}, {kInset, kInset});
  engine::SceneObject& list = *F::VerticalScroll(page, view, "StatisticsList");

  float top = 0.f;
  std::vector<engine::BehaviourHandle<engine::Text>> values;
  for (const StatisticsText::Line& line : StatisticsText::Captions()) {
    if (line.heading) {
      // A heading at the very top gets no gap; a later one starts 10 below the row before it.
      if (top > 0.f) top += kSectionGap;
      Heading(list, line.name + "Heading", line.heading, top);
      top += kHeadingHeight;
    }
    // Headings add no entry, so values[i] belongs to line i of Captions().
    values.emplace_back(MakeRow(list, line.name + "Row", line.caption, top).value);
    top += kRowHeight;
  }
  top += kSectionGap;
  Heading(list, "WorldsHeading", "Best stage of each world", top);
  top += kHeadingHeight;
  // No world rows are made here, so the list ends just below their heading for now.
  FitList(list, top);

  // On the button, which is shown whenever the options are: it opens the page and closes it again.
  // Wired when first shown, its fields set.
  const bool shown = openButton.sceneObject().activeSelf();
  // The earlier active state is put back at the end, so a button that was hidden stays hidden.
  openButton.sceneObject().SetActive(false);
  auto* ui = openButton.sceneObject().AddComponent<StatisticsPageUI>();
  ui->openButton = engine::BehaviourHandle<engine::Button>(&openButton);
  ui->backButton = engine::BehaviourHandle<engine::Button>(back);
  ui->page = page.Handle();
  ui->list = list.Handle();
  ui->values = std::move(values);
  ui->worldsTop = top;
  openButton.sceneObject().SetActive(shown);
  return ui;
}

// Returns the height used, the button plus a gap of 12, which a caller can add to `top` to place
// what follows.
float StatisticsPageBuilder::Build(engine::SceneObject& panel, engine::SceneObject& optionsList, float top) {
  engine::Button* open = F::MakeButton(optionsList, "StatisticsButton", "Statistics");
  F::RectOf(open->sceneObject()).Place({0.5f, 0.f}, {0.f, top}, {300.f, kButtonHeight});
  // With the pivot at the top centre, `top` is the button's upper edge and its width of 300 is
  // centred in the list.
  F::RectOf(open->sceneObject()).pivot = {0.5f, 0.f};
  BuildPage(panel, *open);
  return kButtonHeight + 12.f;
}

}  // namespace bastivor
