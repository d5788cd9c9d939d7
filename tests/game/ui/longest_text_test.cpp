// Every label of the interface with the longest things the content and play can put in it, measured
// in the game's own font on each reference screen: every tower and research name and description,
// prices and counts with every suffix and "Infinity" in each notation, levels to 99,999, the last stage, every
// multiplier and duration form. A label that is cut, runs out of its box, wraps a number away from
// its word or is too small fails, naming the label, the text and the sizes. All of it at each text size.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "game/battle/build_manager.h"
#include "game/economy/calc_utils.h"
#include "game/economy/multi_buy_controller.h"
#include "game/progression/upgrade_controller.h"
#include "game/rewards/catch_up_payout.h"
#include "game/rewards/reward_controller.h"
#include "game/ui/boost/video_card_ui.h"
#include "game/ui/hud/gold_per_seconds_ui.h"
#include "game/ui/options/save_code_ui.h"
#include "game/ui/panel_layout_fixture.h"
#include "game/ui/research/global_upgrade_panel_ui.h"
#include "game/ui/research/global_upgrade_ui.h"
#include "game/ui/save_notices/save_restored_ui.h"
#include "game/ui/shop/gold_bonus_shop_ui.h"
#include "game/ui/tower_details/tower_details_builder.h"
#include "game/ui/tower_details/tower_upgrade_panel_ui.h"
#include "game/ui/tray/tower_info_card_builder.h"
#include "game/ui/tray/tower_info_card_ui.h"
#include "game/ui/tray/tower_info_text.h"
#include "game/ui/tray/tower_tray_builder.h"
#include "game/ui/tutorial/tutorial_ui.h"
#include "game/ui/welcome/welcome_back_builder.h"
#include "game/ui/welcome/welcome_back_text.h"
#include "game/ui/widgets/factor_text.h"
#include "game/ui/widgets/popup_dialog_ui.h"
#include "game/views/tower_view.h"

namespace bastivor {
namespace {

using testing_layout::kScreens;
using testing_layout::LayoutAudit;
using testing_layout::Lines;
using testing_layout::Screen;
using testing_layout::WidestNumbers;

// A label (by name, or "Ancestor/Name" for one under a named ancestor) and what it may come to show.
struct Fill {
  // The part after the last slash is the label's own name. The part before it is compared with the
  // name of one ancestor at any height, not with a chain of names.
  std::string label;
  // Tried one at a time on each label that matches. The same label may appear in several fills, as
  // BannerHeader does.
  std::vector<std::string> texts;
};

// In each notation the player can choose.
std::vector<std::string> Each(const std::vector<double>& values, bool upToAMillion, const std::string& before = "",
                              const std::string& after = "") {
  // Holds one text per value and notation, so its size is the number of values times the number of
  // notations. The words before and after are joined to the finished number and are not formatted
  // with it.
  std::vector<std::string> out;
  for (const Notation n : NumberNotation::kAll) {
    for (const double v : values) out.push_back(before + CalcUtils::FormatNumber(v, upToAMillion, n) + after);
  }
  return out;
}
// Prices as the price faces write them, and amounts as the counters do (whole up to a million).
std::vector<std::string> Prices(const std::string& before = "", const std::string& after = "") {
  return Each(WidestNumbers(), false, before, after);
}
// Adds 999,999, the largest whole number below a million. Counters write numbers whole up to
// there, so it is the longest text they show before short forms begin.
std::vector<double> Amounts() {
  std::vector<double> values = WidestNumbers();
  values.push_back(999999.0);
  return values;
}
std::vector<std::string> Counts(const std::string& before = "", const std::string& after = "") {
  return Each(Amounts(), true, before, after);
}
// Every multiplier form: with decimals below a thousand, then short numbers.
std::vector<std::string> Multipliers() {
  // The fixed factors test the decimals just below a thousand. To two decimals 999.994 still reads
  // 999.99, while 999.995 and above would round up to 1000.00.
  std::vector<std::string> out;
  // 'x' as a char: g++ 12 warns falsely (-Wrestrict) on "x" + a temporary string.
  for (const double m : {1.0, 1.43, 9.99, 99.99, 999.99, 999.994}) out.push_back('x' + FactorText::Multiplier(m));
  for (const Notation n : NumberNotation::kAll) {
    // FactorText::Multiplier takes no notation and follows the one in use, so the shared setting
    // is switched for each round.
    NumberNotation::SetInUse(n);
    for (const double m : WidestNumbers()) out.push_back('x' + FactorText::Multiplier(m));
  }
  // The notation in use is shared state. Letters goes back before the list is returned, so texts
  // made afterwards are not written in the last notation of the loop.
  NumberNotation::SetInUse(Notation::Letters);
  return out;
}
// Names the window and not the canvas, so 1080x1920 and 540x960 can be told apart although both
// give a 540 x 960 canvas.
std::string ScreenName(const Screen& s) {
  return std::to_string(static_cast<int>(s.window.x)) + "x" + std::to_string(static_cast<int>(s.window.y));
}

// Runs long texts through the labels of a running interface. A test builds its lists of texts
// once, then for each screen opens a panel and calls ExpectFits. That finds the labels through
// LabelsFor, lets LayoutAudit try each text, and audits the whole panel with its own texts back in
// place.
class LongestTextTest : public testing_layout::PanelLayoutAtTextSize {
 protected:
  void SetUp() override {
    PanelLayoutAtTextSize::SetUp();
    // A skip in the base SetUp returns from that function alone, so it must be asked about here
    // before the config is used.
    if (IsSkipped()) return;
    lastStage = config->maximumStage;
    // The stage texts are meant to be long, so content with fewer than 1000 stages fails here, and
    // the test body does not run.
    ASSERT_GE(lastStage, 1000);
  }

