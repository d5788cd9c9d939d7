// Every kind of price button, built by its own builder, shows whether it can be paid by its face: grey
// and darker while the balance is short, in its own colour once it is not. The drawn colour is read
// from the painted interface, so what is checked is what the player sees.
#include <gtest/gtest.h>

#include <string>

#include "game/economy/calc_utils.h"
#include "game/ui/prestige/prestige_panel_builder.h"
#include "game/ui/research/global_upgrade_panel_builder.h"
#include "game/ui/screens_fixture.h"
#include "game/ui/shop/shop_panel_builder.h"
#include "game/ui/tower_details/tower_details_builder.h"
#include "game/ui/tower_details/tower_upgrade_panel_ui.h"
#include "game/ui/tower_panels_fixture.h"
#include "game/ui/tray/tower_tray_builder.h"
#include "game/ui/widgets/currency_sensitive_button_ui.h"
#include "game/ui/widgets/greyscale_image_ui.h"
#include "game/ui/widgets/ui_factory.h"
#include "game/views/tower_view.h"
#include "support/drawn_colour.h"

namespace bastivor {
namespace {

using testing_support::ContrastRatio;
using testing_support::DrawnColourOf;

// The faces as built, and greyed: the face's luma at half its lightness.
constexpr engine::Color kGreenFace{0.25f, 0.65f, 0.35f, 1.f};
constexpr engine::Color kBlueFace{0.24f, 0.47f, 0.80f, 1.f};
constexpr engine::Color kCardFace{0.29f, 0.40f, 0.58f, 1.f};
constexpr float kGreyedGreen = 0.2481f;
constexpr float kGreyedBlue = 0.2194f;
constexpr float kGreyedCard = 0.1938f;

void ExpectColour(engine::Color drawn, engine::Color expected) {
  EXPECT_NEAR(drawn.r, expected.r, 1e-3f);
  EXPECT_NEAR(drawn.g, expected.g, 1e-3f);
  EXPECT_NEAR(drawn.b, expected.b, 1e-3f);
  EXPECT_FLOAT_EQ(drawn.a, expected.a);
}

// Checks the face in the state the test has just set up; returns the colour it is drawn with.
engine::Color ExpectFace(const engine::SceneObject* face, bool payable, engine::Color ready, float greyed) {
  EXPECT_NE(face, nullptr);
  if (!face) return {};
  const auto drawn = DrawnColourOf(*face);
  EXPECT_TRUE(drawn.has_value()) << face->name() << " is not drawn";
  if (!drawn) return {};
  EXPECT_EQ(drawn->greyscale, !payable);
  ExpectColour(drawn->color, payable ? ready : engine::Color{greyed, greyed, greyed, 1.f});
  return drawn->color;
}

// Short, then payable, then short again: the face follows both ways, and the two looks stand well
// apart in lightness (a ratio of 2 is past what a glance needs to tell them apart).
template <typename SetPayable, typename StepFrames>
void ExpectFaceFollowsTheBalance(const engine::SceneObject* face, engine::Color ready, float greyed,
                                 SetPayable setPayable, StepFrames step) {
  setPayable(false);
  step();
  const engine::Color shortLook = ExpectFace(face, false, ready, greyed);
  setPayable(true);
  step();
  const engine::Color payableLook = ExpectFace(face, true, ready, greyed);
  EXPECT_GT(ContrastRatio(shortLook, payableLook), 2.f);
  setPayable(false);
  step();
  ExpectFace(face, false, ready, greyed);
}

// --- the tray and the tower details -------------------------------------------------------------------

class TowerPriceFacesTest : public testing_tray::TowerPanelsTest {
 protected:
  void Settle() { StepFor(0.5); }  // past the punch of a change
};

TEST_F(TowerPriceFacesTest, ATrayCardGreysWhileItsTowerCannotBeBought) {
  BootWithPanels();
  const engine::SceneObject* face = Find(ItemName(tower))->FindChild("Face");
  ExpectFaceFollowsTheBalance(
      face, kCardFace, kGreyedCard, [this](bool payable) { Profile().Gold.amount = payable ? 100 : 99; },
      [this] { Settle(); });
}

TEST_F(TowerPriceFacesTest, ATouchOnAGreyedCardStillSaysNothing) {
  BootWithPanels();
  Profile().Gold.amount = 10;
  Settle();
  TapOn(ItemName(tower));
  Step();
  EXPECT_EQ(Sounds("click"), 0);
  EXPECT_EQ(Sounds("purchase"), 0);
  EXPECT_FALSE(PopupDialogUI::dialogShown);
  EXPECT_DOUBLE_EQ(Profile().Gold.Amount(), 10);
}

TEST_F(TowerPriceFacesTest, ADarkenedGreyGivesTheColourBackAndNeverDarkensTwice) {
  BootWithPanels();
  engine::UiImage* image = UiFactory::Panel(*Find(InterfaceScene::kBuildPanel), "Swatch", {0.4f, 0.8f, 0.2f, 0.9f});
  auto* grey = image->sceneObject().AddComponent<GreyscaleImageUI>();
  grey->greyLightness = 0.5f;
  grey->SetAsGreyscale(true);
  grey->SetAsGreyscale(true);
  EXPECT_TRUE(image->greyscale);
  ExpectColour(image->color, {0.2f, 0.4f, 0.1f, 0.9f});
  grey->SetAsGreyscale(false);
  EXPECT_FALSE(image->greyscale);
  ExpectColour(image->color, {0.4f, 0.8f, 0.2f, 0.9f});
}

TEST_F(TowerPriceFacesTest, TheUpgradeButtonGreysWhileTheLevelCannotBeBought) {
  BootWithPanels();
  Place(tower, 0);
  TowerView::OnOpenTowerDetails.Raise(BuildManager::AllTowers.back().get(), nullptr);
  Settle();
  const double price = Widget<TowerUpgradePanelUI>(TowerDetailsBuilder::kDetails)->currencyUpgradeButton->cost;
  ASSERT_GT(price, 1);
  const engine::SceneObject* face = Find(TowerDetailsBuilder::kUpgradeButton)->FindChild("Face");
  ExpectFaceFollowsTheBalance(
      face, kGreenFace, kGreyedGreen,
      [this, price](bool payable) { Profile().Gold.amount = payable ? price : price - 1; }, [this] { Settle(); });
}

// --- research, time warps and prestige ----------------------------------------------------------------

class PanelPriceFacesTest : public testing_screens::ScreensTest {
 protected:
  void Settle() { StepFor(0.5); }
  engine::SceneObject* FaceOf(const std::string& button) const {
    engine::SceneObject* o = Find(button);
    return o ? o->FindChild("Face") : nullptr;
  }
};

TEST_F(PanelPriceFacesTest, AResearchRowAndTheBulkBuyGreyWhileShort) {
  config->upgradeTemplates = {testing_progression::MakeUpgrade("u0", UpgradeType::TowerDamage, 2, tower, 100)};
  BootInterface();
  Profile().Prestige.amount = 30;  // enough for the bulk-buy row, priced at the cheapest: the same 100
  BuildGlobalUpgradePanel(*Node(*content, "ResearchPanel"), nullptr);
  Settle();
  const auto gold = [this](bool payable) { Profile().Gold.amount = payable ? 100 : 99; };
  ExpectFaceFollowsTheBalance(FaceOf("UpgradeRow/BuyButton"), kGreenFace, kGreyedGreen, gold, [this] { Settle(); });
  ExpectFaceFollowsTheBalance(FaceOf("MultiBuyRow/BuyAllButton"), kBlueFace, kGreyedBlue, gold, [this] { Settle(); });
}

TEST_F(PanelPriceFacesTest, ATimeWarpGreysWithoutThePremiumAndATouchOnItSaysNothing) {
  BootInterface();
  engine::SceneObject* panel = Node(*content, "ShopPanel");
  BuildShopPanel(*panel, *dialogLayer, nullptr);
  Step();
  panel->SetActive(true);  // the shop builds its list when it is shown, as by its tab
  Step();
  Spawner().bestGPS = 250;
  Settle();
  ExpectFaceFollowsTheBalance(
      FaceOf("TimeWarp0/BuyButton"), kBlueFace, kGreyedBlue,
      [this](bool payable) { Profile().Premium.amount = payable ? 20 : 19; }, [this] { Settle(); });

  TapOn("TimeWarp0/BuyButton");
  Step();
  EXPECT_DOUBLE_EQ(Profile().Premium.Amount(), 19);
  EXPECT_FALSE(Shown("TimeWarpDialog"));
  EXPECT_FALSE(Shown("ShopFailDialog"));
}

TEST_F(PanelPriceFacesTest, TheKeepWorldPrestigeGreysWithoutThePremium) {
  BootInterface();
  BuildPrestigePanel(*Node(*content, "PrestigePanel"), *dialogLayer, nullptr);
  Profile().Gold.totalGained = 3 * CalcUtils::MinimumPrestigeCurrency;
  Settle();
  TapOn("PrestigeButton");
  ASSERT_TRUE(Shown("Confirmation"));
  const double price = config->PrestigePremiumCost;
  ExpectFaceFollowsTheBalance(
      FaceOf("PaidButton"), kBlueFace, kGreyedBlue,
      [this, price](bool payable) { Profile().Premium.amount = payable ? price : price - 1; }, [this] { Settle(); });
}

}  // namespace
}  // namespace bastivor
