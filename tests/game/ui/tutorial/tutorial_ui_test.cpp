/*
 * Checks when each tutorial hint appears, what it says, and that a profile sees it only once. The
 * hints hang on events: the start of the game, a tower placed, an enemy killed with enough gold
 * and no dialog open, and a change of world. Showing a hint enters its step in the profile's
 * tutorialSteps, which survives a restart, and sends one "Tutorial Shown" record, which the tests
 * count. The first fixture raises the events itself on a small interface; the second plays the
 * assembled game with drags, battles, prestiges and a restart.
 */
#include "game/ui/tutorial/tutorial_ui.h"

#include <algorithm>

#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/battle/enemy.h"
#include "game/economy/calc_utils.h"
#include "game/ui/screens_fixture.h"
#include "game/ui/tower_details/tower_details_builder.h"
#include "game/ui/tower_panels_fixture.h"
#include "game/ui/tutorial/tutorial_art.h"
#include "game/ui/tutorial/tutorial_builder.h"
#include "game/ui/widgets/ui_factory.h"
#include "game/views/tower_view.h"

namespace bastivor {
namespace {

class TutorialUITest : public testing_screens::ScreensTest {
 protected:
  // The Step after building is needed: the hint for a fresh profile is expected to be on screen
  // when this returns.
  void StartTutorial() {
    BootInterface();
    tutorial = BuildTutorial(*dialogLayer);
    Step();
  }
  std::string HintText() { return Find("TutorialText")->GetComponent<engine::Text>()->text(); }
  engine::ImageRef HintPicture() { return Find("TutorialImage")->GetComponent<engine::UiImage>()->sprite; }
  // The name is compared first, so the first parameter is read only from tutorial records. On
  // other records at(0) or std::get could throw, if they have no parameters or hold another type.
  std::size_t Reported(const std::string& step) {
    std::size_t n = 0;
    for (const auto& r : analytics->records) {
      if (r.name == "Tutorial Shown" && std::get<std::string>(r.params.at(0).second) == step) ++n;
    }
    return n;
  }
  void CloseHint() { TapOn("TutorialDialog/Window/CloseButton"); }
  // Stands in for a battle by raising the kill event directly. The enemy is a local, so listeners
  // may use the reference only during the call.
  void Kill() {
    Enemy enemy;
    SpawnManager::OnEnemyKilled.Raise(enemy);
  }
  bool Has(const std::string& step) {
    const auto& s = Profile().tutorialSteps;
    return std::find(s.begin(), s.end(), step) != s.end();
  }
  // Null until StartTutorial has run. The object belongs to the scene and is not freed here.
  TutorialUI* tutorial = nullptr;
};

TEST_F(TutorialUITest, AFreshProfileIsShownHowToPlaceTowersAtOnce) {
  StartTutorial();
  ASSERT_TRUE(Shown("TutorialDialog"));
  EXPECT_EQ(HintText(), "Drag out towers to deploy them!");
  EXPECT_EQ(HintPicture(), TutorialArt::Pictures()[0]);
  EXPECT_TRUE(PopupDialogUI::dialogShown);
  // The step is entered while the hint is still open, so a hint counts as seen from the moment it
  // is shown and not once it is closed.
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
  // The step list has to be in the save before Reboot, because the new game reads its profile from
  // there.
  game->Save();
  Reboot();
  NewInterface();
  // The canvas and dialog layer are put together by hand here, since StartTutorial would go
  // through BootInterface instead of using the game just rebooted.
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
  // The first hint is still open at this point. Unlike the upgrade hint, this one does not wait
  // for it but takes its place.
  Place(tower, 0);
  ASSERT_TRUE(Shown("TutorialDialog"));
  EXPECT_EQ(HintText(), "Defeat monsters for gold!");
  EXPECT_EQ(HintPicture(), TutorialArt::Pictures()[1]);
  CloseHint();
  Place(tower, 1);
  EXPECT_FALSE(Shown("TutorialDialog")) << "once per profile";
  EXPECT_EQ(Reported("DefeatMonsters"), 1u);
}

TEST_F(TutorialUITest, TheUpgradeHintWaitsForTenGoldAndForNoDialogToBeOpen) {
  StartTutorial();  // the first hint is open
  Profile().Gold.amount = 50;
  Kill();
  EXPECT_EQ(Reported("UpgradeTowers"), 0u) << "a dialog is open";
  CloseHint();
  Profile().Gold.amount = 9;
  Kill();
  EXPECT_EQ(Reported("UpgradeTowers"), 0u) << "9 gold is not enough";
  // A kill that comes too early leaves no trace in the profile. Were the step entered anyway, the
  // hint would be lost for good.
  EXPECT_FALSE(Has("UpgradeTowers"));
  // Exactly 10 is enough, so the limit itself counts as reached.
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
  // Already one below the world that triggers the request, so a prestige that moved on here would
  // show the hint. Keeping the world must not.
  Profile().currentWorld = 3;
  Profile().Gold.totalGained = 2e8;
  game->DoPrestige(true);  // keeps the world: no world change, no hint
  EXPECT_EQ(Reported("Rating"), 0u);
  // Starts from 2 to pass through both cases: 2 to 3 shows nothing and 3 to 4 shows the hint. The
  // gold total is set again before each prestige so that every one of them is allowed.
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
  // World 5 also lies past the trigger, but the step is already in the profile, so the count stays
  // at 1.
  EXPECT_EQ(Reported("Rating"), 1u);
}

TEST_F(TutorialUITest, ThePicturesAreDrawnAndDistinct) {
  const auto& pictures = TutorialArt::Pictures();
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    ASSERT_NE(pictures[i], nullptr);
    EXPECT_TRUE(pictures[i]->valid());
    // Comparing only with earlier pictures covers each pair once: for i = 3 the partners are 0, 1
    // and 2. The null check above stops the test before a missing picture is dereferenced.
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(pictures[i]->rgba, pictures[j]->rgba) << i << " and " << j;
  }
}

// The hints in the assembled interface, met the way a player meets them: towers dragged out of the
// tray, a battle fought, other dialogs opened, prestiges taken on the prestige panel, a restart.
class TutorialInTheInterfaceTest : public testing_tray::TowerPanelsTest {
 protected:
  // gtest constructs the fixture before it calls SetUp, so these settings are in place by the time
  // Start boots the game.
  TutorialInTheInterfaceTest() {
    skipTutorial = false;
    config->startingPremium = 500;
  }
  // The kill handler captures this fixture, so it is unsubscribed before the base class takes the
  // game apart.
  void TearDown() override {
    kills_.Reset();
    TowerPanelsTest::TearDown();
  }
  // Also used by Restart. The kills counter is not set back, so it runs on across a restart.
  void Start() {
    BootWithPanels();
    kills_ = SpawnManager::OnEnemyKilled.Subscribe([this](Enemy&) { ++kills; });
  }
  TutorialUI& tutorial() const { return *Find("Tutorial")->GetComponent<TutorialUI>(); }
  bool HintOpen() const { return Find("TutorialDialog")->activeInHierarchy(); }
  std::string HintText() const { return Find("TutorialText")->GetComponent<engine::Text>()->text(); }
  // A tap, then a moment for what it opens or closes.
  void TapUnder(const std::string& parent, const std::string& child) {
    // The qualified name is essential: this method hides the one in the base, and without the
    // qualifier it would call itself forever.
    HudTest::TapUnder(parent, child);
    StepFor(0.1);
  }
  void PressOk() { TapUnder("TutorialDialog", "CloseButton"); }
  void DragOutTower(std::size_t node) {
    DragFinger(CentreOf(ItemName(tower)), ScreenOf(Builder().nodes()[node]->position()));
    StepFor(0.1);
  }
  // Plays on until `more` further kills, at most a minute.
  void PlayKills(int more) {
    // The goal is relative to the kills so far, so calls can follow one another: with 3 kills
    // counted, PlayKills(2) plays until 5.
    const int until = kills + more;
    for (int i = 0; i < 60 * 60 && kills < until; ++i) Step();
    // A failed ASSERT leaves only this helper. The test is marked as failed but carries on with
    // its next line.
    ASSERT_GE(kills, until) << "the battle killed nothing";
  }
  // Lists the hints in the order they were reported and checks on the way that each record carries
  // exactly one parameter. The check for an empty list keeps the index below valid after such a
  // failure.
  std::vector<std::string> Reported() const {
    std::vector<std::string> steps;
    for (const auto& r : analytics->records) {
      if (r.name != "Tutorial Shown") continue;
      EXPECT_EQ(r.params.size(), 1u);
      if (r.params.empty()) continue;
      EXPECT_EQ(r.params[0].first, "Tutorial");
      steps.push_back(std::get<std::string>(r.params[0].second));
    }
    return steps;
  }
  // The order matters: the quit comes first, while the game can still save, then the subscription
  // and the interface go before the game they refer to, and leftover timers are cancelled so that
  // none fires into the new game. The analytics records are kept, so Reported covers the time
  // before and after.
  void Restart() {
    game->OnApplicationQuit();
    kills_.Reset();
    DropInterface();
    game.reset();
    engine::Timers::CancelAll();
    Start();
  }