  // Every active label under `root` that the fill names.
  std::vector<engine::Text*> LabelsFor(engine::SceneObject& root, const std::string& path) const {
    // Splits at the last slash: "UpgradeRow/CostText" gives the ancestor UpgradeRow and the name
    // CostText. Without a slash the ancestor stays empty and the name alone decides.
    const std::size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string ancestor = slash == std::string::npos ? std::string() : path.substr(0, slash);
    std::vector<engine::Text*> out;
    std::vector<engine::SceneObject*> open{&root};
    while (!open.empty()) {
      engine::SceneObject* o = open.back();
      open.pop_back();
      // Leaves out the hidden object and all that lies under it, as its children are not put on
      // the stack.
      if (!o->activeInHierarchy()) continue;
      auto* label = o->GetComponent<engine::Text>();
      bool under = ancestor.empty();
      // Starts at the parent, so a label does not count as its own ancestor. The climb does not
      // stop at root, so root itself may be the ancestor named.
      for (const engine::SceneObject* p = o->parent(); p && !under; p = p->parent()) under = p->name() == ancestor;
      if (label && o->name() == name && under) out.push_back(label);
      for (std::size_t i = 0; i < o->childCount(); ++i) open.push_back(o->GetChild(i));
    }
    return out;
  }

  // Each named label with each of its texts, and then the whole of `root` as it stands.
  void ExpectFits(const std::string& rootName, const std::vector<Fill>& fills, const std::string& what) {
    engine::SceneObject* root = FindPath(rootName);
    // ASSERT returns from this helper and not from the test, so the remaining panels and screens
    // are still checked.
    ASSERT_NE(root, nullptr) << rootName;
    ExpectFits(*root, fills, what);
  }
  void ExpectFits(engine::SceneObject& root, const std::vector<Fill>& fills, const std::string& what) {
    const std::string& rootName = root.name();
    // LabelsFor would find nothing under a hidden root, so this names the real cause before the
    // labels are reported as missing.
    ASSERT_TRUE(root.activeInHierarchy()) << rootName << " is hidden on " << what;
    LayoutAudit audit;
    for (const Fill& fill : fills) {
      const std::vector<engine::Text*> labels = LabelsFor(root, fill.label);
      // A misspelt or hidden label would otherwise measure nothing and pass.
      EXPECT_FALSE(labels.empty()) << "no " << fill.label << " shown under " << rootName << " on " << what;
      for (engine::Text* label : labels) audit.CheckTexts(*label, fill.texts);
    }
    // CheckTexts has put each label's own text back, so this looks at the panel as the game filled
    // it.
    audit.Check(root);
    // Faults from all the fills and from the final look gather in one audit, so a single failure
    // lists them together.
    EXPECT_TRUE(audit.problems.empty()) << rootName << " on " << what << TextSize() << ":" << Lines(audit.problems);
  }

