/*
 * Checks a tower's view from drag preview to placed tower: turning, pops, upgrade marker, range
 * circle, selection and placement tint. The fixtures boot a battle and place towers through the
 * build manager, then reach each view through the tower's link. Some tests call the view directly
 * and advance only the clock; others run whole frames so that animations and per-frame checks take
 * effect. The selection fixture adds an event system that casts taps through the main camera, and
 * records which towers asked for their details to be opened.
 */
#include "game/views/tower_view.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/input/input_queue.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/economy/calc_utils.h"
#include "game/economy/currency_profile.h"
#include "game/ui/tower_details/game_panel_ui.h"
#include "game/views/mesh_part.h"
#include "game/views/particle_burst.h"
#include "game/views/tower_view_link.h"
#include "game/views/view_math.h"
#include "views_fixture.h"

namespace bastivor {
namespace {

using testing_views::BattleViewsTest;

// Heading in degrees about the vertical axis: 0 looks along +z and 90 along +x, the same
// convention as atan2(x, z) in the tests.
float Yaw(const engine::Transform& t) { return ViewMath::HeadingDegrees(t.rotation()); }

class TowerViewTest : public BattleViewsTest {
 protected:
  void SetUp() override {
    BattleViewsTest::SetUp();
    // The battle is already running when a test body starts, so a test that wants another model
    // changes the tower's configuration before it places the tower.
    Boot();
  }
  Tower& PlaceTower(std::size_t node) {
    Place(tower, node);
    // Takes the newest entry as the tower just placed, so the node has to be free for the
    // placement to succeed.
    return *BuildManager::AllTowers.back();
  }
  static TowerView& ViewOf(const Tower& t) { return *dynamic_cast<TowerViewLink*>(t.towerView())->view(); }
  void SetGold(double amount) {
    CurrencyProfile* gold = CurrencyProfile::GetCurrencyProfile(CurrencyType::Gold);
    // Spending the whole balance first makes the result the exact amount, whatever the battle has
    // paid out before.
    gold->TryToSpendCurrency(gold->Amount());
    gold->AddCurrency(amount);
  }
};

TEST_F(TowerViewTest, BindingFacesTheFirstWaypointAndTargetsTurnTheHolderBySlerp) {
  TowerView& view = ViewOf(PlaceTower(1));  // at (0, 0, 2); the path starts at (-10, 0, 0)
  // From (0, 0, 2) this is (-10, 0, -2), a heading of about -101 degrees.
  const glm::vec3 toStart = glm::vec3(-10, 0, 0) - view.transform().position();
  EXPECT_NEAR(Yaw(*view.towerHolder), glm::degrees(std::atan2(toStart.x, toStart.z)), 0.5f);

  // A tenth of the way for a 10 ms frame; a frame of 0.1 s snaps to the goal's heading.
  view.towerHolder->SetRotation(glm::quat(1, 0, 0, 0));
  // Moves the clock without running a frame, so the direct call below is the only thing that turns
  // the holder: a tenth of 90 degrees is 9.
  engine::Time::Advance(0.01);
  view.RotateSlerp({1, 0, 0}, TowerView::kTurnSpeed);
  EXPECT_NEAR(Yaw(*view.towerHolder), 9.f, 0.5f);
  engine::Time::Advance(0.1);
  view.RotateSlerp(glm::normalize(glm::vec3(1, -1, 0)), TowerView::kTurnSpeed);
  EXPECT_NEAR(Yaw(*view.towerHolder), 90.f, 0.01f);
  // Only the heading: the model never pitches towards a target below it.
  EXPECT_NEAR(view.towerHolder->forward().y, 0.f, 1e-5f);
}

TEST_F(TowerViewTest, HolderEndsUpPointingAtTheEnemyItShoots) {
  TowerView& view = ViewOf(PlaceTower(1));
  Enemy* target = nullptr;
  // Waits up to 30 s of battle, 1800 frames, for an enemy to come into range, and stops at the
  // first target.
  for (int i = 0; i < 60 * 30 && !target; ++i) {
    ViewFrame();
    target = BuildManager::AllTowers.back()->currentTarget();
  }
  ASSERT_NE(target, nullptr);
  ViewSeconds(0.5);
  // Read again because the tower may have switched target during the half second of turning, and
  // the old pointer may no longer be valid.
  target = BuildManager::AllTowers.back()->currentTarget();
  ASSERT_NE(target, nullptr);
  const glm::vec3 to = target->position() - view.transform().position();
  // The tolerance is wide because the enemy keeps walking while the holder turns after it.
  EXPECT_NEAR(Yaw(*view.towerHolder), glm::degrees(std::atan2(to.x, to.z)), 6.f);
}

TEST_F(TowerViewTest, AViewThatDoesNotRotateNeverTurns) {
  tower->TowerView = "tower_frost";
  TowerView& view = ViewOf(PlaceTower(1));
  ASSERT_FALSE(view.doesRotate);
  const glm::quat before = view.towerHolder->rotation();
  engine::Time::Advance(0.1);
  view.RotateSlerp({1, 0, 0}, TowerView::kTurnSpeed);
  // Compared exactly: even the smallest turn would be a failure.
  EXPECT_EQ(view.towerHolder->rotation(), before);
  EXPECT_NEAR(Yaw(*view.towerHolder), 0.f, 1e-4f);  // not even towards the path when bound
}

TEST_F(TowerViewTest, PlacingAndLevellingPopTheHolderAndComeBackToSize) {
  Tower& placed = PlaceTower(1);
  TowerView& view = ViewOf(placed);
  ASSERT_NE(CameraShake::Instance, nullptr);
  // Checked before any frame runs, while the shake still has its full starting value.
  EXPECT_FLOAT_EQ(CameraShake::Instance->trauma, 0.1f);  // the drop nudged the camera
  ViewFrame(0.03);                                       // a quarter of a vibration in: well away from a zero crossing
  EXPECT_GT(std::abs(view.towerHolder->localScale().x - 1.f), 0.01f);
  // The pop must end at exactly 1, or repeated levels would leave the tower a little larger or
  // smaller each time.
  ViewSeconds(0.3);
  EXPECT_FLOAT_EQ(view.towerHolder->localScale().x, 1.f);

  placed.GainLevels(1);
  ViewFrame(0.03);
  EXPECT_GT(std::abs(view.towerHolder->localScale().x - 1.f), 0.01f);
  ASSERT_NE(view.levelUpParticles, nullptr);
  EXPECT_TRUE(view.levelUpParticles->isPlaying());
  ViewSeconds(0.3);
  EXPECT_FLOAT_EQ(view.towerHolder->localScale().x, 1.f);
}

TEST_F(TowerViewTest, UpgradeMarkerTakesTheSizeOfTheAffordableSteps) {
  TowerView& view = ViewOf(PlaceTower(1));
  const Tower& t = *BuildManager::AllTowers.back();
  // Cost of that many levels from the tower's present level; the level stays the same throughout,
  // so the amounts hold for every case.
  auto cost = [&](int count) { return CalcUtils::GetTowerUpgradeCost(*t.towerTemplate(), t.Level(), count); };
  engine::SceneObject& marker = view.upgradeIndicator->sceneObject();
  struct Case {
    const char* what;
    double gold;
    std::vector<float> sizes;
    bool shown;
    float size;
  };
  // The steps are 1, 10, 25 and 100 levels, and the marker takes the size listed for the number of
  // steps the gold covers. Gold between the costs of 10 and 25 covers two steps and picks the
  // second size; with only two sizes listed, four affordable steps stop at the last one.
  const std::vector<Case> cases = {
      {"short of one level", cost(1) * 0.99, {1, 2, 3, 4}, false, 0},
      {"one level", cost(1), {1, 2, 3, 4}, true, 1},
      {"ten but not twenty-five", (cost(10) + cost(25)) / 2, {1, 2, 3, 4}, true, 2},
      {"all four", cost(100) * 2, {1, 2, 3, 4}, true, 4},
      {"more steps than sizes", cost(100) * 2, {1, 2}, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    view.upgradeSizes = c.sizes;
    SetGold(c.gold);
    // Gives the marker time to reach its new size, as the scale is checked to within 0.01.
    ViewSeconds(1.5);
    EXPECT_EQ(marker.activeSelf(), c.shown);
    if (c.shown) {
      EXPECT_NEAR(view.upgradeIndicator->localScale().x, c.size, 0.01f);
    }
  }
}

TEST_F(TowerViewTest, NoUpgradeMarkerAtTheMaximumLevelOrWhenSwitchedOff) {
  Tower& placed = PlaceTower(1);
  TowerView& view = ViewOf(placed);
  engine::SceneObject& marker = view.upgradeIndicator->sceneObject();
  SetGold(1e12);
  ViewSeconds(0.5);
  ASSERT_TRUE(marker.activeSelf());

  config->showInGameUpgradeModels = false;
  // A single frame is enough, since the switch is looked at while the battle runs and not just at
  // boot.
  ViewFrame();
  EXPECT_FALSE(marker.activeSelf());
  config->showInGameUpgradeModels = true;
  ViewFrame();
  EXPECT_TRUE(marker.activeSelf());
  // Adding the maximum itself reaches the top from any starting level; the gold is still
  // plentiful, so only the level can hide the marker.
  placed.GainLevels(placed.towerTemplate()->maximumLevel);
  ViewFrame();
  EXPECT_FALSE(marker.activeSelf());
}

class TowerSelectionTest : public TowerViewTest {
 protected:
  // The scale is the circle's diameter, so a fully shown circle measures twice the tower's range.
  float RangeScale(const TowerView& v) const { return v.rangeIndicator->transform().localScale().x; }
  float RangeAlpha(const TowerView& v) const { return v.rangeIndicator->tint.a; }
  // Taps the screen where the tower's model stands, through the event system and the main camera.
  void TapOn(const TowerView& v) {
    const glm::vec3 at = v.transform().position() + glm::vec3(0, 0.7f, 0);
    const glm::vec3 screen = MainCamera::GetMainCamera()->camera().WorldToScreen(at);
    // Press and release at the same point in one batch count as a tap, not a drag.
    input.Push({engine::PointerPhase::Down, {screen.x, screen.y}});
    input.Push({engine::PointerPhase::Up, {screen.x, screen.y}});
    events.Process(input);
  }
  void SetUp() override {
    TowerViewTest::SetUp();
    ViewFrame();
    // The event system keeps a pointer to this camera, which belongs to the scene; TearDown clears
    // it before the base class destroys the scene.
    events.SetWorldCamera(&MainCamera::GetMainCamera()->camera());
    opened = TowerView::OnOpenTowerDetails.Subscribe([this](Tower* t, TowerView*) { openedFor.push_back(t); });
  }
  void TearDown() override {
    events.SetWorldCamera(nullptr);
    TowerViewTest::TearDown();
  }

  engine::EventSystem events;
  engine::InputQueue input;
  engine::Subscription opened;
  std::vector<Tower*> openedFor;
};

TEST_F(TowerSelectionTest, TheDragPreviewGrowsItsRangeCircleAndAPlacedTowerHidesIt) {
  Builder().OnDragOutTower(tower);
  ViewSeconds(0.5);
  // A preview is not a tower yet: it joins the list only when released over a node.
  ASSERT_EQ(BuildManager::AllTowers.size(), 0u);
  DragTo(0, 2);
  Builder().OnReleaseTower();
  TowerView& view = ViewOf(*BuildManager::AllTowers.back());
  // No frame has run since the release, so the circle still has its full size and the hiding below
  // starts from there.
  EXPECT_NEAR(RangeScale(view), 2 * tower->Range, 0.01f);  // grown while dragged
  ViewSeconds(0.5);
  EXPECT_NEAR(RangeScale(view), 0.f, 1e-4f);
  EXPECT_NEAR(RangeAlpha(view), 0.f, 1e-4f);
}

TEST_F(TowerSelectionTest, ATowerDroppedTheMomentItWasDraggedOutHidesItsCircleToo) {
  // Dragged out, moved and released within one frame, three times over, as the screenshot test did.
  for (std::size_t node : {0u, 1u, 2u}) Place(tower, node);
  ViewSeconds(0.5);
  // The circle is told to grow and to hide within the same moment; the hiding has to win, or it
  // would stay on screen.
  for (const auto& placed : BuildManager::AllTowers) {
    EXPECT_NEAR(RangeScale(ViewOf(*placed)), 0.f, 1e-4f);
    EXPECT_NEAR(RangeAlpha(ViewOf(*placed)), 0.f, 1e-4f);
  }
}

TEST_F(TowerSelectionTest, TappingATowerSelectsItAndDeselectsTheOthers) {
  Tower& first = PlaceTower(0);
  Tower& second = PlaceTower(2);
  ViewSeconds(0.5);
  TapOn(ViewOf(first));
  // Comparing the whole list also shows that one tap opened the details once.
  ASSERT_EQ(openedFor, std::vector<Tower*>{&first});
  ViewSeconds(0.5);
  EXPECT_NEAR(RangeScale(ViewOf(first)), 2 * tower->Range, 0.01f);
  EXPECT_NEAR(RangeAlpha(ViewOf(first)), 1.f, 1e-3f);
  EXPECT_EQ(ViewOf(first).selectionIndicator->tint, (engine::Color{0, 1, 0, 1}));

  TapOn(ViewOf(second));
  ViewSeconds(0.5);
  EXPECT_NEAR(RangeScale(ViewOf(first)), 0.f, 1e-3f);
  EXPECT_NEAR(RangeAlpha(ViewOf(first)), 0.f, 1e-3f);
  EXPECT_EQ(ViewOf(first).selectionIndicator->tint.a, 0.f);
  EXPECT_NEAR(RangeScale(ViewOf(second)), 2 * tower->Range, 0.01f);

  // A second tap on the same tower replays the circle from nothing and pops the model again.
  TapOn(ViewOf(second));
  ViewFrame(0.01);
  // Less than half the full diameter, so the circle restarted instead of staying at full size.
  EXPECT_LT(RangeScale(ViewOf(second)), tower->Range);
  EXPECT_GT(std::abs(ViewOf(second).towerHolder->localScale().x - 1.f), 0.001f);

  // Closing the panel hides the circle of the tower it showed, and only that one.
  ViewSeconds(0.5);
  // The panel reports the first tower while the second is selected, so the second's circle must
  // not react.
  GamePanelUI::OnCloseUpgradePanel.Raise(&first);
  ViewSeconds(0.5);
  EXPECT_NEAR(RangeScale(ViewOf(second)), 2 * tower->Range, 0.01f);
  GamePanelUI::OnCloseUpgradePanel.Raise(&second);
  ViewSeconds(0.5);
  EXPECT_NEAR(RangeScale(ViewOf(second)), 0.f, 1e-3f);
}

TEST_F(TowerSelectionTest, ATapThroughAnInterfaceElementSelectsNothing) {
  Tower& placed = PlaceTower(1);
  ViewSeconds(0.5);
  engine::SceneObject* canvas = scene->CreateObject("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  engine::SceneObject* panel = scene->CreateObject("Panel", canvas);
  // Covers the whole 540 by 960 screen, so the tap on the tower lands on the panel too.
  panel->AddComponent<engine::RectTransform>()->Place({0.f, 0.f}, {0.f, 0.f}, {540.f, 960.f});
  panel->AddComponent<engine::UiImage>();
  TapOn(ViewOf(placed));
  EXPECT_TRUE(openedFor.empty());
  // The same tap then reaches the tower, which proves that the panel stopped the first one and not
  // a missed aim.
  panel->SetActive(false);
  TapOn(ViewOf(placed));
  EXPECT_EQ(openedFor.size(), 1u);
}

// The tints of every part of the model but its circles.
std::vector<engine::Color> ModelTints(const engine::SceneObject& o, const TowerView& v) {
  std::vector<engine::Color> tints;
  std::vector<MeshPart*> parts;
  o.GetComponents(parts);
  for (MeshPart* p : parts) {
    // The circles are recognised by pointer, since they fade and colour themselves apart from the
    // model; the shadow counts as part of the model.
    if (p != v.rangeIndicator && p != v.selectionIndicator) tints.push_back(p->tint);
  }
  for (std::size_t i = 0; i < o.childCount(); ++i) {
    for (engine::Color c : ModelTints(*o.GetChild(i), v)) tints.push_back(c);
  }
  return tints;
}

bool AllTinted(const TowerView& v, engine::Color tint) {
  const std::vector<engine::Color> tints = ModelTints(v.sceneObject(), v);
  // Also keeps an empty list from passing as evenly tinted.
  if (tints.size() < 3) return false;  // a tower is several parts
  for (engine::Color c : tints) {
    if (c.r != tint.r || c.g != tint.g || c.b != tint.b || c.a != tint.a) return false;
  }
  return true;
}

TEST_F(TowerSelectionTest, TheDragPreviewIsRedAwayFromAFreeNodeAndDropsOntoOneAsItSnaps) {
  constexpr engine::Color kWhole{1.f, 1.f, 1.f, 1.f};
  Builder().OnDragOutTower(tower);
  auto* link = dynamic_cast<TowerViewLink*>(Builder().previewTower());
  ASSERT_NE(link, nullptr);
  // The same view goes on to serve the placed tower, so this reference stays valid after the
  // release.
  TowerView& preview = *link->view();
  EXPECT_EQ(preview.placement(), std::optional<bool>(false));
  EXPECT_TRUE(AllTinted(preview, TowerView::kCannotPlaceTint)) << "dim and red until it is over a node";
  EXPECT_LT(TowerView::kCannotPlaceTint.a, 1.f);
  ViewSeconds(0.3);
  EXPECT_NEAR(RangeAlpha(preview), 1.f, 1e-4f) << "the range circle keeps its own look";

  // Taken before the first snap, so that the drop can be measured against the holder's own resting
  // height.
  const glm::vec3 rest = preview.towerHolder->localPosition();
  // The pointer is about 0.36 from the node, yet the preview must stand exactly on it.
  DragTo(0.3f, 2.2f);  // within reach of the node at (0, 0, 2)
  EXPECT_EQ(preview.placement(), std::optional<bool>(true));
  EXPECT_TRUE(AllTinted(preview, kWhole));
  EXPECT_EQ(preview.transform().position(), glm::vec3(0, 0, 2));
  EXPECT_GT(preview.towerHolder->localPosition().y, rest.y + 0.5f) << "it starts its drop above the node";
  ViewFrame();
  EXPECT_GT(preview.towerHolder->localScale().x, 1.001f) << "and pops as it lands";
  ViewSeconds(0.3);
  EXPECT_NEAR(preview.towerHolder->localPosition().y, rest.y, 1e-4f);

  // Staying on the node changes nothing; leaving it turns the preview red again.
  DragTo(0.1f, 2.1f);
  // Checked without a frame in between: a second drop would have lifted the holder again at once.
  EXPECT_NEAR(preview.towerHolder->localPosition().y, rest.y, 1e-4f);
  // 2.5 away from the node at (0, 0, 2), which is out of reach.
  DragTo(0.f, 4.5f);
  EXPECT_EQ(preview.placement(), std::optional<bool>(false));
  EXPECT_TRUE(AllTinted(preview, TowerView::kCannotPlaceTint));

  // Back onto a node and dropped mid-snap: the tower stands whole, at its rest.
  DragTo(4.f, 2.f);
  Builder().OnReleaseTower();
  ASSERT_EQ(BuildManager::AllTowers.size(), 1u);
  TowerView& placed = ViewOf(*BuildManager::AllTowers.back());
  EXPECT_EQ(&placed, &preview);
  EXPECT_TRUE(AllTinted(placed, kWhole));
  // The release came before any frame of the drop, so placing must put the holder at rest itself
  // instead of leaving it in the air.
  EXPECT_NEAR(placed.towerHolder->localPosition().y, rest.y, 1e-4f);
}

TEST_F(TowerSelectionTest, APlacedTowerNeverTakesThePreviewsLook) {
  TowerView& view = ViewOf(PlaceTower(1));
  // The value from the last snap remains after the drop, so a set placement does not by itself
  // mean that the view is still a preview.
  EXPECT_EQ(view.placement(), std::optional<bool>(true)) << "it was snapped on its node when dropped";
  ViewSeconds(0.5);
  EXPECT_TRUE(AllTinted(view, {1.f, 1.f, 1.f, 1.f}));
}

}  // namespace
}  // namespace bastivor