  int kills = 0;

 private:
  engine::Subscription kills_;
};

TEST_F(TutorialInTheInterfaceTest, EachHintComesAtItsTriggerOverThePanelsAndWaitsForOtherDialogs) {
  Start();
  ASSERT_TRUE(HintOpen());
  EXPECT_EQ(HintText(), "Drag out towers to deploy them!");
  // A card along the top, not modal: the tray takes the drag it asks for, and the next hint follows.
  EXPECT_FALSE(Find("TutorialDialog")->FindChild("Fallback")->activeInHierarchy());
  // The first hint is still open while the tower is dragged out, which works only if the card
  // leaves the rest of the screen to the player.
  DragOutTower(0);
  ASSERT_EQ(BuildManager::AllTowers.size(), 1u);
  ASSERT_TRUE(HintOpen());
  EXPECT_EQ(HintText(), "Defeat monsters for gold!");
  // Clear of the battlefield's map: under the counters, over the stage display and the overlay strip.
  const engine::ScreenRect card =
      Find("TutorialDialog")->FindChild("Window")->GetComponent<engine::RectTransform>()->screenRect();
  EXPECT_LE(card.y + card.height, RectOf(InterfaceScene::kBattlefieldView).y + 0.5f);

  // Kills with plenty of gold, but the hint still on screen holds the next one back.
  ASSERT_GE(Profile().Gold.Amount(), TutorialUI::kUpgradeHintGold);
  PlayKills(1);
  EXPECT_EQ(HintText(), "Defeat monsters for gold!");
  PressOk();
  // So does another dialog: the last tower cannot be sold.
  Profile().sellEnabled = true;
  TowerView::OnOpenTowerDetails.Raise(BuildManager::AllTowers[0].get(), nullptr);  // a tap on the tower
  StepFor(0.3);
  TapUnder(InterfaceScene::kCanvas, TowerDetailsBuilder::kSellButton);
  ASSERT_TRUE(Find(TowerDetailsBuilder::kSellError)->activeInHierarchy());
  PlayKills(1);
  EXPECT_FALSE(HintOpen());
  TapUnder(TowerDetailsBuilder::kSellError, "CloseButton");
  // Closing the dialog does not bring up the hint that was held back; it takes another kill.
  PlayKills(1);
  ASSERT_TRUE(HintOpen());
  EXPECT_EQ(HintText(), "Tap towers and upgrade!");
  PressOk();

  DragOutTower(1);
  PlayKills(2);
  EXPECT_FALSE(HintOpen()) << "each hint once";
  EXPECT_EQ(Reported(), (std::vector<std::string>{"DragTower", "DefeatMonsters", "UpgradeTowers"}));
}

TEST_F(TutorialInTheInterfaceTest, TheReviewRequestFollowsTheFreePrestigeIntoTheFourthWorld) {
  Start();
  PressOk();
  Profile().currentWorld = 3;
  const auto prestige = [this](const char* choice) {
    // Set anew for each prestige, so that the second one is allowed as well as the first.
    Profile().Gold.totalGained = 3 * CalcUtils::MinimumPrestigeCurrency;
    TapUnder(InterfaceScene::kCanvas, "PrestigeTab");
    TapUnder(InterfaceScene::kCanvas, "PrestigeButton");
    TapUnder(InterfaceScene::kCanvas, choice);
  };
  prestige("PaidButton");  // keeps the world
  // Proves that the paid prestige really took place. Without this, the missing hint could simply
  // mean that a button was not hit.
  ASSERT_EQ(analytics->Count("Keep World Prestige"), 1u);
  EXPECT_FALSE(HintOpen());
  prestige("FreeButton");
  ASSERT_EQ(Profile().currentWorld, 4);
  ASSERT_TRUE(HintOpen());
  EXPECT_EQ(HintText(), "Enjoying Bastivor? Please leave me a review!");
  PressOk();
  // No tower was placed and nothing was killed in this test, so the two hints between these are
  // rightly missing.
  EXPECT_EQ(Reported(), (std::vector<std::string>{"DragTower", "Rating"}));
}

TEST_F(TutorialInTheInterfaceTest, HintsSeenBeforeARestartStaySeenAndTheRestStillCome) {
  Start();
  PressOk();
  DragOutTower(0);
  ASSERT_EQ(HintText(), "Defeat monsters for gold!");
  PressOk();
  Restart();
  EXPECT_FALSE(HintOpen()) << "the first hint was seen before";
  EXPECT_EQ(BuildManager::AllTowers.size(), 1u);  // restored, not placed: no hint either
  // Node 0 is taken by the restored tower, so the new one goes to node 1.
  DragOutTower(1);
  ASSERT_EQ(BuildManager::AllTowers.size(), 2u);
  EXPECT_FALSE(HintOpen()) << "the second hint was seen before";
  PlayKills(1);
  ASSERT_TRUE(HintOpen());
  EXPECT_EQ(HintText(), "Tap towers and upgrade!");
  // Each hint appears once although the list spans both runs: the first two come from before the
  // restart and the third from after it.
  EXPECT_EQ(Reported(), (std::vector<std::string>{"DragTower", "DefeatMonsters", "UpgradeTowers"}));
}

TEST_F(TutorialInTheInterfaceTest, EveryHintTextIsShownWholeInItsBox) {
  Start();
  engine::Text& label = *Find("TutorialText")->GetComponent<engine::Text>();
  for (const TutorialUI::Step& step :
       {TutorialUI::kDragTower, TutorialUI::kDefeatMonsters, TutorialUI::kUpgradeTowers, TutorialUI::kRating}) {
    SCOPED_TRACE(step.name);
    // Opens the dialog directly, past the triggers and the once per profile rule, so that all four
    // texts can be measured in one run.
    tutorial().ShowDialog(TutorialArt::Pictures()[step.picture], step.text);
    const engine::ScreenRect box = RectOf("TutorialText");
    const std::string shown = label.DisplayedText(box.width);
    // Wrapped, never cut: every word of the text is there, and the lines fit the box.
    std::string words = shown;
    std::replace(words.begin(), words.end(), '\n', ' ');
    // Wrapping puts a line break where a space was, so turning the breaks back into spaces must
    // give the original text. A dropped word or an added ellipsis would show up as a difference.
    EXPECT_EQ(words, step.text);
    // Measures the wrapped text and not the restored one, because the height depends on the number
    // of lines.
    const glm::vec2 need = engine::Text::Measure(shown, label.fontSize(), label.bold());
    EXPECT_LE(need.x, box.width);
    EXPECT_LE(need.y, box.height);
  }
}

}  // namespace
}  // namespace bastivor