  std::vector<std::string> TowerNames() const {
    std::vector<std::string> out;
    for (const TowerTemplatePtr& t : config->towerTemplates) out.push_back(t->TowerName);
    return out;
  }
  // Joins the three lists the controller keeps, so research counts whether it is still to be
  // bought, done or permanent.
  std::vector<UpgradeTemplatePtr> EveryUpgrade() const {
    std::vector<UpgradeTemplatePtr> all;
    const UpgradeController& upgrades = *GameMain::UpgradeController;
    for (const auto* list :
         {&upgrades.OutstandingResearch(), &upgrades.CompletedResearch(), &upgrades.PermanentResearch()}) {
      all.insert(all.end(), list->begin(), list->end());
    }
    return all;
  }
  // Both are tried because either may be wider: with a last stage of 2000, the one before it reads
  // 1999, with other digits. A last stage of 1000 has a digit more than 999.
  std::vector<std::string> Stages(const std::string& before, const std::string& after) const {
    return {before + std::to_string(lastStage - 1) + after, before + std::to_string(lastStage) + after};
  }

  // Set in SetUp from the config's maximumStage; 0 until then.
  std::int64_t lastStage = 0;
};

TEST_P(LongestTextTest, TheBattleScreenReadsWhole) {
  // This one is written by hand, for a rate with decimals; the loop below adds the formatted
  // prices.
  std::vector<std::string> gps{"9.99 gold per second"};
  for (const std::string& p : Prices()) gps.push_back(p + " gold per second");
  std::vector<std::string> boostLeft;
  // Covers forms with hours, minutes and seconds. 43199 s is 11 x 3600 + 59 x 60 + 59, one second
  // short of twelve hours, and the assertion below holds it to "11h 59m 59s".
  for (const double s : {43199.0, 36000.0, 3599.0, 600.0, 59.0, 9.0}) {
    boostLeft.push_back(CalcUtils::GetHumanReadableSeconds(s, RewardController::MaximumBoostTime));
  }
  ASSERT_EQ(boostLeft.front(), "11h 59m 59s");
  std::vector<std::string> stages{std::to_string(lastStage) + " / " + std::to_string(lastStage),
                                  std::to_string(lastStage - 1) + " / " + std::to_string(lastStage)};
  const std::vector<std::string> multiplier = Each(WidestNumbers(), false, "X");
  // Integer division rounds down to a multiple of ten: 1234 / 10 * 10 gives 1230.
  const std::vector<std::string> rewardStages{"Stage " + std::to_string(lastStage / 10 * 10) + " Reward!"};

  for (const Screen& s : kScreens) {
    SCOPED_TRACE(ScreenName(s));
    engine::UiScreen::FitWindow(s.window);
    // Popped in again for each screen, so the banner is showing when its labels are looked for.
    Widget<GoldPerSecondsUI>(InterfaceScene::kBanner)->OnPopIn(123456789.0, lastStage, true);
    StepFor(0.5);  // the banner slides in
    // ClaimText is searched for among active labels, so its button must be up before the
    // battlefield is checked.
    ASSERT_TRUE(FindPath("StageReward/ClaimButton")->activeInHierarchy());
    ExpectFits(InterfaceScene::kTopBar,
               {{"GoldCounterText", Counts()},
                {"PremiumCounterText", Counts()},
                {"PrestigeCounterText", Counts()},
                {"GoldMultiplierText", multiplier}},
               ScreenName(s));
    ExpectFits(InterfaceScene::kStageDisplay, {{"StageText", stages}}, ScreenName(s));
    // BannerHeader has two fills because a stage can end in two wordings, and both must fit with
    // the highest stage numbers.
    ExpectFits(InterfaceScene::kBattlefield,
               {{"BannerHeader", Stages("Stage ", " Complete!")},
                {"BannerHeader", Stages("Stage ", " Over")},
                {"BannerText", gps},
                {"RemainingTimeText", boostLeft},
                {"ClaimText", rewardStages}},
               ScreenName(s));

    // The tray's cards with every price, and the tooltip a tap on a card shows with every name.
    ExpectFits(InterfaceScene::kBuildPanel, {{"CostText", Prices()}}, ScreenName(s));
    // Shown directly, without a tap on a card, because ExpectFits refuses a hidden root. It is
    // hidden again before the next screen.
    engine::SceneObject* tooltip = Find(TowerTrayBuilder::kTooltip);
    tooltip->SetActive(true);
    ExpectFits(TowerTrayBuilder::kTooltip, {{"TooltipText", TowerNames()}}, ScreenName(s));
    tooltip->SetActive(false);
  }
}

// The card a held tray card opens, with every tower of the content and the widest numbers.
TEST_P(LongestTextTest, TheTowerInfoCardReadsWhole) {
  // Titles and explanations are collected apart, as each list goes to a label of its own.
  std::vector<std::string> roles, explanations;
  for (const TowerTemplatePtr& t : config->towerTemplates) {
    roles.push_back(TowerInfoText::RoleOf(*t).title);
    explanations.push_back(TowerInfoText::RoleOf(*t).explanation);
  }
  // Built by hand to get the longest title. Freeze comes from the property, Splash from the
  // radius, Long range from the range of 5.5, and Lobbed from TrackTarget being off.
  TowerTemplate threeWays;  // a frost keep that lobs: three roles at once
  threeWays.TowerProperties = {TowerProperties::Freeze};
  threeWays.SplashRadius = 12.5f;
  threeWays.Range = 5.5f;
  threeWays.TrackTarget = false;
  roles.push_back(TowerInfoText::RoleOf(threeWays).title);
  explanations.push_back(TowerInfoText::RoleOf(threeWays).explanation);
  // Proves that the made-up tower really yields the long title. The two escaped bytes are the
  // middle dot in UTF-8, and the space after them ends the hex escape.
  ASSERT_EQ(roles.back(), "Freeze \xC2\xB7 Splash \xC2\xB7 Long range \xC2\xB7 Lobbed");
  std::vector<std::string> speeds{"0.11", "12.75", "999.99"};
  std::vector<std::string> ranges{"99.99 (medium)", "999.99 (long)", "2.5 (short)"};

  TowerInfoCardUI* card = Widget<TowerInfoCardUI>(TowerInfoCardBuilder::kCard);
  ASSERT_NE(card, nullptr);
  // Opened once and left open for all screens. The tower it opens with matters little, since the
  // fills replace its texts in turn.
  card->Open(config->towerTemplates.back());
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(ScreenName(s));
    engine::UiScreen::FitWindow(s.window);
    ExpectFits(TowerInfoCardBuilder::kCard,
               {{"InfoName", TowerNames()},
                {"InfoRole", roles},
                {"InfoRoleText", explanations},
                {"DamageRow/Value", Prices("", " per hit")},
                {"SpeedRow/Value", speeds},
                {"RangeRow/Value", ranges},
                {"PriceRow/Value", Prices("", " gold")}},
               ScreenName(s));
  }
  card->dialog->CloseDialog();
}

TEST_P(LongestTextTest, TheTowerDetailsAndTheSaleReadWhole) {
  // The details need a tower to show, so one is placed if the battlefield has none.
  if (BuildManager::AllTowers.empty()) Place(config->towerTemplates.front(), 0);
  ASSERT_FALSE(BuildManager::AllTowers.empty());
  // Must be on before the details open, as the sale is part of what they offer.
  Profile().sellEnabled = true;
  TowerView::OnOpenTowerDetails.Raise(BuildManager::AllTowers.front().get(), nullptr);
  StepFor(0.4);  // the details fade in

  std::vector<std::string> descriptions, speeds, levels;
  for (const TowerTemplatePtr& t : config->towerTemplates) {
    descriptions.push_back(t->TowerDescription);
    // The speeds of the real towers; the loop below adds made-up ones, up to 99.99.
    speeds.push_back(TowerUpgradePanelUI::FormatSpeed(CalcUtils::GetTowerSpeed(*t)));
  }
  for (const double speed : {0.25, 12.75, 99.99}) speeds.push_back(TowerUpgradePanelUI::FormatSpeed(speed));
  // Steps through the digit counts on both sides of the thousands separator. 88888 and 99999 are
  // equally long but use different digits, which need not be equally wide in the font.
  for (const std::int32_t level : {1, 99, 113, 999, 1000, 9999, 88888, 99999}) {
    levels.push_back(TowerUpgradePanelUI::LevelText(level));
  }
  // Confirms that the separator is written, since without it the captions measured would be
  // shorter than intended.
  ASSERT_EQ(levels.back(), "Level 99,999");
  const std::vector<std::string> quantities(MultiBuyController::strings.begin(), MultiBuyController::strings.end());

  for (const Screen& s : kScreens) {
    SCOPED_TRACE(ScreenName(s));
    engine::UiScreen::FitWindow(s.window);
    ExpectFits(InterfaceScene::kTowerDetailsPanel,
               {{"TowerName", TowerNames()},
                {"TowerDescription", descriptions},
                {"LevelText", levels},
                {"DamageStat/Value", Prices()},
                {"DamageStat/Gain", Prices("+")},
                {"SpeedStat/Value", speeds},
                {"DpsStat/Value", Prices()},
                {"DpsStat/Gain", Prices("+")},
                {"CostText", Prices()},
                {std::string(TowerDetailsBuilder::kMultiBuyButton) + "/Label", quantities}},
               ScreenName(s));
    // Opened directly, so no tower is sold and the same one serves the next screen.
    engine::SceneObject* sale = Find(TowerDetailsBuilder::kSellDialog);
    sale->SetActive(true);
    ExpectFits(TowerDetailsBuilder::kSellDialog, {{"SalePrice", Counts()}}, ScreenName(s));
    sale->SetActive(false);
  }
}

TEST_P(LongestTextTest, EveryResearchRowReadsWhole) {
  const std::vector<UpgradeTemplatePtr> all = EveryUpgrade();
  // With more research than a page holds, some names are not on any visible row. Writing all of
  // them into the rows that are shown covers those as well.
  ASSERT_GT(all.size(), GlobalUpgradePanelUI::maxVisibleUpgrades)
      << "the content should have more research than a page";
  std::vector<std::string> names, descriptions;
  for (const UpgradeTemplatePtr& u : all) {
    names.push_back(u->UpgradeName);
    // Takes the description as the row itself would write it for this upgrade.
    descriptions.push_back(GlobalUpgradeUI::DescriptionFor(*u));
  }
  const std::vector<std::string> quantities(MultiBuyController::strings.begin(), MultiBuyController::strings.end());
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(ScreenName(s));
    engine::UiScreen::FitWindow(s.window);
    TapOn("ResearchTab");
    StepFor(0.2);
    // CostText occurs in the upgrade rows and in the bulk-buy row, so the ancestor in front says
    // which one is meant.
    ExpectFits(InterfaceScene::kResearchPanel,
               {{"UpgradeRow/UpgradeName", names},
                {"UpgradeRow/Description", descriptions},
                {"UpgradeRow/CostText", Prices()},
                {"MultiBuyRow/CostText", Prices()},
                {"MultiBuyButton/Label", quantities}},
               ScreenName(s));
  }
}

