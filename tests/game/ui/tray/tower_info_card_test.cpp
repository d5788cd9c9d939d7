// The info card a press and hold on a tray card opens: which gestures open it and which do not, what it
// says about a tower, and the three ways it closes.
#include <gtest/gtest.h>

#include "engine/input/input_queue.h"
#include "game/ui/tower_panels_fixture.h"
#include "game/ui/tray/drag_out_tooltip_ui.h"
#include "game/ui/tray/tower_info_card_builder.h"
#include "game/ui/tray/tower_info_card_ui.h"
#include "game/ui/tray/tower_info_text.h"
#include "game/ui/tray/tower_tray_builder.h"
#include "game/ui/tray/tower_tray_item_ui.h"
#include "game/ui/widgets/popup_dialog_ui.h"

namespace bastivor {
namespace {

class TowerInfoCardTest : public testing_tray::TowerPanelsTest {
 protected:
  // A card that was never built counts as closed, and so does one whose parent is hidden, because
  // activeInHierarchy looks at the whole chain.
  bool CardOpen() const {
    const engine::SceneObject* card = Find(TowerInfoCardBuilder::kCard);
    return card && card->activeInHierarchy();
  }
  // Follows the row to its child "Value" and on to that child's text. If any link is absent the
  // result is a marker with the row's name, so the comparison fails with a readable message
  // instead of reading through a null pointer.
  std::string Value(const std::string& row) const {
    const engine::SceneObject* line = Find(row);
    const engine::SceneObject* value = line ? line->FindChild("Value") : nullptr;
    const engine::Text* text = value ? value->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<missing " + row + ">";
  }
  std::string Label(const std::string& name) const {
    const engine::Text* text = Widget<engine::Text>(name);
    return text ? text->text() : "<missing " + name + ">";
  }
  // Presses and lets time pass but never releases. The finger is still down when this returns, so
  // a test that needs it up must call ReleaseOn itself.
  void HoldOnItem(double seconds) {
    PressOn(ItemName(tower));
    StepFor(seconds);
  }
};

TEST_F(TowerInfoCardTest, AHoldOpensTheCardWithWhatTheTowerDoesAndItsPrice) {
  BootWithPanels();
  // 0.6 seconds is long enough for a hold; the 0.4 seconds used in GesturesThatDoNotOpenIt is not.
  // The card has to open while the finger is still down.
  HoldOnItem(0.6);
  ASSERT_TRUE(CardOpen());
  EXPECT_TRUE(PopupDialogUI::dialogShown);
  // Counted before the release, so this one click belongs to the opening of the card and not to a
  // tap.
  EXPECT_EQ(Sounds("click"), 1);
  EXPECT_EQ(Label("InfoName"), "arrow");
  EXPECT_EQ(Label("InfoRole"), "Single target");
  EXPECT_EQ(Label("InfoRoleText"), "Shots that chase one enemy at a time.");
  EXPECT_EQ(Value("DamageRow"), "20 per hit");
  EXPECT_EQ(Value("SpeedRow"), "1.25");
  EXPECT_EQ(Value("RangeRow"), "3 (medium)");
  EXPECT_EQ(Value("PriceRow"), "100 gold");

  // Letting go leaves it open and neither taps nor drags.
  ReleaseOn(ItemName(tower));
  Step();
  EXPECT_TRUE(CardOpen());
  // A cooldownTime of 0 means the tap tooltip was never started, so the release did not count as a
  // tap.
  EXPECT_EQ(Widget<DragOutTooltipUI>(TowerTrayBuilder::kTooltip)->cooldownTime, 0);
  EXPECT_FALSE(Builder().isDragging());
  EXPECT_TRUE(BuildManager::AllTowers.empty());
}

TEST_F(TowerInfoCardTest, ATowerThatCannotBePaidForYetStillTellsWhatItIsAndCosts) {
  BootWithPanels();
  Place(tower, 0);
  // Set after the placement, so 10 gold is what the profile holds when the hold begins, far below
  // the 150 the next tower costs.
  Profile().Gold.amount = 10;
  HoldOnItem(0.6);
  ASSERT_TRUE(CardOpen());
  EXPECT_EQ(Value("PriceRow"), "150 gold") << "the second tower's price";
}

TEST_F(TowerInfoCardTest, GesturesThatDoNotOpenIt) {
  struct Case {
    const char* what;
    glm::vec2 move;      // where the finger goes after the press, from the card's centre
    double holdSeconds;  // then held there this long
  };
  // Each row breaks one condition of a hold. The first two stay put but end too soon; the last two
  // last 0.8 seconds, long enough to open the card, but moved away first, sideways in one and
  // upwards in the other.
  const Case cases[] = {
      {"a short tap", {0.f, 0.f}, 0.1},
      {"a hold let go just too early", {0.f, 0.f}, 0.4},
      {"a scroll along the tray, then held", {-60.f, 0.f}, 0.8},
      {"a drag up into the battlefield, then held", {0.f, -300.f}, 0.8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // gtest has already run SetUp for the test body and will run TearDown after it. Tearing down
    // first and setting up again keeps the two paired and gives each case a fresh game.
    TearDown();
    SetUp();
    BootWithPanels();
    const glm::vec2 start = CentreOf(ItemName(tower));
    Send(engine::PointerPhase::Down, start);
    // Ten even moves stand for a real finger: for the scroll, i = 5 sends the point 30 to the left
    // of the start. The cast matters, since i / 10 in whole numbers would stay 0 until the last
    // move. For the taps all ten moves land on the start itself.
    for (int i = 1; i <= 10; ++i) Send(engine::PointerPhase::Move, start + c.move * (static_cast<float>(i) / 10.f));
    StepFor(c.holdSeconds);
    // Checked before and after the release, so a card that opens only on letting go is caught as
    // well.
    EXPECT_FALSE(CardOpen());
    Send(engine::PointerPhase::Up, start + c.move);
    Step();
    EXPECT_FALSE(CardOpen());
    EXPECT_FALSE(PopupDialogUI::dialogShown);
  }
}

TEST_F(TowerInfoCardTest, AWobbleWithinTheDragThresholdIsStillAHold) {
  BootWithPanels();
  const glm::vec2 start = CentreOf(ItemName(tower));
  Send(engine::PointerPhase::Down, start);
  // The finger ends about 3.6 from where it pressed (3 across, 2 up), which must not turn the
  // press into a drag.
  Send(engine::PointerPhase::Move, start + glm::vec2(3.f, -2.f));
  StepFor(0.6);
  EXPECT_TRUE(CardOpen());
  // Moving on after it opened drags nothing out.
  for (int i = 1; i <= 10; ++i) Send(engine::PointerPhase::Move, start + glm::vec2(0.f, -30.f * static_cast<float>(i)));
  // The finger is now 300 above the item, a path that would otherwise drag a tower out. Once the
  // card has opened, the same press can no longer become a drag.
  EXPECT_FALSE(Builder().isDragging());
  Send(engine::PointerPhase::Up, start + glm::vec2(0.f, -300.f));
  EXPECT_TRUE(BuildManager::AllTowers.empty());
}

TEST_F(TowerInfoCardTest, ItClosesByATapOutsideItsCloseButtonOrEscape) {
  enum class Way { TapOutside, CloseButton, Escape };
  for (const Way way : {Way::TapOutside, Way::CloseButton, Way::Escape}) {
    SCOPED_TRACE(static_cast<int>(way));
    TearDown();
    SetUp();
    BootWithPanels();
    HoldOnItem(0.6);
    // The finger that opened the card is lifted first, so what closes the card below is a gesture
    // of its own and not the end of the hold.
    ReleaseOn(ItemName(tower));
    Step();
    ASSERT_TRUE(CardOpen());
    switch (way) {
      case Way::TapOutside: {
        // The dimmed corner above the window.
        const engine::ScreenRect r = RectOf(TowerInfoCardBuilder::kCard);
        // The card's rectangle takes in the dimmed surround as well as the window, so a point 10
        // inside its top left corner is on the card but outside the window.
        Send(engine::PointerPhase::Down, {r.x + 10.f, r.y + 10.f});
        Send(engine::PointerPhase::Up, {r.x + 10.f, r.y + 10.f});
        break;
      }
      case Way::CloseButton:
        TapOn(TowerInfoCardBuilder::kClose);
        break;
      case Way::Escape:
        input.PushKey({engine::Key::Escape, 0.0});
        break;
    }
    Step();
    EXPECT_FALSE(CardOpen());
    EXPECT_FALSE(PopupDialogUI::dialogShown);
    EXPECT_TRUE(BuildManager::AllTowers.empty());
  }
}

// The role in words, from what the content says a tower does.
TEST(TowerInfoTextTest, TheRoleIsReadFromTheTowersContent) {
  struct Case {
    const char* what;
    float splash;
    float range;
    float attacksPerSecond;
    bool tracks;
    bool freezes;
    const char* title;
    const char* explanation;
  };
  // Traits that apply together are joined in a fixed order, freeze before splash before lobbed, in
  // the title by a middle dot (the two escaped UTF-8 bytes) and in the explanation by a space. The
  // frost spire thus reads Freeze first although its splash is set too. "Single target" is left
  // for a tower with no trait that stands out: the repeater, ballista and keep each have one
  // number far from the plain tower's and are named after it.
  const Case cases[] = {
      {"plain", 0.f, 3.f, 1.25f, true, false, "Single target", "Shots that chase one enemy at a time."},
      {"a mortar", 1.2f, 3.5f, 0.5f, false, false, "Splash \xC2\xB7 Lobbed",
       "Each hit also hurts the enemies around it. Shots land where the enemy stood."},
      {"a frost spire", 1.f, 2.8f, 0.8f, true, true, "Freeze \xC2\xB7 Splash",
       "Slows every enemy it hits for a few seconds. Each hit also hurts the enemies around it."},
      {"a repeater", 0.f, 2.5f, 5.f, true, false, "Rapid fire", "A stream of light shots."},
      {"a ballista", 0.f, 3.2f, 0.108f, true, false, "Heavy hitter", "One slow, crushing shot at a time."},
      {"a keep", 0.f, 5.5f, 0.75f, true, false, "Long range", "Reaches enemies far along the path."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TowerTemplate type;
    type.SplashRadius = c.splash;
    type.Range = c.range;
    type.AttacksPerSecond = c.attacksPerSecond;
    type.TrackTarget = c.tracks;
    if (c.freezes) type.TowerProperties = {TowerProperties::Freeze};
    const TowerInfoText::Role role = TowerInfoText::RoleOf(type);
    EXPECT_EQ(role.title, c.title);
    EXPECT_EQ(role.explanation, c.explanation);
  }
}

TEST(TowerInfoTextTest, NumbersAndRangesAsTheCardWritesThem) {
  EXPECT_EQ(TowerInfoText::Number(1.2f), "1.2");
  EXPECT_EQ(TowerInfoText::Number(0.108f), "0.11");
  EXPECT_EQ(TowerInfoText::Number(200), "200");
  EXPECT_EQ(TowerInfoText::Number(999.994), "999.99");
  EXPECT_EQ(TowerInfoText::Number(1500), "1.50K");
  TowerTemplate type;
  // The values sit on both sides of the two limits: short ends somewhere above 2.5 and no later
  // than 3, and medium still holds at 4.99 but no longer at 5.5.
  for (const auto& [range, text] : {std::pair{2.5f, "2.5 (short)"}, std::pair{3.f, "3 (medium)"},
                                    std::pair{4.99f, "4.99 (medium)"}, std::pair{5.5f, "5.5 (long)"}}) {
    type.Range = range;
    EXPECT_EQ(TowerInfoText::Range(type), text);
  }
}

}  // namespace
}  // namespace bastivor
