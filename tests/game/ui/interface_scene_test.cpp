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
#include "game/ui/widgets/close_on_escape_ui.h"
#include "game/ui/widgets/currency_sensitive_button_ui.h"
#include "game/ui/hud/gold_per_seconds_ui.h"
#include "game/ui/hud_fixture.h"
#include "game/ui/widgets/mobile_utils.h"
#include "game/ui/tower_details/tower_details_builder.h"
#include "game/ui/tray/tower_tray_item_ui.h"
#include "game/ui/tower_details/tower_upgrade_panel_ui.h"
#include "game/ui/widgets/ui_style.h"
#include "game/ui/boost/video_card_ui.h"
#include "game/views/tower_view.h"
#include "support/wide_text_measure.h"

namespace bastivor {
namespace {

// Nothing is drawn smaller than this on the 540 x 960 design canvas.
constexpr int kSmallestFont = 14;

bool Intersect(const engine::ScreenRect& a, const engine::ScreenRect& b) {
  // Shared edges are fine; only a positive overlap on both axes counts.
  const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > 0.01f && h > 0.01f;
}

bool Inside(const engine::ScreenRect& inner, const engine::ScreenRect& outer) {
  constexpr float e = 0.01f;
  return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.width <= outer.x + outer.width + e &&
         inner.y + inner.height <= outer.y + outer.height + e;
}

struct Screen {
  glm::vec2 window;
  glm::vec2 canvas;  // 540 wide and taller on a tall phone, 960 high and wider on a tablet or desktop
};
// A phone at half and full resolution, a tall phone, a tablet, the tallest phone shape (letterboxed
// past 9:21) and a landscape desktop window.
const std::vector<Screen> kScreens{{{540.f, 960.f}, {540.f, 960.f}},   {{1080.f, 1920.f}, {540.f, 960.f}},
                                   {{1080.f, 2340.f}, {540.f, 1170.f}}, {{768.f, 1024.f}, {720.f, 960.f}},
                                   {{400.f, 1000.f}, {540.f, 1260.f}},  {{900.f, 700.f}, {1234.f, 960.f}}};

class InterfaceSceneTest : public testing_hud::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    BootWithInterface();
  }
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
      EXPECT_TRUE(Inside(RectOf(panel), RectOf(InterfaceScene::kBottomArea))) << panel;
    }
    ExpectApart({"GoldCounter", "PremiumCounter", "PrestigeCounter"}, RectOf(InterfaceScene::kTopBar));
    ExpectApart({"GoldCounterText", "GoldMultiplier"}, RectOf("GoldCounter"));
    ExpectApart({"PrevButton", "StageInfo", "NextButton", "AutoToggle"}, RectOf(InterfaceScene::kStageDisplay));
    ExpectApart({"BattleTab", "ResearchTab", "PrestigeTab", "ShopTab", "OptionsTab"}, RectOf(InterfaceScene::kTabBar));
    // A full panel covers everything between the counters and the tabs.
    for (const char* panel : {InterfaceScene::kResearchPanel, InterfaceScene::kPrestigePanel,
                              InterfaceScene::kShopPanel, InterfaceScene::kOptionsPanel}) {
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
    EXPECT_GE(r.width, UiStyle::minPress) << name;
    EXPECT_GE(r.height, UiStyle::minPress) << name;
  }
}

TEST_F(InterfaceSceneTest, LabelsFitTheirBoxesAndAreReadable) {
  StepFor(0.2);
  std::vector<engine::Text*> labels;
  std::vector<engine::SceneObject*> open{canvas};
  while (!open.empty()) {
    engine::SceneObject* o = open.back();
    open.pop_back();
    if (auto* text = o->GetComponent<engine::Text>()) labels.push_back(text);
    for (std::size_t i = 0; i < o->childCount(); ++i) open.push_back(o->GetChild(i));
  }
  ASSERT_GE(labels.size(), 20u);
  for (engine::Text* label : labels) {
    const std::string& name = label->sceneObject().name();
    EXPECT_GE(label->fontSize(), kSmallestFont) << name;
    engine::UiLayout::Run();
    const engine::ScreenRect r = label->rectTransform()->screenRect();
    // The fixed captions fit without being cut (changing numbers are cut with an ellipsis if ever needed).
    EXPECT_EQ(label->DisplayedText(r.width), label->text()) << name;
  }
}