TEST_P(LongestTextTest, ThePrestigePanelAndItsConfirmationReadWhole) {
  // The panel's two-line figures: the points (or bonus) now over what a prestige adds, in green.
  std::vector<std::string> points, bonus, toMinimum;
  // The same number stands on both lines, so the widest amount is tried as the total and as the
  // gain at once.
  for (const std::string& n : Counts()) {
    points.push_back(n + "\n<color=#11ff11>+(" + n + ")</color>");
    bonus.push_back("+" + n + "%\n<color=#11ff11>+(" + n + "%)");
  }
  for (const Notation n : NumberNotation::kAll) {
    // Amounts already earned, set in front of the fixed minimum, with both written in the same
    // notation.
    for (const double g : {99999999.0, 999999.0, 999.0}) {
      toMinimum.push_back(CalcUtils::FormatNumber(g, false, n) + " / " +
                          CalcUtils::FormatNumber(CalcUtils::MinimumPrestigeCurrency, false, n));
    }
  }
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(ScreenName(s));
    engine::UiScreen::FitWindow(s.window);
    TapOn("PrestigeTab");
    StepFor(0.2);
    const std::vector<Fill> figures{
        {"TotalGoldEarnedText", Counts()}, {"PrestigeRewardText", points}, {"MultiplierText", bonus}};
    // These figures are checked while PurchaseAvailable may show; the lines below then swap in the
    // other box.
    ExpectFits(InterfaceScene::kPrestigePanel, figures, ScreenName(s));
    // Swapped by hand, so the look below the minimum can be measured without changing the gold
    // earned. Labels are found among active objects, so the right box must be on.
    Find("PurchaseAvailable")->SetActive(false);
    Find("PurchaseUnavailable")->SetActive(true);
    ExpectFits(InterfaceScene::kPrestigePanel, {{"UnavailableProgressBar/CostText", toMinimum}},
               ScreenName(s) + ", below the minimum");
    // Puts the first look back, so the confirmation and the next screen start from the same state.
    Find("PurchaseUnavailable")->SetActive(false);
    Find("PurchaseAvailable")->SetActive(true);
    Find("Confirmation")->SetActive(true);
    // The window is audited as a root of its own, with the price under PaidButton filled in.
    ExpectFits("ConfirmWindow", {{"PaidButton/CostText", Prices()}}, ScreenName(s));
    Find("Confirmation")->SetActive(false);
  }
}

