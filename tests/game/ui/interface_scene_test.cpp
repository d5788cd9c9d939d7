/*
 * Boots the whole interface and checks that its parts keep apart, fit their boxes, read clearly,
 * draw in the right order and send presses to the right place. The plain tests boot the scene in
 * SetUp and compare rectangles and components looked up by object name. The parameterised ones
 * repeat at each text size and hand panels and dialogs to the shared audit. They share one
 * pattern: fit the window, open a panel, step until its animation has ended, then audit. One scene
 * serves all the screens of a test, so what a round opens it also puts away before the next.
 */
#include "game/ui/interface_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "app/content/content_loader.h"
#include "engine/render/rich_text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/battle/build_manager.h"
#include "game/battle/spawn_manager.h"
#include "game/economy/calc_utils.h"
#include "game/economy/currency_profile.h"
#include "game/rewards/reward_controller.h"
#include "game/ui/boost/video_card_ui.h"
#include "game/ui/hud/gold_per_seconds_ui.h"
#include "game/ui/hud_fixture.h"
#include "game/ui/layout_audit.h"
#include "game/ui/panel_layout_fixture.h"
#include "game/ui/tower_details/tower_details_builder.h"
#include "game/ui/tower_details/tower_upgrade_panel_ui.h"
#include "game/ui/tray/tower_tray_item_ui.h"
#include "game/ui/widgets/close_on_escape_ui.h"
#include "game/ui/widgets/currency_sensitive_button_ui.h"
#include "game/ui/widgets/mobile_utils.h"
#include "game/ui/widgets/ui_style.h"
#include "game/views/tower_view.h"

namespace bastivor {
namespace {

using testing_layout::Inside;
using testing_layout::Intersect;
using testing_layout::kScreens;
using testing_layout::kSmallestFont;
using testing_layout::PanelLayoutAtTextSize;
using testing_layout::Screen;

class InterfaceSceneTest : public testing_hud::HudTest {
 protected:
  void SetUp() override {
    // The base fixture must be set up before the interface can be booted on it.
    HudTest::SetUp();
    BootWithInterface();
  }
  // Compares each pair once: the five bands of the battle screen make ten pairs. The size checks
  // matter because a rectangle with no width or height cannot intersect anything and would pass as
  // apart. Shared edges are allowed, as Intersect wants more than 0.01 of overlap on both axes.
  void ExpectApart(const std::vector<std::string>& names, const engine::ScreenRect& within) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      const engine::ScreenRect a = RectOf(names[i]);
      EXPECT_GT(a.width, 0.f) << names[i];
      EXPECT_GT(a.height, 0.f) << names[i];
      EXPECT_TRUE(Inside(a, within)) << names[i];
      for (std::size_t j = i + 1; j < names.size(); ++j) {
        EXPECT_FALSE(Intersect(a, RectOf(names[j]))) << names[i] << " and " << names[j];
      }
    }
  }
};

TEST_F(InterfaceSceneTest, NothingOverlapsOnTheReferenceScreens) {
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(testing::Message() << s.window.x << "x" << s.window.y);
    engine::UiScreen::FitWindow(s.window);
    // The canvas keeps 540 x 960 as its least size and grows along one axis. A 768 x 1024 window
    // scales by 1024 / 960, giving 768 / 1.0667 = 720 wide. For 900 x 700 the width comes to
    // 1234.28 and is expected as 1234. If this differs, the checks below would measure another
    // screen, so the test stops here.
    ASSERT_EQ(engine::UiScreen::size(), s.canvas);
    const engine::ScreenRect screen{0.f, 0.f, s.canvas.x, s.canvas.y};
    const engine::ScreenRect safe = RectOf(InterfaceScene::kSafeArea);
    EXPECT_TRUE(Inside(safe, screen));
    EXPECT_GE(safe.y, UiStyle::safeTop);

    // The bands of the battle screen, top to bottom.
    ExpectApart({InterfaceScene::kTopBar, InterfaceScene::kStageDisplay, InterfaceScene::kBattlefield,
                 InterfaceScene::kBottomArea, InterfaceScene::kTabBar},
                safe);
    // The build panel and the tower details take turns in the bottom area.
    for (const char* panel : {InterfaceScene::kBuildPanel, InterfaceScene::kTowerDetailsPanel}) {
      // These two share the same space, so they are held to the bottom area and not to being apart
      // from each other.
      EXPECT_TRUE(Inside(RectOf(panel), RectOf(InterfaceScene::kBottomArea))) << panel;
    }
    ExpectApart({"GoldCounter", "PremiumCounter", "PrestigeCounter"}, RectOf(InterfaceScene::kTopBar));
    ExpectApart({"GoldCounterText", "GoldMultiplier"}, RectOf("GoldCounter"));
    ExpectApart({"PrevButton", "StageInfo", "NextButton", "AutoToggle"}, RectOf(InterfaceScene::kStageDisplay));
    ExpectApart({"BattleTab", "ResearchTab", "PrestigeTab", "ShopTab", "OptionsTab"}, RectOf(InterfaceScene::kTabBar));
    // A full panel covers everything between the counters and the tabs.
    for (const char* panel : {InterfaceScene::kResearchPanel, InterfaceScene::kPrestigePanel,
                              InterfaceScene::kShopPanel, InterfaceScene::kOptionsPanel}) {
      // A panel that reached under the counters or the tabs would fail here, as the three must not
      // overlap pairwise.
      ExpectApart({panel, InterfaceScene::kTopBar, InterfaceScene::kTabBar}, safe);
    }
    // The battlefield keeps a useful share of the screen even at 3:4.
    EXPECT_GE(RectOf(InterfaceScene::kBattlefield).height, 250.f);
  }
}

