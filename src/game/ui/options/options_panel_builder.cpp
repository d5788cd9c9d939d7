/*
 * Lays out the options list from top to bottom by hand and wires the behaviours that drive it.
 * BuildOptionsPanel carries one running offset, `top`, through the sections: each row is placed at
 * it, and it then grows by the height used, until the last value sets the height of the scrolled
 * list. The small builders above it make one row or cell each and hand back the part that
 * OptionsScreenUI needs. Objects whose behaviours read their fields on being enabled are kept
 * inactive until those fields are set, so the order of creating, filling and activating matters.
 */
#include "game/ui/options/options_panel_builder.h"

#include <string>

#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/core/game_main.h"
#include "game/ui/options/launch_website_ui.h"
#include "game/ui/options/multiplier_stats_display_ui.h"
#include "game/ui/options/options_screen_ui.h"
#include "game/ui/options/preferences_section_builder.h"
#include "game/ui/options/save_code_section.h"
#include "game/ui/statistics/statistics_page_builder.h"
#include "game/ui/tray/tray_sprites.h"
#include "game/ui/widgets/switch.h"
#include "game/ui/widgets/ui_factory.h"

namespace bastivor {
namespace {

using F = UiFactory;

constexpr float kTop = 84.f;    // the scroll view starts under the panel's title and rule
constexpr float kInset = 12.f;  // of the scroll view inside the panel
constexpr float kSide = 12.f;   // of the rows inside the list
constexpr float kBottomGap = 16.f;
// The 48 high switch is centred in the row, which leaves 5 above and below it.
constexpr float kRowHeight = 58.f;
constexpr float kHeadingHeight = 34.f;
// Three to a row, each wide enough for its multiplier in full ("x1.43" at full size, "x999.99 AW"
// drawn smaller).
constexpr float kStatWidth = 152.f;
constexpr float kStatHeight = 54.f;
// With gaps of 4 between the cells, a full row is 3 * 152 + 2 * 4 = 464 wide.
constexpr int kStatsPerRow = 3;

// Both vertical anchors are the list's top edge, so `top` is the distance down to the heading and
// the negative inset puts its lower edge at top + 34. A heading at 100 thus spans 100 to 134,
// whatever the height of the list. The rows below are placed the same way.
engine::Text* Heading(engine::SceneObject& panel, const char* name, const char* text, float top) {
  engine::Text* heading = F::Label(panel, name, text, UiStyle::fontBody, UiStyle::gold, engine::TextAnchor::MiddleLeft);
  heading->SetBold(true);
  F::RectOf(heading->sceneObject()).Stretch({0.f, 0.f}, {1.f, 0.f}, {kSide, top}, {kSide, -(top + kHeadingHeight)});
  return heading;
}

// A row with its caption on the left and an animated switch on the right; the switch sets a toggle
// (kept beside it, out of the pointer's way) that the options screen listens to.
engine::Toggle* SwitchRow(engine::SceneObject& panel, const std::string& name, const char* caption, float top) {
  // Static, so the two knob pictures are made once, on the first call, and shared by the switch
  // rows.
  static const engine::ImageRef knobOn = TraySprites::MakeBadge(40, 0x66bb6a);
  static const engine::ImageRef knobOff = TraySprites::MakeBadge(40, 0xb0b4bc);

  engine::SceneObject* row = F::Node(panel, name + "Row");
  F::RectOf(*row).Stretch({0.f, 0.f}, {1.f, 0.f}, {kSide, top}, {kSide, -(top + kRowHeight)});
  engine::Text* label =
      F::Label(*row, "Caption", caption, UiStyle::fontBody, UiStyle::text, engine::TextAnchor::MiddleLeft);
  // The right inset of 120 keeps the caption clear of the 100 wide switch, with 20 between them.
  F::RectOf(label->sceneObject()).Stretch({0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {120.f, 0.f});

  // The switch's own face takes the presses; nothing under it is a raycast target.
  engine::UiImage* face = F::Panel(*row, name + "Switch", UiStyle::track);
  engine::SceneObject& object = face->sceneObject();
  F::RectOf(object).Place({1.f, 0.5f}, {0.f, 0.f}, {100.f, 48.f});
  object.SetActive(false);  // wired when first shown, its fields set

  engine::SceneObject* track = F::Node(object, "Slider");  // the first child: the switch finds its slider here
  auto* slider = track->AddComponent<engine::Slider>();
  engine::UiImage* fill = F::Panel(*track, "Fill", UiStyle::success);
  fill->raycastTarget = false;
  engine::SceneObject* area = F::Node(*track, "HandleArea");
  // The knob's centre travels inside this area. On the 100 wide switch that is from 24 to 76, so
  // the 40 wide knob covers 4 to 44 at one end and 56 to 96 at the other, and stays 4 inside the
  // track.
  F::RectOf(*area).Stretch({0.f, 0.f}, {1.f, 1.f}, {24.f, 0.f}, {24.f, 0.f});
  engine::UiImage* knob = F::Panel(*area, "Knob", UiStyle::text);
  knob->raycastTarget = false;
  F::RectOf(knob->sceneObject()).Place({0.f, 0.5f}, {0.f, 0.f}, {40.f, 40.f});
  // With the pivot in the middle, the inset of 24 applies to the knob's centre and not to its
  // edge.
  F::RectOf(knob->sceneObject()).pivot = {0.5f, 0.5f};
  slider->fillRect = engine::BehaviourHandle<engine::RectTransform>(&F::RectOf(fill->sceneObject()));
  slider->handleRect = engine::BehaviourHandle<engine::RectTransform>(&F::RectOf(knob->sceneObject()));
  slider->SetInteractable(false);  // moved by the switch only

  engine::SceneObject* value = F::Node(object, "Value");
  auto* toggle = value->AddComponent<engine::Toggle>();

  auto* button = object.AddComponent<engine::Button>();
  F::StylePressable(*button, *face);
  button->disabledColor = {1.f, 1.f, 1.f, 1.f};  // sliding is not a look of its own
  auto* control = object.AddComponent<Switch>();
  control->switchHandle = engine::BehaviourHandle<engine::UiImage>(knob);
  control->switchOn = knobOn;
  control->switchOff = knobOff;
  control->toggle = engine::BehaviourHandle<engine::Toggle>(toggle);
  // Comes after the slider, button, toggle and knob pictures are in place, because the switch
  // takes them up when it is enabled.
  object.SetActive(true);
  return toggle;
}

// Builds a caption with a value at the right, and returns the value's text, which stays empty
// until OptionsScreenUI::Update writes it. The height of 34 is repeated in the caller's steps of
// `top`, so the two must change together or the lines overlap or drift apart.
engine::Text* InfoLine(engine::SceneObject& panel, const std::string& name, const char* caption, float top) {
  engine::SceneObject* row = F::Node(panel, name + "Row");
  F::RectOf(*row).Stretch({0.f, 0.f}, {1.f, 0.f}, {kSide, top}, {kSide, -(top + 34.f)});
  engine::Text* label =
      F::Label(*row, "Caption", caption, UiStyle::fontSmall + 2, UiStyle::textMuted, engine::TextAnchor::MiddleLeft);
  F::RectOf(label->sceneObject()).Stretch({0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {200.f, 0.f});
  engine::Text* value =
      F::Label(*row, name + "Text", "", UiStyle::fontBody, UiStyle::gold, engine::TextAnchor::MiddleRight);
  value->SetBold(true);
  // Starts 200 left of the row's right edge, just where the caption's right inset ends.
  F::RectOf(value->sceneObject()).Stretch({1.f, 0.f}, {1.f, 1.f}, {-200.f, 0.f}, {0.f, 0.f});
  return value;
}

// The index fills the grid row by row. Index 4 gives column 1 and row 1, so x = 1 * 156 and y = 1
// * 60. The vertical step of kStatHeight + 6 is used again by the caller to size the grid.
MultiplierStatsDisplayUI* StatLine(engine::SceneObject& grid, std::size_t index) {
  const float x = static_cast<float>(index % kStatsPerRow) * (kStatWidth + 4.f);
  const float y = static_cast<float>(index / kStatsPerRow) * (kStatHeight + 6.f);
  engine::SceneObject& cell = F::Panel(grid, "Stat" + std::to_string(index), UiStyle::panel)->sceneObject();
  F::Box(cell, x, y, kStatWidth, kStatHeight);
  engine::UiImage* picture = F::Panel(cell, "Picture", UiStyle::text);
  picture->raycastTarget = false;
  F::RectOf(picture->sceneObject()).Place({0.f, 0.5f}, {6.f, 0.f}, {38.f, 38.f});
  engine::Text* text =
      F::Shrinking(F::Label(cell, "StatText", "", UiStyle::fontBody, UiStyle::text, engine::TextAnchor::MiddleLeft));
  text->SetBold(true);
  // The text begins at 46: the picture's offset of 6, its width of 38 and a gap of 2.
  F::RectOf(text->sceneObject()).Stretch({0.f, 0.f}, {1.f, 1.f}, {46.f, 0.f}, {2.f, 0.f});
  auto* line = cell.AddComponent<MultiplierStatsDisplayUI>();
  line->displayImage = engine::BehaviourHandle<engine::UiImage>(picture);
  line->displayText = engine::BehaviourHandle<engine::Text>(text);
  return line;
}

// The options do not all fit a 3:4 screen: they sit on a list that scrolls inside the panel, and
// come back to the top each time the panel opens.
engine::SceneObject* BuildScroll(engine::SceneObject& panel) {
  // Fully transparent, so the tab panel's own background shows behind the rows.
  engine::SceneObject& view = F::Panel(panel, "OptionsScroll", engine::Color{0.f, 0.f, 0.f, 0.f})->sceneObject();
  F::RectOf(view).Stretch({0.f, 0.f}, {1.f, 1.f}, {kInset, kTop}, {kInset, kInset});
  return F::VerticalScroll(panel, view, "OptionsList");
}

}  // namespace

// Returns the screen behaviour with its handles filled. A new row has to advance `top` by its own
// height, since nothing else moves the rows after it down.
OptionsScreenUI* BuildOptionsPanel(engine::SceneObject& panel) {
  engine::SceneObject& list = *BuildScroll(panel);
  float top = 0.f;
  engine::Toggle* music = SwitchRow(list, "Music", "Music", top);
  // The argument advances `top` before the row is built, so the four switches sit at 0, 58, 116
  // and 174, and `top` still names the last of them afterwards.
  engine::Toggle* sfx = SwitchRow(list, "Sound", "Sound effects", top += kRowHeight);
  engine::Toggle* sell = SwitchRow(list, "Sell", "Sell towers", top += kRowHeight);
  engine::Toggle* fps = SwitchRow(list, "SixtyFps", "60 frames per second", top += kRowHeight);
  // The last switch's height is added here, plus a gap of 10, giving 242. The call returns the
  // next free offset and not a height, so its result is assigned.
  top = PreferencesSectionBuilder::Build(list, top + kRowHeight + 10.f);

  Heading(list, "OfflineHeading", "While you are away", top);
  top += kHeadingHeight;
  engine::Text* gold = InfoLine(list, "OfflineGold", "Gold per second", top);
  engine::Text* stage = InfoLine(list, "OfflineGoldStage", "Best rate reached on", top += 34.f);
  top += 34.f + 10.f;

  Heading(list, "StatsHeading", "Multipliers", top);
  top += kHeadingHeight + 4.f;
  // Without a configuration there are no tower lines, and the grid holds the gold line alone.
  const std::size_t towers = GameMain::GameConfig() ? GameMain::GameConfig()->towerTemplates.size() : 0;
  const std::size_t lines = towers + 1;
  // Division rounded up: 7 towers make 8 lines, and (8 + 2) / 3 gives 3 rows, which take 3 * 60 =
  // 180.
  const std::size_t gridRows = (lines + kStatsPerRow - 1) / kStatsPerRow;
  engine::SceneObject* grid = F::Node(list, "StatsGrid");
  F::RectOf(*grid).Stretch({0.f, 0.f}, {1.f, 0.f}, {kSide, top},
                           {kSide, -(top + static_cast<float>(gridRows) * (kStatHeight + 6.f))});
  top += static_cast<float>(gridRows) * (kStatHeight + 6.f) + 10.f;

  engine::SceneObject* options = F::Node(list, "OptionsScreen");
  // Wired when first shown, its fields set: the options are read from the profile then.
  options->SetActive(false);
  auto* screen = options->AddComponent<OptionsScreenUI>();
  screen->musicToggle = engine::BehaviourHandle<engine::Toggle>(music);
  screen->sfxToggle = engine::BehaviourHandle<engine::Toggle>(sfx);
  screen->sellToggle = engine::BehaviourHandle<engine::Toggle>(sell);
  screen->sixtyFPSToggle = engine::BehaviourHandle<engine::Toggle>(fps);
  screen->offlineGoldText = engine::BehaviourHandle<engine::Text>(gold);
  screen->offlineGoldStageText = engine::BehaviourHandle<engine::Text>(stage);
  // Has to finish before the object is activated: OptionsScreenUI::OnEnable runs its set-up once
  // and gives pictures only to the lines it finds then.
  for (std::size_t i = 0; i < lines; ++i) {
    screen->statsDisplays.emplace_back(StatLine(*grid, i));
  }
  options->SetActive(true);
  top += StatisticsPageBuilder::Build(panel, list, top);

  top = SaveCodeSection::Build(list, top);
  engine::Button* website = F::MakeButton(list, "WebsiteButton", "Visit our website");
  F::RectOf(website->sceneObject()).Place({0.5f, 0.f}, {0.f, top}, {300.f, 56.f});
  F::RectOf(website->sceneObject()).pivot = {0.5f, 0.f};
  // Held inactive until the address and the button handle are set, because LaunchWebsiteUI reads
  // both on being enabled. Without a configuration the address stays empty, and the button hides
  // itself again as soon as it is enabled.
  website->sceneObject().SetActive(false);
  auto* launch = website->sceneObject().AddComponent<LaunchWebsiteUI>();
  if (GameMain::GameConfig()) launch->url = GameMain::GameConfig()->services.websiteUrl;
  launch->button = engine::BehaviourHandle<engine::Button>(website);
  website->sceneObject().SetActive(true);
  // The list must reach past its last child to scroll that far: the button's offset, its height of
  // 56 and a margin of 16.
  F::RectOf(list).sizeDelta = {0.f, top + 56.f + kBottomGap};
  return screen;
}

}  // namespace bastivor