TEST_P(LongestTextTest, TheShopReadsWhole) {
  // Filled on the first screen and reused on the others, because the texts do not depend on the
  // window.
  std::vector<std::string> offers;
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(ScreenName(s));
    engine::UiScreen::FitWindow(s.window);
    TapOn("ShopTab");
    StepFor(0.2);
    // Waits until the shop has been opened once, since the offers are read from its live panel.
    if (offers.empty()) {
      // The offer as the shop writes it for each amount of gold waiting.
      auto* bonus = Widget<GoldBonusShopUI>("GoldBonusPanel");
      ASSERT_NE(bonus, nullptr);
      // OfflineGold is shared with the rest of the game, so its value is kept here and put back
      // after the loop.
      const double waiting = RewardController::OfflineGold;
      for (const Notation n : NumberNotation::kAll) {
        NumberNotation::SetInUse(n);
        for (const double gold : Amounts()) {
          RewardController::OfflineGold = gold;
          // Makes the shop write its offer again for the gold and notation just set; the next line
          // reads the result.
          bonus->ShowRooster();
          offers.push_back(Widget<engine::Text>("DescText")->text());
        }
      }
      // Notation and gold go back first and the shop is refreshed last, so the label again shows
      // the real state when the panel is audited.
      NumberNotation::SetInUse(Notation::Letters);
      RewardController::OfflineGold = waiting;
      bonus->ShowRooster();
    }
    // The GoldText and CostText labels of the time warps can be found only while their rows are
    // shown.
    ASSERT_TRUE(Find("TimeWarpRows")->activeInHierarchy());
    ExpectFits(InterfaceScene::kShopPanel,
               {{"DescText", offers}, {"GoldText", Prices("+", "\nGold")}, {"TimeWarps/CostText", Prices()}},
               ScreenName(s));
  }
}