TEST_F(InterfaceSceneTest, EveryPressableIsLargeEnoughForAFinger) {
  for (const char* name :
       {"PrevButton", "NextButton", "AutoToggle", "BattleTab", "ResearchTab", "PrestigeTab", "ShopTab", "OptionsTab"}) {
    const engine::ScreenRect r = RectOf(name);
    // Both sides are held to the minimum, since a wide but flat button is still hard to hit.
    EXPECT_GE(r.width, UiStyle::minPress) << name;
    EXPECT_GE(r.height, UiStyle::minPress) << name;
  }
}

TEST_F(InterfaceSceneTest, LabelsFitTheirBoxesAndAreReadable) {
  StepFor(0.2);
  std::vector<engine::Text*> labels;
  // A depth-first walk with its own stack. It does not ask whether an object is active, so labels
  // on hidden panels and dialogs are collected too.
  std::vector<engine::SceneObject*> open{canvas};
  while (!open.empty()) {
    engine::SceneObject* o = open.back();
    open.pop_back();
    if (auto* text = o->GetComponent<engine::Text>()) labels.push_back(text);
    for (std::size_t i = 0; i < o->childCount(); ++i) open.push_back(o->GetChild(i));
  }
  // Keeps the loop below from passing on an empty or nearly empty list.
  ASSERT_GE(labels.size(), 20u);
  for (engine::Text* label : labels) {
    const std::string& name = label->sceneObject().name();
    EXPECT_GE(label->fontSize(), kSmallestFont) << name;
    // The layout is brought up to date before the width is read, as the text is cut to that width.
    engine::UiLayout::Run();
    const engine::ScreenRect r = label->rectTransform()->screenRect();
    // The fixed captions fit without being cut (changing numbers are cut with an ellipsis if ever needed).
    EXPECT_EQ(label->DisplayedText(r.width), label->text()) << name;
  }
}

// A dialog's dimmer covers everything under it: every modal dialog sits on the dialog layer, drawn after
// the panels, the tab row and its badges, or on a canvas of its own above the interface.
TEST_F(InterfaceSceneTest, EveryModalDialogIsDrawnOverTheWholeInterface) {
  // Starts at the canvas and visits hidden objects as well, because dialogs are closed at this
  // point.
  std::vector<engine::SceneObject*> open{canvas};
  std::size_t dialogs = 0;
  while (!open.empty()) {
    engine::SceneObject* o = open.back();
    open.pop_back();
    for (std::size_t i = 0; i < o->childCount(); ++i) open.push_back(o->GetChild(i));
    const auto* mark = o->GetComponent<CloseOnEscapeUI>();
    if (!mark || !mark->modal) continue;  // a page stays within its tab
    ++dialogs;
    bool onLayer = false;
    // Climbs from the dialog itself to the root. One ancestor is enough: either the dialog layer,
    // or a canvas other than the main one with a higher sort order.
    for (const engine::SceneObject* up = o; up; up = up->parent()) {
      const auto* own = up->GetComponent<engine::Canvas>();
      onLayer = onLayer || up->name() == InterfaceScene::kDialogLayer ||
                (own && up != canvas && own->sortOrder > canvas->GetComponent<engine::Canvas>()->sortOrder);
    }
    EXPECT_TRUE(onLayer) << o->name() << " is drawn under part of the interface";
  }
  // Without a least number, the walk would pass if it found no modal dialogs at all.
  EXPECT_GE(dialogs, 8u);
  // The layer is drawn after the safe area, which holds the counters, the panels and the tab row.
  std::size_t safe = canvas->childCount(), layer = 0;
  // The starting values make a missing object fail: without a safe area, safe stays at childCount,
  // above any index, and without a dialog layer, layer stays 0, which cannot exceed safe.
  for (std::size_t i = 0; i < canvas->childCount(); ++i) {
    if (canvas->GetChild(i)->name() == InterfaceScene::kSafeArea) safe = i;
    if (canvas->GetChild(i)->name() == InterfaceScene::kDialogLayer) layer = i;
  }
  // Siblings are drawn in child order, so the higher index lies on top.
  EXPECT_GT(layer, safe);
}