// A dialog's dimmer covers everything under it: every modal dialog sits on the dialog layer, drawn after
// the panels, the tab row and its badges, or on a canvas of its own above the interface.
TEST_F(InterfaceSceneTest, EveryModalDialogIsDrawnOverTheWholeInterface) {
  std::vector<engine::SceneObject*> open{canvas};
  std::size_t dialogs = 0;
  while (!open.empty()) {
    engine::SceneObject* o = open.back();
    open.pop_back();
    for (std::size_t i = 0; i < o->childCount(); ++i) open.push_back(o->GetChild(i));
    if (!o->GetComponent<CloseOnEscapeUI>()) continue;
    ++dialogs;
    bool onLayer = false;
    for (const engine::SceneObject* up = o; up; up = up->parent()) {
      const auto* own = up->GetComponent<engine::Canvas>();
      onLayer = onLayer || up->name() == InterfaceScene::kDialogLayer ||
                (own && up != canvas && own->sortOrder > canvas->GetComponent<engine::Canvas>()->sortOrder);
    }
    EXPECT_TRUE(onLayer) << o->name() << " is drawn under part of the interface";
  }
  EXPECT_GE(dialogs, 8u);
  // The layer is the last child the interface's canvas draws itself (a child with a canvas of its own
  // is drawn apart).
  const engine::SceneObject* last = nullptr;
  for (std::size_t i = 0; i < canvas->childCount(); ++i) {
    if (!canvas->GetChild(i)->GetComponent<engine::Canvas>()) last = canvas->GetChild(i);
  }
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->name(), InterfaceScene::kDialogLayer);
}

