/*
 * Exercises the volume sliders and the choice rows for notation, text size and motion, along with
 * the device settings file behind them. A test opens the panel, scrolls a control into view,
 * presses or drags it, then checks three places: the widget, the setting in force, and the file as
 * loaded afresh. Choices are written at once, whereas a volume takes effect during the drag and is
 * written on release.
 */
#include "game/ui/options/preferences_ui.h"

#include <string>

#include "engine/core/storage.h"
#include "engine/tween/motion.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/economy/calc_utils.h"
#include "game/ui/options/options_panel_builder.h"
#include "game/ui/screens_fixture.h"

namespace bastivor {
namespace {

class PreferencesUITest : public testing_screens::ScreensTest {
 protected:
  void OpenOptions() {
    BootInterface();
    BuildOptionsPanel(*Node(*content, "OptionsPanel"));
    Step();
  }
  std::string File() const { return engine::Storage::PathFor(DeviceSettings::FILE_NAME).string(); }
  // A missing file reads as an empty string, which is how the drag test sees that nothing has been
  // written.
  std::string FileText() const { return engine::Storage::ReadAllText(File()).value_or(""); }
  // Scrolls the options list until the element is in view, as a player would before pressing it.
  void Reveal(const std::string& name) {
    auto* scroll = Widget<engine::ScrollRect>("OptionsScroll");
    // A fatal check leaves only this helper, so the calling test carries on after a failure here.
    ASSERT_NE(scroll, nullptr);
    const engine::ScreenRect view = RectOf(*Find("OptionsScroll"));
    // Goes from the top of the list (1) to the bottom (0) in steps of 0.05 and stops at the first
    // position where the element's full height fits inside the view.
    for (float y = 1.f; y >= 0.f; y -= 0.05f) {
      scroll->SetNormalizedPosition({0.f, y});
      const engine::ScreenRect r = RectOf(*Find(name));
      if (r.y >= view.y && r.y + r.height <= view.y + view.height) return;
    }
    FAIL() << name << " never comes into view";
  }
  // Delivers a single phase at once, so a test can look at the settings while the finger is still
  // down.
  void Send(engine::PointerPhase phase, glm::vec2 at) {
    input.Push({phase, at, engine::PointerSource::Touch, engine::Time::realtimeSinceStartup()});
    events->Process(input);
  }
  // A point `along` the slider's track (0 = its start, 1 = its end).
  glm::vec2 Along(const std::string& slider, float along) {
    const engine::ScreenRect r = RectOf(*Find(slider + "/FillArea"));
    return {r.x + along * r.width, r.y + r.height / 2.f};
  }
  // The option in force has its button disabled, so a button that cannot be pressed marks the
  // current choice.
  bool Chosen(const std::string& name) { return !Widget<engine::Button>(name)->IsInteractable(); }
};

TEST_F(PreferencesUITest, TheRowsShowTheStoredSettingsWithoutWritingThem) {
  const std::string stored =
      R"({"musicVolume": 30, "effectsVolume": 0, "numberNotation": "scientific", "textSize": 125, "reducedMotion": true})";
  // Written before the panel opens, so these values are what the interface starts from.
  ASSERT_TRUE(engine::Storage::WriteAllTextAtomic(File(), stored));
  OpenOptions();
  EXPECT_EQ(Widget<engine::Text>("MusicVolumeValue")->text(), "30%");
  EXPECT_EQ(Widget<engine::Text>("EffectsVolumeValue")->text(), "0%");
  EXPECT_EQ(Widget<engine::Slider>("MusicVolumeSlider")->value(), 30.f);
  EXPECT_FALSE(Chosen("NotationChoice0"));
  EXPECT_TRUE(Chosen("NotationChoice1"));
  EXPECT_FALSE(Chosen("NotationChoice2"));
  EXPECT_TRUE(Chosen("TextSizeChoice1"));
  EXPECT_TRUE(Chosen("MotionChoice1"));
  EXPECT_FALSE(Chosen("MotionChoice0"));
  // Compared as raw text, so even a rewrite with equal values in another layout would fail.
  EXPECT_EQ(FileText(), stored);
  EXPECT_EQ(engine::Text::textScale(), 1.25f) << "in force from the start";
}

TEST_F(PreferencesUITest, EachChoiceIsPutInForceAndKeptAtOnce) {
  OpenOptions();
  EXPECT_TRUE(Chosen("NotationChoice0")) << "the letters by default";
  Reveal("NotationChoice2");
  TapOn("NotationChoice2");
  // The engineering form keeps the exponent a multiple of three, so 1.23e16 becomes 12.30e15.
  EXPECT_EQ(CalcUtils::FormatNumber(1.23e16, false), "12.30e15");
  EXPECT_TRUE(Chosen("NotationChoice2"));
  EXPECT_FALSE(Chosen("NotationChoice0"));
  EXPECT_EQ(DeviceSettings::Load().notation, Notation::Engineering);

  Reveal("TextSizeChoice2");
  TapOn("TextSizeChoice2");
  EXPECT_EQ(engine::Text::textScale(), 1.5f);
  EXPECT_EQ(DeviceSettings::Load().textSize, 150);

  Reveal("MotionChoice1");
  TapOn("MotionChoice1");
  EXPECT_TRUE(engine::Motion::reduced());
  EXPECT_TRUE(DeviceSettings::Load().reducedMotion);
  TapOn("MotionChoice1");  // the chosen one is not pressable
  EXPECT_TRUE(engine::Motion::reduced());
  TapOn("MotionChoice0");
  EXPECT_FALSE(engine::Motion::reduced());
}

TEST_F(PreferencesUITest, AVolumeIsHeardWhileDraggedAndKeptWhenLetGo) {
  OpenOptions();
  Reveal("MusicVolumeSlider");
  // The slider runs from 0 to 100, so a quarter of the track gives 25.
  Send(engine::PointerPhase::Down, Along("MusicVolumeSlider", 0.25f));
  EXPECT_EQ(DeviceSettings::Current().musicVolume, 25);
  Send(engine::PointerPhase::Move, Along("MusicVolumeSlider", 0.6f));
  EXPECT_EQ(DeviceSettings::Current().musicVolume, 60);
  EXPECT_EQ(Widget<engine::Text>("MusicVolumeValue")->text(), "60%");
  EXPECT_EQ(FileText(), "") << "nothing written while dragged";
  Send(engine::PointerPhase::Move, Along("MusicVolumeSlider", 1.4f));  // past the end
  Send(engine::PointerPhase::Up, Along("MusicVolumeSlider", 1.4f));
  // Letting go at 1.4 of the track stores 100, and reading through Load shows that the release
  // wrote the file.
  EXPECT_EQ(DeviceSettings::Load().musicVolume, 100);

  Reveal("EffectsVolumeSlider");
  TapAt(Along("EffectsVolumeSlider", 0.f));
  EXPECT_EQ(DeviceSettings::Load().effectsVolume, 0);
  EXPECT_EQ(Widget<engine::Text>("EffectsVolumeValue")->text(), "0%");
  EXPECT_EQ(DeviceSettings::Load().musicVolume, 100) << "the other slider keeps its value";
}

}  // namespace
}  // namespace bastivor