TEST_F(InterfaceSceneTest, PressesOverTheBattlefieldGoToTheWorldAndOthersToTheInterface) {
  // Moves the pointer there without pressing, then asks who would get a press at that point.
  const auto over = [&](const char* name) {
    Send(engine::PointerPhase::Move, CentreOf(name));
    return MobileUtils::IsPointerOverInterface();
  };
  EXPECT_FALSE(over(InterfaceScene::kBattlefield));
  for (const char* name : {"GoldCounter", "StageInfo", InterfaceScene::kBuildPanel, "ShopTab"}) {
    EXPECT_TRUE(over(name)) << name;
  }
  // The hidden details panel lets presses reach the build panel under it.
  EXPECT_FALSE(Widget<engine::CanvasGroup>(InterfaceScene::kTowerDetailsPanel)->blocksRaycasts);
}

TEST_P(PanelLayoutAtTextSize, EveryPanelFitsTheReferenceScreens) {
  for (const Screen& s : kScreens) {
    const std::string screen =
        std::to_string(static_cast<int>(s.window.x)) + "x" + std::to_string(static_cast<int>(s.window.y)) + TextSize();
    SCOPED_TRACE(screen);
    engine::UiScreen::FitWindow(s.window);

    TapOn("ResearchTab");
    StepFor(0.2);
    // The audit finds nothing wrong with an empty list, so the rows must be there before it looks.
    ASSERT_NE(Find("UpgradeRow"), nullptr) << "no research rows to look at";
    ASSERT_NE(Find("MultiBuyRow"), nullptr) << "no bulk-buy row to look at";
    AuditLooks(InterfaceScene::kResearchPanel, {}, screen);
    // The audit lets a scroll view's content reach past its panel, so whether the rows can be
    // scrolled into view is asked separately.
    ExpectEveryRowReachable("ResearchScroll", screen);

    TapOn("PrestigeTab");
    StepFor(0.2);
    AuditLooks(InterfaceScene::kPrestigePanel, {{"PurchaseAvailable", "PurchaseUnavailable"}}, screen);
    // Opened directly, with no prestige made, and hidden again so that it does not lie over the
    // next panel.
    Find("Confirmation")->SetActive(true);
    AuditLooks("ConfirmWindow", {}, screen);
    Find("Confirmation")->SetActive(false);

    TapOn("ShopTab");
    StepFor(0.2);
    ASSERT_NE(Find("TimeWarp0"), nullptr) << "no time warps to look at";
    AuditLooks(InterfaceScene::kShopPanel,
               {{"TimeWarpRows", "TimeWarpsLocked"}, {"GoldBonusPanel/Available", "GoldBonusPanel/Unavailable"}},
               screen);
    ExpectEveryRowReachable("ShopScroll", screen);

    TapOn("OptionsTab");
    StepFor(0.6);  // the switches slide to their settings
    AuditLooks(InterfaceScene::kOptionsPanel, {}, screen);
    ExpectEveryRowReachable("OptionsScroll", screen);
    ASSERT_NE(Find("WebsiteButton"), nullptr);
    ASSERT_NE(Find("StatsGrid"), nullptr);

    TapOn("BattleTab");
    Widget<GoldPerSecondsUI>(InterfaceScene::kBanner)->OnPopIn(123456789.0, 35, true);
    StepFor(0.5);  // the banner slides in
    // The audit walks active children, so a hidden claim button would be passed over without a
    // word.
    ASSERT_TRUE(FindPath("StageReward/ClaimButton")->activeInHierarchy()) << "no stage reward to look at";
    AuditLooks(InterfaceScene::kBattlefield, {{"BoostButtonContainer"}}, screen);

    // The tray, then a tower's details with selling on (its sell button shown).
    AuditLooks(InterfaceScene::kBuildPanel, {}, screen);
    // The tower placed on the first screen stays for the later ones, so this places at most one
    // per text size.
    if (BuildManager::AllTowers.empty()) Place(config->towerTemplates.front(), 0);
    ASSERT_FALSE(BuildManager::AllTowers.empty()) << "no tower to open the details of";
    // Selling is switched on before the details open, so that they open with the sell button,
    // which is asserted below.
    Profile().sellEnabled = true;
    TowerView::OnOpenTowerDetails.Raise(BuildManager::AllTowers.front().get(), nullptr);
    StepFor(0.4);  // the details fade in
    ASSERT_TRUE(Find(TowerDetailsBuilder::kSellButton)->activeInHierarchy());
    AuditLooks(InterfaceScene::kTowerDetailsPanel, {}, screen);
    // Closed and given time to fade, so the next screen starts from the build panel again.
    TapOn(TowerDetailsBuilder::kCloseButton);
    StepFor(0.4);

    // Every dialog of the dialog layer, one at a time, and the video card over everything.
    engine::SceneObject* layer = Find(InterfaceScene::kDialogLayer);
    for (std::size_t i = 0; i < layer->childCount(); ++i) {
      engine::SceneObject* dialog = layer->GetChild(i);
      dialog->SetActive(true);
      Audit(*dialog, screen);
      dialog->SetActive(false);
    }
    engine::SceneObject* card = Find("VideoCard");
    card->SetActive(true);
    for (const char* placement : {"OfflineGold", "ExtraGold", "ExtendBoost"}) {
      // The texts are written straight into the labels, so no video has to run for the card to be
      // measured with each purpose.
      Widget<engine::Text>("PurposeText")->SetText(VideoCardUI::PurposeOf(placement));
      Widget<engine::Text>("CountdownText")->SetText("Reward in 30 s");
      Audit(*card, screen + ", " + placement);
    }
    card->SetActive(false);
  }
}