TEST_F(InterfaceSceneTest, PressesOverTheBattlefieldGoToTheWorldAndOthersToTheInterface) {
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

// What a look over one part of the interface finds wrong, one line per fault, naming the element: a
// pressable smaller than a finger, a label that does not fit its box or is too small to read,
// siblings on top of each other, and anything sticking out of the panel (or list) it sits in.
class LayoutAudit {
 public:
  std::vector<std::string> problems;

  void Check(engine::SceneObject& root) {
    engine::UiLayout::Run();
    const engine::ScreenRect r = RectIn(root);
    CheckElement(root, r);
    Walk(root, r, root.name());
  }

 private:
  static engine::ScreenRect RectIn(const engine::SceneObject& o) {
    return o.GetComponent<engine::RectTransform>()->screenRect();
  }
  static std::string PathOf(const engine::SceneObject& o) {
    const engine::SceneObject* parent = o.parent();
    return (parent ? parent->name() + "/" : std::string()) + o.name();
  }
  static bool Same(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    constexpr float e = 0.5f;
    return std::abs(a.x - b.x) < e && std::abs(a.y - b.y) < e && std::abs(a.width - b.width) < e &&
           std::abs(a.height - b.height) < e;
  }
  static bool Plain(const engine::SceneObject& o) {
    return !o.GetComponent<engine::Graphic>() && !o.GetComponent<engine::Selectable>();
  }
  // The list a scroll view moves: it may reach past its panel, its rows may not reach past it.
  static bool IsScrollContent(const engine::SceneObject& o) {
    const engine::SceneObject* parent = o.parent();
    const engine::ScrollRect* scroll = parent ? parent->GetComponent<engine::ScrollRect>() : nullptr;
    return scroll && scroll->content.Get() == o.GetComponent<engine::RectTransform>();
  }
  static std::vector<engine::SceneObject*> ActiveChildren(const engine::SceneObject& o) {
    std::vector<engine::SceneObject*> out;
    for (std::size_t i = 0; i < o.childCount(); ++i) {
      engine::SceneObject* c = o.GetChild(i);
      if (c->activeSelf() && c->GetComponent<engine::RectTransform>()) out.push_back(c);
    }
    return out;
  }

  void CheckElement(engine::SceneObject& o, const engine::ScreenRect& r) {
    if (o.GetComponent<engine::Selectable>() && (r.width < UiStyle::minPress || r.height < UiStyle::minPress)) {
      problems.push_back(PathOf(o) + " is pressed but only " + Size(r));
    }
    auto* label = o.GetComponent<engine::Text>();
    if (!label || label->text().empty()) return;
    if (label->fontSize() < kSmallestFont) problems.push_back(PathOf(o) + " is too small to read");
    const std::string plain = label->richText() ? engine::RichText::Strip(label->text()) : label->text();
    // As drawn: cut or wrapped to the box. A cut label does not fit; a wrapped one must fit in height.
    const std::string& shown = label->DisplayedText(r.width);
    const glm::vec2 need = engine::Text::Measure(label->richText() ? engine::RichText::Strip(shown) : shown,
                                                 label->fontSize(), label->bold());
    if (shown != label->text() && label->overflow() == engine::TextOverflow::Ellipsis) {
      problems.push_back(PathOf(o) + " \"" + plain + "\" is cut to \"" + shown + "\"");
    } else if (need.x > r.width + 0.5f || need.y > r.height + 0.5f) {
      problems.push_back(PathOf(o) + " \"" + plain + "\" needs " + Size({0.f, 0.f, need.x, need.y}) + " in " + Size(r));
    }
  }

  // Children sit inside the nearest picture (or list) above them.
  void Walk(engine::SceneObject& o, const engine::ScreenRect& bounds, const std::string& boundsName) {
    CheckSiblings(o);
    for (engine::SceneObject* c : ActiveChildren(o)) {
      const engine::ScreenRect r = RectIn(*c);
      const bool content = IsScrollContent(*c);
      const bool invisible = Plain(*c) && c->childCount() == 0;  // a rectangle only read, never drawn
      if (!content && !invisible && !Inside(r, bounds))
        problems.push_back(PathOf(*c) + " sticks out of " + boundsName + Where(r) + " in" + Where(bounds));
      CheckElement(*c, r);
      if (c->GetComponent<engine::UiImage>() || content) {
        Walk(*c, r, c->name());
      } else {
        Walk(*c, bounds, boundsName);
      }
    }
  }

  // A plain element covering its parent is a layer: its children count among the parent's. A layer
  // with a picture over all of it is a modal (a dimmer) and stands apart, as a backdrop does.
  void Collect(const engine::SceneObject& parent, const engine::ScreenRect& parentRect,
               std::vector<engine::SceneObject*>& items) {
    for (engine::SceneObject* c : ActiveChildren(parent)) {
      const engine::ScreenRect r = RectIn(*c);
      const auto* label = c->GetComponent<engine::Text>();
      const bool empty = (label && label->text().empty()) || Plain(*c);
      if (empty && c->childCount() == 0) continue;  // draws nothing
      if (!Same(r, parentRect)) {
        items.push_back(c);
        continue;
      }
      if (!Plain(*c)) continue;
      bool modal = false;
      for (engine::SceneObject* g : ActiveChildren(*c)) modal = modal || (!Plain(*g) && Same(RectIn(*g), r));
      if (!modal) Collect(*c, r, items);
    }
  }
  // A picture with no text (a button's face, a row's panel) may carry what lies wholly on it.
  static bool Carries(const engine::SceneObject& back, const engine::ScreenRect& backRect,
                      const engine::ScreenRect& front) {
    return back.GetComponent<engine::UiImage>() && !back.GetComponent<engine::Text>() && Inside(front, backRect);
  }
  void CheckSiblings(const engine::SceneObject& o) {
    std::vector<engine::SceneObject*> items;
    Collect(o, RectIn(o), items);
    for (std::size_t i = 0; i < items.size(); ++i) {
      const engine::ScreenRect a = RectIn(*items[i]);
      for (std::size_t j = i + 1; j < items.size(); ++j) {
        const engine::ScreenRect b = RectIn(*items[j]);
        if (!Intersect(a, b) || Carries(*items[i], a, b) || Carries(*items[j], b, a)) continue;
        problems.push_back(PathOf(*items[i]) + " overlaps " + PathOf(*items[j]) + Where(a) + " and" + Where(b));
      }
    }
  }
  static std::string Where(const engine::ScreenRect& r) {
    return " at " + std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) + " " + Size(r);
  }
  static std::string Size(const engine::ScreenRect& r) {
    return std::to_string(static_cast<int>(r.width)) + "x" + std::to_string(static_cast<int>(r.height));
  }
};

std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += "\n  " + line;
  return out;
}

