// The prestige panel through its builder: the labels below, at and above the minimum, both prestiges by
// tap, the keep-world refusals that must take nothing, the confirmation closing, and the tab's badge.
#include "game/ui/prestige/prestige_panel_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "game/economy/calc_utils.h"
#include "game/ui/panels_fixture.h"
#include "game/ui/prestige/prestige_panel_builder.h"
#include "game/ui/prestige/prestige_rooster_ui.h"

namespace bastivor {
namespace {

// Gold in these tests is mostly given in multiples of this, while the expected labels spell it out
// as 100.00M, so changing the minimum means changing those labels too.
constexpr double kMinimum = CalcUtils::MinimumPrestigeCurrency;

class PrestigePanelTest : public testing_panels::PanelsTest {
 protected:
  // The panel starts hidden, as behind its tab; `show` opens it.
  void Build(bool show = true) {
    BootInterface();
    panelObject = Node(*content, "PrestigePanel");
    // Hidden before the builder fills it, so the panel's first activation happens in Open. The
    // badge tests depend on that moment.
    panelObject->SetActive(false);
    prestigeTab = Tab("PrestigeTab", 200);
    panel = BuildPrestigePanel(*panelObject, *dialogLayer, prestigeTab);
    Step();
    if (show) Open();
  }
  void Open() {
    panelObject->SetActive(true);
    Step();
  }
  // Writes the counters directly. The gold balance stays as it is and just the total gained moves,
  // while points set both the balance and the total, so leaving them out clears any points held.
  void Earn(double worldGold, double points = 0) {
    Profile().Gold.totalGained = worldGold;
    Profile().Prestige.amount = points;
    Profile().Prestige.totalGained = points;
  }
  std::string TextOf(const std::string& name) const {
    auto* t = Widget<engine::Text>(name);
    // A missing label yields a text naming it, so the failure says what was not found.
    return t ? t->text() : "<missing " + name + ">";
  }