TEST_P(PanelLayoutAtTextSize, EveryPriceTheTrayCanShowFitsWholeOnItsCard) {
  // One screen is enough: the first has the 540 wide canvas, the narrowest of the set.
  engine::UiScreen::FitWindow(kScreens.front().window);
  const TowerTemplatePtr& type = config->towerTemplates.front();
  engine::SceneObject* item = Find("TrayItem_" + type->UniqueID);
  ASSERT_NE(item, nullptr);
  CurrencySensitiveButtonUI* price = item->GetComponent<TowerTrayItemUI>()->currencyButton.Get();
  ASSERT_NE(price, nullptr);
  for (const double value : testing_layout::WidestNumbers()) {
    price->Populate(value, CurrencyType::Gold, false);
    Step();
    const std::string shown = CalcUtils::FormatNumber(value, false);
    // Makes sure the label holds the whole new price before it is audited; a stale text would be
    // measured in its place.
    ASSERT_EQ(price->currencyText->text(), shown);
    Audit(*item, "a price of " + shown + TextSize());
  }
}

TEST_P(PanelLayoutAtTextSize, TheLevelCaptionReadsWholeUpToTheHighestLevel) {
  // The type that climbs highest in the game's content, built fresh at level 1.
  TowerTemplatePtr type = config->towerTemplates.front();
  // The strict comparison keeps the first type when several share the highest level.
  for (const TowerTemplatePtr& t : config->towerTemplates) {
    if (t->maximumLevel > type->maximumLevel) type = t;
  }
  const std::int32_t highest = type->maximumLevel;
  ASSERT_GE(highest, 1000) << "the content's towers should reach a level with a thousands separator";
  const std::size_t before = BuildManager::AllTowers.size();
  Place(type, 0);
  // Proves that the tower was really placed, so that back() below is the new one and not an
  // earlier tower.
  ASSERT_EQ(BuildManager::AllTowers.size(), before + 1);
  Tower* tower = BuildManager::AllTowers.back().get();
  ASSERT_EQ(tower->Level(), 1);
  // Levels only go up, so each level is looked at on every screen before the next.
  for (const std::int32_t level : {9, 99, 999, 1000, highest}) {
    // Gains the difference: from level 1 it adds 8, 90, 900 and 1, then highest - 1000, which is 0
    // when the highest level is 1000.
    tower->GainLevels(level - tower->Level());
    ASSERT_EQ(tower->Level(), level);
    TowerView::OnOpenTowerDetails.Raise(tower, nullptr);
    StepFor(0.4);  // the details fade in
    const std::string caption = Widget<engine::Text>("LevelText")->text();
    // Ties the caption on screen to the level just reached, so the audits below do not measure the
    // previous one.
    ASSERT_EQ(caption, TowerUpgradePanelUI::LevelText(tower->Level()));
    for (const Screen& s : kScreens) {
      // The details stay open while the window changes. Five levels on six screens make 30 audits
      // per text size.
      engine::UiScreen::FitWindow(s.window);
      AuditLooks(InterfaceScene::kTowerDetailsPanel, {},
                 std::to_string(static_cast<int>(s.window.x)) + ", " + caption + TextSize());
    }
  }
}

// All three parameterised tests above run once for each value in kEveryTextSize, so a size added
// there is covered here too.
INSTANTIATE_TEST_SUITE_P(EveryTextSize, PanelLayoutAtTextSize, testing_layout::kEveryTextSize,
                         testing_layout::TextSizeName);

}  // namespace
}  // namespace bastivor