// The insides of every panel and dialog, with the game's own content (its real names and texts), in
// each of the looks a panel takes: rows bought and not, prestige below and at the minimum, offers open
// and closed.
class PanelLayoutTest : public testing_hud::HudTest {
 protected:
  PanelLayoutTest() {
    const app::ContentResult shipped = app::LoadContent(BASTIVOR_SOURCE_DATA_DIR);
    if (shipped.config) config = std::make_shared<GameConfigTemplate>(*shipped.config);
    config->services.websiteUrl = "https://example.com/bastivor";  // shows the website button
  }
  void SetUp() override {
    HudTest::SetUp();
    ASSERT_FALSE(config->towerTemplates.empty()) << "the game's content does not load";
    Boot();
    SkipTutorial();
    // Far enough in for every row, offer and button to show: premium research, the bulk row, time
    // warps, a stage reward waiting. Set before the interface is built, as a loaded save would be.
    CurrencyProfile::GetCurrencyProfile(CurrencyType::Gold)->AddCurrency(1e15);
    CurrencyProfile::GetCurrencyProfile(CurrencyType::Premium)->AddCurrency(5000);
    CurrencyProfile::GetCurrencyProfile(CurrencyType::Prestige)->AddCurrency(40);
    Spawner().bestGPS = 123456789.0;
    Spawner().maximumLevel = 35;
    RewardController::OfflineGold = 987654321.0;
    GameMain::RewardController->boostTimeRemaining = 7.5 * 3600;
    NewInterface();
    canvas = InterfaceScene::Build(*ui);
    StepFor(0.1);
  }

  // Labels measured as wide as the real font could draw them, so what fits here fits on screen.
  testing_support::WideTextMeasure wideText;

  // Audits `name` as it is now and with each of the alternates shown in turn (the others hidden).
  void AuditLooks(const std::string& name, const std::vector<std::vector<std::string>>& alternates,
                  const std::string& screen) {
    engine::SceneObject* root = Find(name);
    ASSERT_NE(root, nullptr) << name;
    Audit(*root, screen);
    for (const std::vector<std::string>& group : alternates) {
      for (const std::string& shown : group) {
        for (const std::string& other : group) {
          engine::SceneObject* o = FindPath(other);
          ASSERT_NE(o, nullptr) << other;
          o->SetActive(other == shown);
        }
        Audit(*root, screen + ", " + shown);
      }
    }
  }
  // "Parent/Child": the child of that name under the first object named Parent.
  engine::SceneObject* FindPath(const std::string& path) const {
    const std::size_t slash = path.find('/');
    if (slash == std::string::npos) return Find(path);
    engine::SceneObject* parent = Find(path.substr(0, slash));
    return parent ? parent->FindChild(path.substr(slash + 1)) : nullptr;
  }
  void Audit(engine::SceneObject& root, const std::string& what) {
    LayoutAudit audit;
    audit.Check(root);
    EXPECT_TRUE(audit.problems.empty()) << root.name() << " on " << what << ":" << Lines(audit.problems);
  }
  // The list scrolls far enough to show its last row whole, and back to its first.
  void ExpectEveryRowReachable(const std::string& scrollName, const std::string& screen) {
    engine::SceneObject* view = Find(scrollName);
    ASSERT_NE(view, nullptr) << scrollName;
    auto* scroll = view->GetComponent<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr) << scrollName;
    engine::SceneObject& content = scroll->content.Get()->sceneObject();
    ASSERT_GT(content.childCount(), 0u) << scrollName;
    std::vector<engine::SceneObject*> rows;
    for (std::size_t i = 0; i < content.childCount(); ++i) {
      if (content.GetChild(i)->activeSelf()) rows.push_back(content.GetChild(i));
    }
    ASSERT_FALSE(rows.empty());
    const auto rect = [](engine::SceneObject* o) {
      engine::UiLayout::Run();
      return o->GetComponent<engine::RectTransform>()->screenRect();
    };
    scroll->SetNormalizedPosition({0.f, 0.f});
    EXPECT_TRUE(Inside(rect(rows.back()), rect(view))) << rows.back()->name() << " out of reach on " << screen;
    scroll->SetNormalizedPosition({0.f, 1.f});
    EXPECT_TRUE(Inside(rect(rows.front()), rect(view))) << rows.front()->name() << " hidden at the top on " << screen;
  }
};

