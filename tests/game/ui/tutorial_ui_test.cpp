/*
 * Checks the tutorial hints from the outside: a game event such as a placed tower, a kill or a
 * prestige goes in, and the tests read back the dialog's text and picture, the steps stored in the
 * profile and the analytics records. The tutorial has to be built into the dialog layer before a
 * hint can be looked up by name. An open hint influences what a later event may show, through
 * state shared by the dialogs, so the tests close hints explicitly where the next event must find
 * none open.
 */
#include "game/ui/tutorial_ui.h"

#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/battle/enemy.h"
#include "game/ui/screens_fixture.h"
#include "game/ui/tutorial_art.h"
#include "game/ui/tutorial_builder.h"
#include "game/ui/ui_factory.h"

namespace bastivor {
namespace {

class TutorialUITest : public testing_screens::ScreensTest {
 protected:
  void StartTutorial() {
    BootInterface();
    tutorial = BuildTutorial(*dialogLayer);
    Step();
  }
  std::string HintText() { return Find("TutorialText")->GetComponent<engine::Text>()->text(); }
  engine::ImageRef HintPicture() { return Find("TutorialImage")->GetComponent<engine::UiImage>()->sprite; }
  std::size_t Reported(const std::string& step) {
    std::size_t n = 0;
    // The event name is compared first, so the first parameter is unpacked only for tutorial
    // records; std::get would throw on a parameter that holds no string.
    for (const auto& r : analytics->records) {
      if (r.name == "Tutorial Shown" && std::get<std::string>(r.params.at(0).second) == step) ++n;
    }
    return n;
  }
  void CloseHint() { TapOn("TutorialDialog/Window/CloseButton"); }
  void Kill() {
    // A kill here is just the raised event, with a default-built enemy that is gone once the call
    // returns.
    Enemy enemy;
    SpawnManager::OnEnemyKilled.Raise(enemy);
  }
  bool Has(const std::string& step) {
    const auto& s = Profile().tutorialSteps;
    return std::find(s.begin(), s.end(), step) != s.end();
  }
  TutorialUI* tutorial = nullptr;
};

TEST_F(TutorialUITest, AFreshProfileIsShownHowToPlaceTowersAtOnce) {
  StartTutorial();
  ASSERT_TRUE(Shown("TutorialDialog"));
  EXPECT_EQ(HintText(), "Drag out towers to deploy them!");
  EXPECT_EQ(HintPicture(), TutorialArt::Pictures()[0]);
  EXPECT_TRUE(PopupDialogUI::dialogShown);
  EXPECT_TRUE(Has("DragTower"));
  EXPECT_EQ(Reported("DragTower"), 1u);
  ASSERT_EQ(analytics->Last("Tutorial Shown")->params.at(0).first, "Tutorial");
  CloseHint();
  EXPECT_FALSE(Shown("TutorialDialog"));
  EXPECT_FALSE(PopupDialogUI::dialogShown);
}

TEST_F(TutorialUITest, AReturningProfileThatSawTheHintSeesNothingAtStart) {
  Boot();
  Profile().tutorialSteps = {"DragTower"};
  // The step is saved before Reboot so that the restarted game finds it in the stored profile.
  PlayerProfile::SaveProfile(Profile());
  Reboot();
  ui = std::make_unique<engine::Scene>("UI");
  events = std::make_unique<engine::EventSystem>();
  canvas = ui->CreateObject("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  dialogLayer = Node(*canvas, "DialogLayer");
  BuildTutorial(*dialogLayer);
  Step();
  EXPECT_FALSE(Shown("TutorialDialog"));
  EXPECT_EQ(Reported("DragTower"), 0u);
}

TEST_F(TutorialUITest, PlacingTheFirstTowerReplacesTheOpenHintWithTheNext) {
  StartTutorial();
  Place(tower, 0);
  ASSERT_TRUE(Shown("TutorialDialog"));
  EXPECT_EQ(HintText(), "Defeat monsters for gold!");
  EXPECT_EQ(HintPicture(), TutorialArt::Pictures()[1]);
  CloseHint();
  Place(tower, 1);
  EXPECT_FALSE(Shown("TutorialDialog")) << "once per profile";
  EXPECT_EQ(Reported("DefeatMonsters"), 1u);
}

// Two conditions are tried one at a time: 50 gold with a dialog open, then 9 gold with none, then
// exactly 10, which is enough. A refused hint must not be recorded as seen, or the later kill
// could no longer show it.
TEST_F(TutorialUITest, TheUpgradeHintWaitsForTenGoldAndForNoDialogToBeOpen) {
  StartTutorial();  // the first hint is open
  Profile().Gold.amount = 50;
  Kill();
  EXPECT_EQ(Reported("UpgradeTowers"), 0u) << "a dialog is open";
  CloseHint();
  Profile().Gold.amount = 9;
  Kill();
  EXPECT_EQ(Reported("UpgradeTowers"), 0u) << "9 gold is not enough";
  EXPECT_FALSE(Has("UpgradeTowers"));
  Profile().Gold.amount = 10;
  Kill();
  ASSERT_TRUE(Shown("TutorialDialog"));
  EXPECT_EQ(HintText(), "Tap towers and upgrade!");
  EXPECT_EQ(HintPicture(), TutorialArt::Pictures()[2]);
  CloseHint();
  Kill();
  EXPECT_EQ(Reported("UpgradeTowers"), 1u);
}

TEST_F(TutorialUITest, TheReviewRequestComesWithTheFourthWorldAndNotWithAKeptWorld) {
  StartTutorial();
  CloseHint();
  Profile().currentWorld = 3;
  Profile().Gold.totalGained = 2e8;
  // Starting from world 3 makes this telling: had the kept world counted as a change, it would
  // have become world 4 and raised the hint.
  game->DoPrestige(true);  // keeps the world: no world change, no hint
  EXPECT_EQ(Reported("Rating"), 0u);
  Profile().currentWorld = 2;
  Profile().Gold.totalGained = 2e8;
  game->DoPrestige(false);  // world 3
  EXPECT_EQ(Reported("Rating"), 0u);
  Profile().Gold.totalGained = 2e8;
  game->DoPrestige(false);  // world 4
  ASSERT_EQ(Profile().currentWorld, 4);
  EXPECT_EQ(Reported("Rating"), 1u);
  EXPECT_EQ(HintText(), "Enjoying Bastivor? Please leave me a review!");
  EXPECT_EQ(HintPicture(), TutorialArt::Pictures()[3]);
  Profile().Gold.totalGained = 2e8;
  game->DoPrestige(false);
  EXPECT_EQ(Reported("Rating"), 1u);
}

TEST_F(TutorialUITest, ThePicturesAreDrawnAndDistinct) {
  const auto& pictures = TutorialArt::Pictures();
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    ASSERT_NE(pictures[i], nullptr);
    EXPECT_TRUE(pictures[i]->valid());
    // Pixels are compared rather than pointers, and j < i takes each pair once, so four pictures
    // need six comparisons.
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(pictures[i]->rgba, pictures[j]->rgba) << i << " and " << j;
  }
}

}  // namespace
}  // namespace bastivor
