/*
 * Checks the options panel's switches, its statistics lines and its offline gold text against the
 * live game state. Most tests open the panel through the fixture, change the profile or a global
 * such as the gold multiplier, step time, then read the widgets back by name. A switch is followed
 * from the tap through the stored value and the music event to the end of its slide. Order
 * matters, because config and tower changes have to be in place before the panel is built.
 */
#include "game/ui/options/options_screen_ui.h"

#include <string>
#include <vector>

#include "engine/core/storage.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "game/persistence/player_profile.h"
#include "game/ui/options/multiplier_stats_display_ui.h"
#include "game/ui/options/options_panel_builder.h"
#include "game/ui/screens_fixture.h"
#include "game/ui/tray/tray_sprites.h"
#include "game/ui/widgets/switch.h"

namespace bastivor {
namespace {

using testing_progression::MakeUpgrade;

class OptionsScreenUITest : public testing_screens::ScreensTest {
 protected:
  // Subscribes only after the panel is built, so the count starts at zero and covers what the test
  // itself does. The subscription lives in a field to outlast this call.
  void OpenOptions() {
    BootInterface();
    panel = Node(*content, "OptionsPanel");
    screen = BuildOptionsPanel(*panel);
    musicRaised = 0;
    musicHeard = OptionsScreenUI::OnMusicToggle.Subscribe([this] { ++musicRaised; });
    Step();
  }
  Switch* SwitchNamed(const std::string& name) { return Widget<Switch>(name); }
  std::string StatText(int line) {
    return Find("Stat" + std::to_string(line) + "/StatText")->GetComponent<engine::Text>()->text();
  }
  engine::SceneObject* panel = nullptr;
  OptionsScreenUI* screen = nullptr;
  int musicRaised = 0;
  engine::Subscription musicHeard;
};

TEST_F(OptionsScreenUITest, TheSwitchesShowTheStoredValuesAtStartWithoutChangingThem) {
  // Does the work of OpenOptions by hand, because the profile must hold its mixed values before
  // the panel reads them. Using the helper would build the panel on whatever the boot left there.
  Boot();  // a profile with music on and selling on
  Profile().musicEnabled = true;
  Profile().sfxEnabled = false;
  Profile().sellEnabled = true;
  NewInterface();
  canvas = ui->CreateObject("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  content = Node(*canvas, "Content");
  // Subscribed before the build, unlike in OpenOptions, so an event raised while the switches take
  // their first values would be counted and fail the test.
  musicHeard = OptionsScreenUI::OnMusicToggle.Subscribe([this] { ++musicRaised; });
  BuildOptionsPanel(*Node(*content, "OptionsPanel"));
  StepFor(0.1);
  EXPECT_TRUE(SwitchNamed("MusicSwitch")->isOn);
  EXPECT_FALSE(SwitchNamed("SoundSwitch")->isOn);
  EXPECT_TRUE(SwitchNamed("SellSwitch")->isOn);
  EXPECT_TRUE(SwitchNamed("SixtyFpsSwitch")->isOn) << "60 frames a second by default";
  EXPECT_FLOAT_EQ(Find("MusicSwitch/Slider")->GetComponent<engine::Slider>()->value(), 1.f);
  EXPECT_EQ(musicRaised, 0);
  EXPECT_TRUE(Profile().musicEnabled);
  EXPECT_FALSE(Profile().sfxEnabled);
}

TEST_F(OptionsScreenUITest, EachSwitchStoresItsValueAndOnlyMusicRaisesTheEvent) {
  OpenOptions();
  struct Case {
    const char* name;
    // A pointer to member lets one loop read whichever profile flag belongs to the switch being
    // tapped.
    bool PlayerProfile::*field;
    int raises;  // OnMusicToggle per flip
  };
  for (const Case& c :
       {Case{"MusicSwitch", &PlayerProfile::musicEnabled, 1}, Case{"SoundSwitch", &PlayerProfile::sfxEnabled, 0},
        Case{"SellSwitch", &PlayerProfile::sellEnabled, 0}}) {
    const bool before = Profile().*c.field;
    musicRaised = 0;
    TapOn(c.name);
    EXPECT_EQ(Profile().*c.field, !before) << c.name;
    EXPECT_EQ(musicRaised, c.raises) << c.name;
    StepFor(0.3);  // the slide ends
    TapOn(c.name);
    EXPECT_EQ(Profile().*c.field, before) << c.name << " back again";
    // The counter is reset once per case, not per tap, so two flips of the music switch give 2 and
    // the others stay at 0.
    EXPECT_EQ(musicRaised, 2 * c.raises) << c.name;
    StepFor(0.3);
  }
}

TEST_F(OptionsScreenUITest, ASecondClickWhileTheSwitchSlidesIsIgnored) {
  OpenOptions();
  Switch* music = SwitchNamed("MusicSwitch");
  auto* slider = Find("MusicSwitch/Slider")->GetComponent<engine::Slider>();
  const bool before = Profile().musicEnabled;
  TapOn("MusicSwitch");
  Step();
  TapOn("MusicSwitch");  // still sliding: the button is disabled
  EXPECT_TRUE(music->sliding());
  EXPECT_EQ(Profile().musicEnabled, !before);
  EXPECT_EQ(musicRaised, 1);

  // About a tenth of a second at 60 frames a second, then the knob shows its new picture.
  int frames = 0;
  // The limit of 60 frames ends the loop even if the slide never finishes; the upper bound below
  // then reports it.
  while (music->sliding() && frames < 60) {
    Step();
    ++frames;
  }
  // A tenth of a second is about 6 frames, and one was already stepped between the two taps. The
  // range of 4 to 8 leaves room for how the first and last frames fall.
  EXPECT_GE(frames, 4);
  EXPECT_LE(frames, 8);
  // The slide ends at the opposite of the starting value: music that was on leaves the slider at 0
  // with the off picture.
  EXPECT_FLOAT_EQ(slider->value(), before ? 0.f : 1.f);
  EXPECT_EQ(Find("MusicSwitch/Slider/HandleArea/Knob")->GetComponent<engine::UiImage>()->sprite,
            before ? music->switchOff : music->switchOn);
  TapOn("MusicSwitch");  // idle again: this one counts
  EXPECT_EQ(Profile().musicEnabled, before);
  EXPECT_EQ(musicRaised, 2);
}

TEST_F(OptionsScreenUITest, TheFrameRateSwitchIsADeviceSettingInItsOwnFile) {
  OpenOptions();
  EXPECT_EQ(DeviceSettings::Current().FrameRateCap(), 60);
  TapOn("SixtyFpsSwitch");
  EXPECT_EQ(DeviceSettings::Current().FrameRateCap(), 30);
  EXPECT_TRUE(log.Contains("false"));
  EXPECT_FALSE(DeviceSettings::Load().sixtyFramesPerSecond) << "written at once";
  const std::optional<std::string> save =
      engine::Storage::ReadAllText(engine::Storage::PathFor(PlayerProfile::SAVE_NAME));
  // The save file may not exist at this point, and then there is nothing to search.
  if (save) {
    EXPECT_EQ(save->find("sixty"), std::string::npos) << "not part of the save file";
  }
}

TEST_F(OptionsScreenUITest, TheGoldLineShowsTwoDecimalsBelowAThousandAndDoublesWhileBoosted) {
  OpenOptions();
  struct Case {
    double multiplier;
    bool boosted;
    std::string expected;
  };
  // Below a thousand, trailing zeros are dropped, so 2.2 stays x2.2 and 3.5 boosted becomes x7.
  // From a thousand on, two decimals are kept: 600 boosted is 1,200 and reads x1.20K. Digits are
  // cut rather than rounded, as 12345.9 gives x12.34K and not x12.35K.
  const std::vector<Case> cases{
      {1.0, false, "x1"},     {1.1 * 1.3, false, "x1.43"}, {2.2, false, "x2.2"},    {3.5, true, "x7"},
      {1.025, true, "x2.05"}, {999.99, false, "x999.99"},  {600.0, true, "x1.20K"}, {12345.9, false, "x12.34K"},
  };
  for (const Case& c : cases) {
    UpgradeController::GoldMultiplier = c.multiplier;
    // Time left on the boost is what makes it count as running; zero means no boost.
    Rewards().boostTimeRemaining = c.boosted ? 100 : 0;
    // Called directly so that the check need not wait for the timed refresh.
    screen->UpdateStats();
    EXPECT_EQ(StatText(0), c.expected) << c.multiplier << (c.boosted ? " boosted" : "");
  }
}

TEST_F(OptionsScreenUITest, ATowerLineShowsWhatItsResearchMultipliedToTwoDecimals) {
  // Two upgrades of different types aim at the first tower and multiply together, 1.1 x 1.3 =
  // 1.43. The third aims at the other tower, which shows that research does not leak between
  // lines.
  config->upgradeTemplates = {MakeUpgrade("sharp", UpgradeType::TowerDamage, 1.1, tower, 1),
                              MakeUpgrade("quick", UpgradeType::TowerAttackSpeed, 1.3, tower, 1),
                              MakeUpgrade("heavy", UpgradeType::TowerDamage, 2.2, other, 1)};
  OpenOptions();
  EXPECT_EQ(StatText(1), "x1");
  EXPECT_EQ(StatText(2), "x1");
  for (const char* id : {"sharp", "quick", "heavy"}) {
    ASSERT_TRUE(Upgrades().TryUnlockNewUpgrade(Upgrades().UpgradeTemplatesById().at(id))) << id;
  }
  screen->UpdateStats();
  EXPECT_EQ(StatText(1), "x1.43");
  EXPECT_EQ(StatText(2), "x2.2");
}

TEST_F(OptionsScreenUITest, TheStatisticsRefreshEveryHalfSecondAndShowEveryTowerType) {
  // The panel is built before any tray, so nothing has made the tower's picture yet.
  TraySprites::Clear();
  tower->TrayImage = "stats_arrow";
  other->TrayImage = "stats_cannon";
  OpenOptions();
  // A line for the gold and one per tower type, each with its picture.
  ASSERT_EQ(screen->statsDisplays.size(), config->towerTemplates.size() + 1);
  EXPECT_NE(Find("Stat0/Picture")->GetComponent<engine::UiImage>()->sprite, nullptr);
  for (std::size_t k = 0; k < config->towerTemplates.size(); ++k) {
    // Shifted by one because the gold line takes the first place.
    const engine::ImageRef shown =
        Find("Stat" + std::to_string(k + 1) + "/Picture")->GetComponent<engine::UiImage>()->sprite;
    EXPECT_NE(shown, nullptr) << config->towerTemplates[k]->TowerName;
    EXPECT_EQ(shown, TraySprites::Find(config->towerTemplates[k]->TrayImage)) << config->towerTemplates[k]->TowerName;
  }
  EXPECT_EQ(StatText(1), "x1");  // no research bought
  UpgradeController::GoldMultiplier = 5;
  // The two waits fall on either side of the refresh: 0.2 seconds is too early, while 0.6 in total
  // is past the half second.
  StepFor(0.2);
  EXPECT_EQ(StatText(0), "x1") << "not before the next half second";
  StepFor(0.4);
  EXPECT_EQ(StatText(0), "x5");
}

TEST_F(OptionsScreenUITest, TheStageLineIsEmptyUntilAStageHasARate) {
  OpenOptions();
  auto* stage = Find("OfflineGoldStageText")->GetComponent<engine::Text>();
  auto* gold = Find("OfflineGoldText")->GetComponent<engine::Text>();
  panel->SetActive(true);
  Step();
  EXPECT_EQ(stage->text(), "");
  // A best rate and its stage are set together; with no boost and a multiplier of 1, the rate
  // appears unchanged as 1,234/s.
  Spawner().bestGPS = 1234;
  Spawner().bestGPSstage = 17;
  Step();
  EXPECT_EQ(stage->text(), "Stage 17");
  EXPECT_EQ(gold->text(), "1,234/s");
  // Away for a second with the boost on and research tripling the gold: 1,234 x 2 x 3.
  Rewards().boostTimeRemaining = 100;
  UpgradeController::GoldMultiplier = 3;
  Step();
  EXPECT_EQ(gold->text(), "7,404/s");
}

// Needs no game or panel, so it wires the text handle itself in a bare scene. An empty string is
// ignored and the line keeps x3.
TEST(MultiplierStatsDisplayUI, AnEmptyTextKeepsTheOldOne) {
  engine::Scene scene;
  engine::SceneObject* o = scene.CreateObject("Line");
  auto* text = scene.CreateObject("Text", o)->AddComponent<engine::Text>();
  auto* line = o->AddComponent<MultiplierStatsDisplayUI>();
  line->displayText = engine::BehaviourHandle<engine::Text>(text);
  line->SetText("x3");
  line->SetText("");
  EXPECT_EQ(text->text(), "x3");
  line->Populate(nullptr, "x4");  // no picture: only the text
  EXPECT_EQ(text->text(), "x4");
}

}  // namespace
}  // namespace bastivor