  engine::SceneObject* panelObject = nullptr;
  engine::SceneObject* prestigeTab = nullptr;
  PrestigePanelUI* panel = nullptr;
};

TEST_F(PrestigePanelTest, LabelsBelowAtAndAboveTheMinimum) {
  struct Case {
    const char* what;
    double worldGold, points;
    bool available, valuesShown;
    std::string reward, multiplier, progress;
  };
  // A point is worth 25%, so 4 points read +100%, one more to gain reads +(25%) and two read
  // +(50%). The minimum gains 1 point and three times the minimum gains 2, so the gain does not
  // grow in step with the gold.
  const std::vector<Case> cases = {
      {"nothing yet", 0, 0, false, false, "0", "+0%", CalcUtils::FormatNumber(0, false) + " / 100.00M"},
      {"below, with points", 12340000, 4, false, true, "4", "+100%", "12.34M / 100.00M"},
      {"just below", kMinimum - 1, 4, false, true, "4", "+100%",
       CalcUtils::FormatNumber(kMinimum - 1, false) + " / 100.00M"},
      {"at the minimum", kMinimum, 4, true, true, "4\n<color=#11ff11>+(1)</color>", "+100%\n<color=#11ff11>+(25%)",
       "100.00M / 100.00M"},
      {"two points to gain", 3 * kMinimum, 4, true, true, "4\n<color=#11ff11>+(2)</color>",
       "+100%\n<color=#11ff11>+(50%)", CalcUtils::FormatNumber(3 * kMinimum, false) + " / 100.00M"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, a case could start from what the one before it saved.
    ClearSaves();
    // Built hidden and opened after Earn, so the labels are checked as the panel fills them on
    // opening.
    Build(false);
    Earn(c.worldGold, c.points);
    Open();
    EXPECT_EQ(TextOf("TotalGoldEarnedText"), CalcUtils::FormatNumber(c.worldGold, true));
    EXPECT_EQ(TextOf("PrestigeRewardText"), c.reward);
    EXPECT_EQ(TextOf("MultiplierText"), c.multiplier);
    EXPECT_EQ(TextOf("CostText"), c.progress);  // the progress bar's label
    EXPECT_EQ(Shown("PurchaseAvailable"), c.available);
    EXPECT_EQ(Shown("PurchaseUnavailable"), !c.available);
    EXPECT_EQ(Shown("PrestigeValues"), c.valuesShown);
    // The warning stands while a prestige would not double the points.
    EXPECT_EQ(Shown("EarlyWarning"), !CalcUtils::ShouldRoosterPrestige());
  }
}

TEST_F(PrestigePanelTest, DescriptionNamesTheDamagePerPoint) {
  Build();
  const std::string text = TextOf("Description");
  EXPECT_NE(text.find("25%"), std::string::npos) << text;
  // The placeholder must have been replaced, not left in the text beside the number.
  EXPECT_EQ(text.find("[increase]"), std::string::npos) << text;
}

TEST_F(PrestigePanelTest, FreePrestigeByTapResetsTheWorldAndClosesTheConfirmation) {
  Build();
  Earn(3 * kMinimum);
  // Lets the panel notice the new gold and show its prestige button, which TapOn requires to be
  // visible.
  Step();
  TapOn("PrestigeButton");
  EXPECT_TRUE(Shown("Confirmation"));
  TapOn("FreeButton");
  EXPECT_EQ(Profile().currentWorld, 2);
  EXPECT_DOUBLE_EQ(Profile().Prestige.Amount(), 2);
  // No frame is stepped after the tap, so the confirmation and both purchase states must have
  // changed during the tap itself.
  EXPECT_FALSE(Shown("Confirmation"));
  EXPECT_FALSE(Shown("PurchaseAvailable"));
  EXPECT_TRUE(Shown("PurchaseUnavailable"));
  EXPECT_EQ(analytics->Count("Prestige"), 1u);
  // The two kinds of prestige are reported under separate names, and a free one must not count as
  // the paid one.
  EXPECT_EQ(analytics->Count("Keep World Prestige"), 0u);
}

TEST_F(PrestigePanelTest, KeepWorldIsRefusedWithoutTakingAnythingWhenShortOrBelowTheMinimum) {
  struct Case {
    const char* what;
    double worldGold, premium;
    bool buttonsReachable;  // whether a player can get to the paid button at all
  };
  const std::vector<Case> cases = {
      {"one gem short", 3 * kMinimum, config->PrestigePremiumCost - 1.0, true},
      {"below the minimum", kMinimum - 1, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearSaves();
    Build();
    Earn(c.worldGold);
    Profile().Premium.amount = c.premium;
    // A level other than the starting one, so a reset would be noticed.
    Spawner().currentLevel = 7;
    Step();
    // One gem short, the player can still reach the paid button, so the refusal has to come from
    // the press itself. Below the minimum the way in is hidden, and the direct call below is what
    // tries the refusal.
    EXPECT_EQ(Shown("PrestigeButton"), c.buttonsReachable);
    if (c.buttonsReachable) {
      TapOn("PrestigeButton");
      TapOn("PaidButton");
    }
    // Whatever reaches the panel, a refused keep-world prestige leaves everything as it was.
    panel->ActuallyDoPrestige(true);
    Step();
    EXPECT_DOUBLE_EQ(Profile().Premium.Amount(), c.premium);
    EXPECT_DOUBLE_EQ(Profile().Prestige.Amount(), 0);
    EXPECT_DOUBLE_EQ(Profile().Gold.TotalGained(), c.worldGold);
    EXPECT_EQ(Profile().currentWorld, 1);
    EXPECT_EQ(Spawner().currentLevel, 7);
    // A refused prestige must not be reported either, under one name or the other.
    EXPECT_EQ(analytics->Count("Keep World Prestige"), 0u);
    EXPECT_EQ(analytics->Count("Prestige"), 0u);
  }
}

TEST_F(PrestigePanelTest, KeepWorldByTapChargesThePriceAndKeepsTheWorld) {
  Build();
  Earn(3 * kMinimum);
  // Five more than the price, so a balance of exactly 5 afterwards shows that it was charged once
  // and in full.
  Profile().Premium.amount = config->PrestigePremiumCost + 5.0;
  Spawner().currentLevel = 7;
  Step();
  TapOn("PrestigeButton");
  TapOn("PaidButton");
  EXPECT_DOUBLE_EQ(Profile().Premium.Amount(), 5);
  EXPECT_DOUBLE_EQ(Profile().Prestige.Amount(), 2);
  EXPECT_EQ(Profile().currentWorld, 1);
  EXPECT_EQ(Spawner().currentLevel, 7);
  const auto* keep = analytics->Last("Keep World Prestige");
  // Fatal, because the next line reads through the pointer.
  ASSERT_NE(keep, nullptr);
  EXPECT_TRUE(keep->params.empty());
  EXPECT_FALSE(Shown("Confirmation"));
}

TEST_F(PrestigePanelTest, BadgeShowsUntilThePanelIsSeenAndComesBackAfterAPrestige) {
  Build(false);
  auto* rooster = Widget<PrestigeRoosterUI>("PrestigeRooster");
  ASSERT_NE(rooster, nullptr);
  StepFor(1);
  EXPECT_FALSE(Shown("PrestigeAlert"));

  Earn(3 * kMinimum);  // two points against none held: the rule holds
  // Gives the badge time to react, since it is not expected in the very frame the gold changes.
  StepFor(0.6);
  EXPECT_TRUE(Shown("PrestigeAlert"));

  Open();
  EXPECT_TRUE(PrestigePanelUI::dismissedRooster);
  StepFor(0.6);
  // The state drops first; the alert gets another 0.3 seconds before it has to be off the screen.
  EXPECT_FALSE(rooster->wasActive);
  StepFor(0.3);
  EXPECT_FALSE(Shown("PrestigeAlert"));

  panel->ActuallyDoPrestige(false);
  // The prestige lifts the dismissal that opening the panel had set, so a later alert is not held
  // back by it.
  EXPECT_FALSE(PrestigePanelUI::dismissedRooster);
}

TEST_F(PrestigePanelTest, AnAlertHoldingWhenThePanelFirstExistsIsNotShown) {
  Build(false);
  // Unlike in the test above, no frame passes between earning and opening, so the alert is taken
  // as seen before it could ever show.
  Earn(3 * kMinimum);
  Open();  // first activation: the panel takes the alert as seen
  StepFor(1);
  EXPECT_FALSE(Shown("PrestigeAlert"));
}

}  // namespace
}  // namespace bastivor
