/*
 * Builds the sound and display part of the options list: a heading, two volume sliders and three
 * rows of choice buttons. The rows are children of the list itself, while a separate section
 * object carries only the PreferencesUI behaviour that receives handles to them. Build starts at
 * the offset it is given, moves down by a fixed height per row and returns the offset where the
 * next section may start. The section is activated only after every handle is set.
 */
#include "game/ui/options/preferences_section_builder.h"

#include <cstddef>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "game/economy/number_notation.h"
#include "game/persistence/device_settings.h"
#include "game/ui/options/preferences_ui.h"
#include "game/ui/widgets/ui_factory.h"

namespace bastivor {
namespace {

using F = UiFactory;

constexpr float kSide = 12.f;  // of the rows inside the list, as the rows above
constexpr float kCaptionHeight = 38.f;
constexpr float kHeadingHeight = 34.f;
// Caption, gap and control add up to 38 + 6 + 48 = 92, so kSliderRowHeight and kChoiceRowHeight
// must be at least that, or a control runs into the next row.
constexpr float kControlHeight = 48.f;
constexpr float kValueWidth = 96.f;  // "100%" at the largest text size
constexpr float kGap = 6.f;

// Hangs the row from the list's top edge: its lower edge lies at top + height, independent of the
// list's own height.
engine::SceneObject* Row(engine::SceneObject& list, const std::string& name, float top, float height) {
  engine::SceneObject* row = F::Node(list, name + "Row");
  F::RectOf(*row).Stretch({0.f, 0.f}, {1.f, 0.f}, {kSide, top}, {kSide, -(top + height)});
  return row;
}

// `rightInset` is the width kept free for a figure at the right end; the choice rows have none and
// pass 0. The text shrinks to fit what is left.
engine::Text* Caption(engine::SceneObject& row, const char* text, float rightInset) {
  engine::Text* caption =
      F::Shrinking(F::Label(row, "Caption", text, UiStyle::fontBody, UiStyle::text, engine::TextAnchor::MiddleLeft));
  F::RectOf(caption->sceneObject()).Stretch({0.f, 0.f}, {1.f, 0.f}, {0.f, 0.f}, {rightInset, -kCaptionHeight});
  return caption;
}

// A caption and its figure over a bar the player presses or drags along; the fill shows the level.
engine::Slider* SliderRow(engine::SceneObject& list, const std::string& name, const char* caption, float top,
                          engine::Text*& value) {
  engine::SceneObject* row = Row(list, name, top, PreferencesSectionBuilder::kSliderRowHeight);
  Caption(*row, caption, kValueWidth);
  // Handed back through `value`, because the slider is the return value. It is created empty, and
  // Build passes it on to PreferencesUI.
  value = F::Shrinking(
      F::Label(*row, name + "Value", "", UiStyle::fontBody, UiStyle::gold, engine::TextAnchor::MiddleRight));
  value->SetBold(true);
  // Takes exactly the 96 at the right end that the caption was told to leave free.
  F::RectOf(value->sceneObject()).Stretch({1.f, 0.f}, {1.f, 0.f}, {-kValueWidth, 0.f}, {0.f, -kCaptionHeight});

  // The track takes the presses; the fill under the pointer is no target of its own.
  engine::UiImage* track = F::Panel(*row, name + "Slider", UiStyle::track);
  // The bar lies under the caption, from 38 + 6 = 44 to 44 + 48 = 92 below the row's top.
  F::RectOf(track->sceneObject())
      .Stretch({0.f, 0.f}, {1.f, 0.f}, {0.f, kCaptionHeight + kGap}, {0.f, -(kCaptionHeight + kGap + kControlHeight)});
  engine::SceneObject* area = F::Node(track->sceneObject(), "FillArea");
  // Leaves a rim of 6 of the track visible around the fill, even at the highest level.
  F::RectOf(*area).Stretch(6.f);
  engine::UiImage* fill = F::Panel(*area, "Fill", UiStyle::success);
  fill->raycastTarget = false;
  auto* slider = track->sceneObject().AddComponent<engine::Slider>();
  // Only a fill is set and no handle, unlike the switch rows, so the fill's edge is the sole mark
  // of the level.
  slider->fillRect = engine::BehaviourHandle<engine::RectTransform>(&F::RectOf(fill->sceneObject()));
  F::StylePressable(*slider, *track);
  return slider;
}

// A caption over a row of buttons, one per choice; the chosen one glows and is not pressable.
std::vector<engine::BehaviourHandle<engine::Button>> ChoiceRow(engine::SceneObject& list, const std::string& name,
                                                               const char* caption,
                                                               const std::vector<std::string>& choices, float top) {
  engine::SceneObject* row = Row(list, name, top, PreferencesSectionBuilder::kChoiceRowHeight);
  Caption(*row, caption, 0.f);
  std::vector<engine::BehaviourHandle<engine::Button>> buttons;
  // Used as a divisor only inside the loop, so an empty list of choices just gives a row without
  // buttons.
  const float n = static_cast<float>(choices.size());
  for (std::size_t i = 0; i < choices.size(); ++i) {
    engine::SceneObject* object = F::Node(*row, name + "Choice" + std::to_string(i));
    const float from = static_cast<float>(i) / n;
    const float to = static_cast<float>(i + 1) / n;
    // Each button spans an equal share of the row, and neighbours give up half the gap each, while
    // the outer edges stay flush. Three choices on a row 492 wide cover 0 to 161, 167 to 325 and
    // 331 to 492.
    F::RectOf(*object).Stretch({from, 0.f}, {to, 0.f}, {i == 0 ? 0.f : kGap / 2, kCaptionHeight + kGap},
                               {i + 1 == choices.size() ? 0.f : kGap / 2, -(kCaptionHeight + kGap + kControlHeight)});
    // A white face: the tint is its whole colour, so the chosen (not pressable) one can glow.
    auto* button = F::AddPressable<engine::Button>(*object, engine::Color{1.f, 1.f, 1.f, 1.f}, UiStyle::buttonLip);
    button->normalColor = UiStyle::tabFace;
    // The face darkened to 70 percent; alpha is given apart so that the button stays opaque while
    // pressed.
    button->pressedColor = {UiStyle::tabFace.r * 0.7f, UiStyle::tabFace.g * 0.7f, UiStyle::tabFace.b * 0.7f, 1.f};
    button->disabledColor = UiStyle::tabSelected;
    engine::Text* label = F::Shrinking(F::Label(*object, "Label", choices[i], UiStyle::fontBody));
    label->SetBold(true);
    // The bottom inset keeps the label centred on the face above the button's lip.
    F::RectOf(label->sceneObject()).Stretch({0.f, 0.f}, {1.f, 1.f}, {4.f, 0.f}, {4.f, UiStyle::lip});
    // The handles keep the order of `choices`, so a button's index is the index of its choice.
    buttons.emplace_back(button);
  }
  return buttons;
}

}  // namespace

float PreferencesSectionBuilder::Build(engine::SceneObject& list, float top) {
  engine::SceneObject* section = F::Node(list, kSection);
  section->SetActive(false);  // wired when first shown, its fields set
  auto* ui = section->AddComponent<PreferencesUI>();

  engine::Text* heading = F::Label(list, "PreferencesHeading", "Sound and display", UiStyle::fontBody, UiStyle::gold,
                                   engine::TextAnchor::MiddleLeft);
  heading->SetBold(true);
  F::RectOf(heading->sceneObject()).Stretch({0.f, 0.f}, {1.f, 0.f}, {kSide, top}, {kSide, -(top + kHeadingHeight)});
  top += kHeadingHeight;

  // Filled in by SliderRow through its last parameter, so they can be wrapped in handles only
  // after both slider rows are built.
  engine::Text* musicValue = nullptr;
  engine::Text* effectsValue = nullptr;
  ui->musicSlider =
      engine::BehaviourHandle<engine::Slider>(SliderRow(list, "MusicVolume", "Music volume", top, musicValue));
  top += kSliderRowHeight;
  ui->effectsSlider =
      engine::BehaviourHandle<engine::Slider>(SliderRow(list, "EffectsVolume", "Effects volume", top, effectsValue));
  top += kSliderRowHeight;
  ui->musicValueText = engine::BehaviourHandle<engine::Text>(musicValue);
  ui->effectsValueText = engine::BehaviourHandle<engine::Text>(effectsValue);

  std::vector<std::string> notations;
  // Captions are taken in the order of kAll, which makes button i stand for kAll[i]; the text
  // sizes below follow kTextSizes in the same way.
  for (const Notation n : NumberNotation::kAll) notations.emplace_back(NumberNotation::Caption(n));
  ui->notationButtons = ChoiceRow(list, "Notation", "Large numbers", notations, top);
  top += kChoiceRowHeight;
  std::vector<std::string> sizes;
  for (const int size : DeviceSettings::kTextSizes) sizes.push_back(PreferencesUI::PercentText(size));
  ui->textSizeButtons = ChoiceRow(list, "TextSize", "Text size", sizes, top);
  top += kChoiceRowHeight;
  // Button 0 is full motion and button 1 is reduced; swapping the captions alone would change what
  // each position means.
  ui->motionButtons = ChoiceRow(list, "Motion", "Motion", {"Full", "Reduced"}, top);
  top += kChoiceRowHeight;

  section->SetActive(true);
  // The extra 10 is the space before the next heading, so the caller adds none of its own.
  return top + 10.f;
}

}  // namespace bastivor