TEST_P(LongestTextTest, TheOptionsAndStatisticsReadWhole) {
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(ScreenName(s));
    engine::UiScreen::FitWindow(s.window);
    TapOn("OptionsTab");
    StepFor(0.6);  // the switches slide to their settings
    // The fills are built before ExpectFits runs, so Multipliers has already put Letters back when
    // the labels are measured.
    ExpectFits(InterfaceScene::kOptionsPanel,
               {{"StatText", Multipliers()},
                {"OfflineGoldText", Counts("", "/s")},
                {"OfflineGoldStageText", Stages("Stage ", "")}},
               ScreenName(s));
  }
}

struct SaveCodeTexts {
  // The lists are not matched by index and differ in length: a title is measured in its label and
  // a message in its own.
  std::vector<std::string> titles, messages, summaries;
};

// Every title and message the save code dialogs give, and what the largest save a code can hold says.
SaveCodeTexts SaveCodeDialogTexts() {
  SaveCodeTexts t;
  SaveCodeTransfer::Exported exported;
  exported.code = "BSTV1.x.00000000";
  exported.fileError = "No space left on device";
  // Eight rounds give six different outcomes, because onPage needs the clipboard: with clip true
  // there are four, and with clip false the two page rounds repeat each other.
  for (const bool clip : {true, false}) {
    for (const bool file : {true, false}) {
      for (const bool page : {true, false}) {
        exported.onClipboard = clip;
        exported.inFile = file;
        exported.onPage = clip && page;
        t.titles.push_back(SaveCodeUI::ExportTitle(exported));
        t.messages.push_back(SaveCodeUI::ExportMessage(exported));
      }
    }
  }
  // Turns the value into a failed export. The last round has left onClipboard and inFile false, so
  // after these lines only the error speaks.
  exported.onPage = false;
  exported.code.clear();
  exported.error = "boostTimeRemaining is -inf, which a save cannot hold";
  t.titles.push_back(SaveCodeUI::ExportTitle(exported));
  t.messages.push_back(SaveCodeUI::ExportMessage(exported));
  t.titles.insert(t.titles.end(), {"Code not imported", "Save imported"});
  // The refusals are passed through RefusalMessage so that they are measured with the words the
  // dialog adds. 2147483647 is the largest 32-bit signed number and gives the longest version a
  // message can carry in that type.
  for (const char* refusal : {
           "the code is empty",
           "this is not a Bastivor save code",
           "the code is of a newer kind (BSTV2147483647); a later version of the game reads it",
           "the code is damaged or cut short",
           "the checksum does not match: the code was changed or damaged",
           "the code's contents do not unpack",
           "the save in the code does not read (not JSON: a long parse error)",
           "the code holds no Bastivor save (it has no DataVersion)",
           "the save is of DataVersion 2147483647, newer than this game's 2; a later version of the game imports it",
           "the clipboard holds no text",
           "your game could not be saved (No space left on device), so it is not replaced",
           "your save could not be kept as a backup, so it is not replaced",
       }) {
    t.messages.push_back(SaveCodeUI::RefusalMessage(refusal));
  }
  // The same value grows in three steps: nothing set, then the name of the kept backup, then a
  // saving error on top, so the last message has the most to tell.
  SaveCodeTransfer::Imported imported;
  t.messages.push_back(SaveCodeUI::ImportedMessage(imported));
  imported.kept = "gamesave.backup-before-import-20261222T184809Z.json";
  t.messages.push_back(SaveCodeUI::ImportedMessage(imported));
  imported.error = "the imported game could not be saved yet (No space left on device)";
  t.messages.push_back(SaveCodeUI::ImportedMessage(imported));

  PlayerProfile widest;
  widest.currentWorld = SaveLimits::kMostWorlds;
  widest.currentLevel = 999999;
  widest.lastLoginTime = "2026-12-22T18:48:09Z";
  // resize fills the lists with default-made entries, which gives them their length without any
  // real towers or upgrades.
  widest.TowerProfiles.resize(1000);
  widest.CompletedUpgradeIDs.resize(100000);
  // Gold and prestige get the same number, so both are at their widest in one summary.
  for (const double gold : WidestNumbers()) {
    widest.Gold.amount = gold;
    widest.Prestige.amount = gold;
    t.summaries.push_back(SaveCodeImport::Summary(widest));
  }
  return t;
}