TEST_F(PanelLayoutTest, EveryPanelFitsTheReferenceScreens) {
  for (const Screen& s : kScreens) {
    const std::string screen =
        std::to_string(static_cast<int>(s.window.x)) + "x" + std::to_string(static_cast<int>(s.window.y));
    SCOPED_TRACE(screen);
    engine::UiScreen::FitWindow(s.window);

    TapOn("ResearchTab");
    StepFor(0.2);
    ASSERT_NE(Find("UpgradeRow"), nullptr) << "no research rows to look at";
    ASSERT_NE(Find("MultiBuyRow"), nullptr) << "no bulk-buy row to look at";
    AuditLooks(InterfaceScene::kResearchPanel, {}, screen);
    ExpectEveryRowReachable("ResearchScroll", screen);

    TapOn("PrestigeTab");
    StepFor(0.2);
    AuditLooks(InterfaceScene::kPrestigePanel, {{"PurchaseAvailable", "PurchaseUnavailable"}}, screen);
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
    ASSERT_TRUE(FindPath("StageReward/ClaimButton")->activeInHierarchy()) << "no stage reward to look at";
    AuditLooks(InterfaceScene::kBattlefield, {{"BoostButtonContainer"}}, screen);

    // The tray, then a tower's details with selling on (its sell button shown).
    AuditLooks(InterfaceScene::kBuildPanel, {}, screen);
    if (BuildManager::AllTowers.empty()) Place(config->towerTemplates.front(), 0);
    ASSERT_FALSE(BuildManager::AllTowers.empty()) << "no tower to open the details of";
    Profile().sellEnabled = true;
    TowerView::OnOpenTowerDetails.Raise(BuildManager::AllTowers.front().get(), nullptr);
    StepFor(0.4);  // the details fade in
    ASSERT_TRUE(Find(TowerDetailsBuilder::kSellButton)->activeInHierarchy());
    AuditLooks(InterfaceScene::kTowerDetailsPanel, {}, screen);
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
      Widget<engine::Text>("PurposeText")->SetText(VideoCardUI::PurposeOf(placement));
      Widget<engine::Text>("CountdownText")->SetText("Reward in 30 s");
      Audit(*card, screen + ", " + placement);
    }
    card->SetActive(false);
  }
}

// Every form the short number writer can produce, at its widest digits: each suffix up to the
// largest double, the grouped whole numbers below a thousand, and what it writes past the doubles.
std::vector<double> WidestPrices() {
  std::vector<double> values{999.0, std::numeric_limits<double>::infinity()};
  for (int k = 1; k <= 102; ++k) {
    values.push_back(std::min(999.995 * std::pow(1000.0, k), std::numeric_limits<double>::max()));
  }
  return values;
}

TEST_F(PanelLayoutTest, EveryPriceTheTrayCanShowFitsWholeOnItsCard) {
  engine::UiScreen::FitWindow(kScreens.front().window);
  const TowerTemplatePtr& type = config->towerTemplates.front();
  engine::SceneObject* item = Find("TrayItem_" + type->UniqueID);
  ASSERT_NE(item, nullptr);
  CurrencySensitiveButtonUI* price = item->GetComponent<TowerTrayItemUI>()->currencyButton.Get();
  ASSERT_NE(price, nullptr);
  for (const double value : WidestPrices()) {
    price->Populate(value, CurrencyType::Gold, false);
    Step();
    const std::string shown = CalcUtils::FormatNumber(value, false);
    ASSERT_EQ(price->currencyText->text(), shown);
    Audit(*item, "a price of " + shown);
  }
}

TEST_F(PanelLayoutTest, TheLevelCaptionReadsWholeUpToTheHighestLevel) {
  // The type that climbs highest in the game's content, built fresh at level 1.
  TowerTemplatePtr type = config->towerTemplates.front();
  for (const TowerTemplatePtr& t : config->towerTemplates) {
    if (t->maximumLevel > type->maximumLevel) type = t;
  }
  const std::int32_t highest = type->maximumLevel;
  ASSERT_GE(highest, 1000) << "the content's towers should reach a level with a thousands separator";
  const std::size_t before = BuildManager::AllTowers.size();
  Place(type, 0);
  ASSERT_EQ(BuildManager::AllTowers.size(), before + 1);
  Tower* tower = BuildManager::AllTowers.back().get();
  ASSERT_EQ(tower->Level(), 1);
  // Levels only go up, so each level is looked at on every screen before the next.
  for (const std::int32_t level : {9, 99, 999, 1000, highest}) {
    tower->GainLevels(level - tower->Level());
    ASSERT_EQ(tower->Level(), level);
    TowerView::OnOpenTowerDetails.Raise(tower, nullptr);
    StepFor(0.4);  // the details fade in
    const std::string caption = Widget<engine::Text>("LevelText")->text();
    ASSERT_EQ(caption, TowerUpgradePanelUI::LevelText(tower->Level()));
    for (const Screen& s : kScreens) {
      engine::UiScreen::FitWindow(s.window);
      AuditLooks(InterfaceScene::kTowerDetailsPanel, {}, std::to_string(static_cast<int>(s.window.x)) + ", " + caption);
    }
  }
}

}  // namespace
}  // namespace bastivor