TEST_P(LongestTextTest, EveryDialogAndCardReadsWhole) {
  std::vector<std::string> hints;
  for (const TutorialUI::Step& step :
       {TutorialUI::kDragTower, TutorialUI::kDefeatMonsters, TutorialUI::kUpgradeTowers, TutorialUI::kRating}) {
    hints.emplace_back(step.text);
  }
  std::vector<std::string> purposes;
  // PurposeOf takes only the placement, so the amount has to be set in the shared OfflineGold; its
  // value is kept to be put back.
  const double waiting = RewardController::OfflineGold;
  for (const Notation n : NumberNotation::kAll) {
    NumberNotation::SetInUse(n);
    for (const double gold : Amounts()) {
      RewardController::OfflineGold = gold;
      for (const char* placement : {"OfflineGold", "ExtraGold", "ExtendBoost"}) {
        purposes.push_back(VideoCardUI::PurposeOf(placement));
      }
    }
  }
  RewardController::OfflineGold = waiting;
  const std::vector<std::string> countdowns{"Reward in 5 s", "Reward in 30 s", "Reward in 99 s"};
  // The start-up notice of a damaged save, with the longest names the game gives the files.
  const std::string damaged = "gamesave.corrupt-20261222T184809Z.json";
  // The three notices: a backup recovered after 59 minutes (3540 s), a fresh start with the
  // damaged file kept, and a fresh start with no file to name.
  const std::vector<std::string> restoredMessages{
      SaveRestoredUI::MessageFor({PlayerProfile::LoadOutcome::RecoveredBackup, damaged,
                                  "gamesave.backup-previous-session.json", "2026-12-22T18:48:09Z"},
                                 59 * 60.0),
      SaveRestoredUI::MessageFor({PlayerProfile::LoadOutcome::FreshAfterCorrupt, damaged, "", std::nullopt}, 0),
      SaveRestoredUI::MessageFor({PlayerProfile::LoadOutcome::FreshAfterCorrupt, "", "", std::nullopt}, 0)};
  // A welcome back after the longest absences and largest amounts, the boost both used and not.
  std::vector<std::string> welcomeSummaries, welcomeBreakdowns;
  for (const Notation n : NumberNotation::kAll) {
    NumberNotation::SetInUse(n);
    for (const double gold : Amounts()) {
      // Once without the boost and once with 43199 s of it, one second short of twelve hours.
      for (const double boosted : {0.0, 12 * 3600.0 - 1}) {
        // The absence is 364 days, 23 hours and 59 minutes, or 31535940 s, so days, hours and
        // minutes all have their highest digits.
        CatchUpPayout payout{364 * 86400.0 + 23 * 3600.0 + 59 * 60.0, gold, gold, boosted, 999.99};
        welcomeSummaries.push_back(WelcomeBackText::Summary(payout));
        welcomeBreakdowns.push_back(WelcomeBackText::Breakdown(payout));
      }
    }
  }
  // Both loops above leave the last notation in use. It goes back to Letters before the save code
  // texts are made and anything is measured.
  NumberNotation::SetInUse(Notation::Letters);

  const SaveCodeTexts codes = SaveCodeDialogTexts();

  for (const Screen& s : kScreens) {
    SCOPED_TRACE(ScreenName(s));
    engine::UiScreen::FitWindow(s.window);
    // Every dialog of the dialog layer as it is built (their messages are fixed), the tutorial's
    // with every hint.
    engine::SceneObject* layer = Find(InterfaceScene::kDialogLayer);
    for (std::size_t i = 0; i < layer->childCount(); ++i) {
      engine::SceneObject* dialog = layer->GetChild(i);
      dialog->SetActive(true);
      // Starts empty for each dialog. One that matches no case below is audited with the texts it
      // was built with.
      std::vector<Fill> fills;
      if (dialog->FindDescendant("TutorialText")) fills.push_back({"TutorialText", hints});
      // A holder that watches for its moment keeps its dialog hidden under it.
      engine::SceneObject* held = nullptr;
      // The holder's own activation does not show the dialog under it, and ExpectFits finds active
      // labels only, so held is switched on as well.
      if (dialog->name() == "SaveRestored") {
        held = dialog->FindChild("SaveRestoredDialog");
        fills.push_back({"Message", restoredMessages});
      }
      if (dialog->name() == "SaveCodeMessage") {
        held = dialog->FindChild("SaveCodeDialog");
        fills.push_back({"Title", codes.titles});
        fills.push_back({"Message", codes.messages});
      }
      if (dialog->name() == "SaveCodeConfirm") fills.push_back({"SummaryText", codes.summaries});
      if (dialog->name() == WelcomeBackBuilder::kHolder) {
        held = dialog->FindChild(WelcomeBackBuilder::kDialog);
        fills.push_back({"Message", welcomeSummaries});
        fills.push_back({"Breakdown", welcomeBreakdowns});
      }
      // Stays null for dialogs that have no inner part to show.
      if (held) held->SetActive(true);
      ExpectFits(*dialog, fills, ScreenName(s));
      // The inner dialog is hidden before its holder, so it does not appear by itself when the
      // holder is activated on the next screen.
      if (held) held->SetActive(false);
      dialog->SetActive(false);
    }
    engine::SceneObject* card = Find("VideoCard");
    // The card is not reached by the loop over the dialog layer, so it is shown, filled and hidden
    // on its own.
    card->SetActive(true);
    ExpectFits("VideoCard", {{"PurposeText", purposes}, {"CountdownText", countdowns}}, ScreenName(s));
    card->SetActive(false);
  }
}

// Runs the eight tests above at each text size. The lists of texts are built anew for each run, as
// a parameterised test gets a fresh fixture.
INSTANTIATE_TEST_SUITE_P(EveryTextSize, LongestTextTest, testing_layout::kEveryTextSize, testing_layout::TextSizeName);

}  // namespace
}  // namespace bastivor
