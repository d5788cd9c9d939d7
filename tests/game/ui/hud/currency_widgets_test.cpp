/*
 * Checks the HUD's currency counters, the cost display on a button, the greyscale switch and the
 * gold multiplier label against a booted game with its interface built. Tests write straight into
 * the profile's accounts or the static multiplier and then step frames, since counters, cost looks
 * and the label are compared after a frame has run. CostButtonTest builds on the shared fixture
 * with a button assembled by hand, keeping pointers to its parts so one helper can compare the
 * whole look. Expected colours are read from the game config, so retuning them there does not
 * break the tests.
 */
#include <string>
#include <vector>

#include "engine/tween/tweens.h"
#include "game/economy/calc_utils.h"
#include "game/rewards/reward_controller.h"
#include "game/ui/hud/currency_ui.h"
#include "game/ui/hud/gold_multiplier_ui.h"
#include "game/ui/hud_fixture.h"
#include "game/ui/widgets/currency_sensitive_button_ui.h"
#include "game/ui/widgets/greyscale_image_ui.h"
#include "game/ui/widgets/ui_factory.h"

namespace bastivor {
namespace {

class CurrencyWidgetsTest : public testing_hud::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    BootWithInterface();
  }
  // Hands back the live account, so a test can set amount and totalGained independently of each
  // other.
  CurrencyProfile& Gold() { return Profile().Gold; }
  // Needs the interface built first: Widget returns null for a name it cannot find, and the result
  // is dereferenced here unchecked.
  const std::string& GoldText() { return Widget<engine::Text>("GoldCounterText")->text(); }
};

TEST_F(CurrencyWidgetsTest, TheCounterGlidesHalfWayEachFrameAndSnapsWithinTwo) {
  Gold().amount = 0;
  // Thirty frames let the counter finish gliding down to 0, so the halving below starts from a
  // known value.
  StepFor(0.5);
  ASSERT_EQ(GoldText(), "0");
  Gold().amount = 1000;
  // Each frame covers half of the remaining gap: 0 to 500, then 250 more, then 125, then 62.5.
  for (double shown : {500.0, 750.0, 875.0, 937.5}) {
    Step();
    EXPECT_DOUBLE_EQ(Widget<CurrencyUI>("GoldCounter")->shownCurrency, shown);
    EXPECT_EQ(GoldText(), CalcUtils::FormatNumber(shown, true));
  }
  // 1000 - 1000/2^9 is within 2: the ninth frame snaps.
  for (int frame = 5; frame <= 8; ++frame) Step();
  EXPECT_LT(Widget<CurrencyUI>("GoldCounter")->shownCurrency, 1000.0);
  Step();
  EXPECT_EQ(Widget<CurrencyUI>("GoldCounter")->shownCurrency, 1000.0);
  EXPECT_EQ(GoldText(), "1,000");
}

TEST_F(CurrencyWidgetsTest, TheCounterGlidesDownAsWell) {
  // The counter must have settled on the starting 1000 first, or the single frame below would not
  // land on 600, half way to 200.
  StepFor(0.5);
  Gold().amount = 200;  // from 1000
  Step();
  EXPECT_DOUBLE_EQ(Widget<CurrencyUI>("GoldCounter")->shownCurrency, 600.0);
  StepFor(0.5);
  EXPECT_EQ(Widget<CurrencyUI>("GoldCounter")->shownCurrency, 200.0);
}

TEST_F(CurrencyWidgetsTest, EachCounterFollowsItsOwnAccountWithItsIcon) {
  Profile().Premium.AddCurrency(40);
  StepFor(0.5);
  // The expected text is taken from the account after the deposit, so the test does not depend on
  // the starting balance.
  EXPECT_EQ(Widget<engine::Text>("PremiumCounterText")->text(),
            CalcUtils::FormatNumber(Profile().Premium.Amount(), true));
  EXPECT_EQ(Widget<engine::Text>("PrestigeCounterText")->text(),
            CalcUtils::FormatNumber(Profile().Prestige.Amount(), true));
  for (const char* counter : {"GoldCounter", "PremiumCounter", "PrestigeCounter"}) {
    EXPECT_NE(Find(counter)->FindChild("Icon")->GetComponent<engine::UiImage>()->sprite, nullptr) << counter;
  }
}

// A cost display on a button made in the test: bar, price label, two greyed images, a punched face.
class CostButtonTest : public CurrencyWidgetsTest {
 protected:
  void SetUp() override {
    CurrencyWidgetsTest::SetUp();
    engine::Button* button = UiFactory::MakeButton(*Find(InterfaceScene::kBuildPanel), "BuyButton", "Buy");
    engine::SceneObject& o = button->sceneObject();
    bar = UiFactory::Panel(o, "Bar", UiStyle::track);
    // The bar shows its share through fillAmount, which belongs to the filled image type.
    bar->type = engine::ImageType::Filled;
    price = UiFactory::Label(o, "Price", "", UiStyle::fontBody);
    cost = o.AddComponent<CurrencySensitiveButtonUI>();
    cost->progressBar = engine::BehaviourHandle<engine::UiImage>(bar);
    cost->currencyText = engine::BehaviourHandle<engine::Text>(price);
    // Both images come with the button from MakeButton. Each gets its own greyscale component, and
    // the image beside it is kept so ExpectLook can read the outcome.
    for (const char* name : {"Lip", "Face"}) {
      auto* grey = o.FindChild(name)->AddComponent<GreyscaleImageUI>();
      cost->greyscaleImages.emplace_back(grey);
      images.push_back(o.FindChild(name)->GetComponent<engine::UiImage>());
    }
    // The punch scales the button's own transform, which is therefore the one to ask about tweens
    // and scale.
    cost->punchScaleTransform = o.Handle();
    punched = &o.transform();
  }
  // Checks fill, bar colour, text colour and greyscale together, because all four must change in
  // the same frame when the price becomes payable or stops being so.
  void ExpectLook(bool payable, float fill) {
    const GameConfigTemplate& c = *GameMain::GameConfig();
    EXPECT_FLOAT_EQ(bar->fillAmount(), fill);
    EXPECT_EQ(bar->color, payable ? c.CurrencyBarColourReady : c.CurrencyBarColourFilling);
    EXPECT_EQ(price->color, payable ? c.CurrencyTextColourReady : c.CurrencyTextColourFilling);
    for (engine::UiImage* image : images) EXPECT_EQ(image->greyscale, !payable);
  }

  engine::UiImage* bar = nullptr;
  engine::Text* price = nullptr;
  CurrencySensitiveButtonUI* cost = nullptr;
  std::vector<engine::UiImage*> images;
  engine::Transform* punched = nullptr;
};

TEST_F(CostButtonTest, DrawsNothingBeforeItsFirstPrice) {
  price->SetText("untouched");
  StepFor(0.1);
  EXPECT_EQ(price->text(), "untouched");
  // The fill is still at its full starting value, so the component has not written to the bar
  // either.
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1.f);
}

TEST_F(CostButtonTest, GreysBelowThePriceFillsItsBarAndPunchesOnBothChanges) {
  Gold().amount = 40;
  cost->Populate(100, CurrencyType::Gold, false);
  Step();
  EXPECT_EQ(price->text(), "100");
  ExpectLook(false, 0.4f);
  EXPECT_FALSE(engine::Tweens::IsTweening(punched));  // unpayable from the start: no change, no punch

  Gold().amount = 100;
  Step();
  ExpectLook(true, 1.f);
  EXPECT_TRUE(engine::Tweens::IsTweening(punched));
  // Eighteen frames outlast one punch, so the tween is gone and the scale is back at 1 before the
  // next change is provoked.
  StepFor(0.3);
  EXPECT_FALSE(engine::Tweens::IsTweening(punched));
  EXPECT_FLOAT_EQ(punched->localScale().x, 1.f);

  // One coin short is enough to flip the state back: 99 of 100 fills 0.99 of the bar and greys the
  // images.
  Gold().amount = 99;
  Step();
  ExpectLook(false, 0.99f);
  EXPECT_TRUE(engine::Tweens::IsTweening(punched));
}

TEST_F(CostButtonTest, APunchInTheMiddleOfAnotherStartsAgainFromFullSize) {
  Gold().amount = 0;
  cost->Populate(100, CurrencyType::Gold, false);
  Step();
  Gold().amount = 100;
  Step();
  // The extra frame moves the first punch off full size. The assertion after it makes sure the
  // second change really interrupts a punch.
  Step();
  ASSERT_NE(punched->localScale().x, 1.f);
  // Dropping below the price starts the second punch. Had it taken the half-punched scale as its
  // base, it would end away from 1.
  Gold().amount = 0;
  Step();
  StepFor(0.3);  // one punch's length after the second change: back exactly at 1
  EXPECT_FLOAT_EQ(punched->localScale().x, 1.f);
}

TEST_F(CostButtonTest, ALifetimeTotalPriceIsPayableWithAnEmptyBalance) {
  Gold().amount = 0;
  Gold().totalGained = 500;
  // The last argument makes the price compare with totalGained instead of amount. 500 of 300 is
  // payable and the fill stops at 1, while 150 of 300 gives 0.5 although the balance is still 0.
  cost->Populate(300, CurrencyType::Gold, true);
  Step();
  ExpectLook(true, 1.f);
  Gold().totalGained = 150;
  Step();
  ExpectLook(false, 0.5f);  // the bar measures the total too
}

TEST_F(CostButtonTest, WithoutCostTextThePriceIsLeftAloneButItsColourFollows) {
  // Set before Populate so that the price is not written over the label at any point.
  cost->populateCostText = false;
  price->SetText("Free gift");
  Gold().amount = 10;
  cost->Populate(100, CurrencyType::Gold, false);
  Step();
  EXPECT_EQ(price->text(), "Free gift");
  EXPECT_EQ(price->color, GameMain::GameConfig()->CurrencyTextColourFilling);
}

TEST_F(CostButtonTest, TakesTheIconOfThePayingCurrency) {
  auto* icon = UiFactory::Panel(cost->sceneObject(), "CostIcon", UiStyle::text);
  cost->currencyIcon = engine::BehaviourHandle<engine::UiImage>(icon);
  // No frame is stepped before the check: Populate itself must set the sprite.
  cost->Populate(5, CurrencyType::Premium, false);
  ASSERT_NE(icon->sprite, nullptr);
  EXPECT_EQ(icon->sprite, Find("PremiumCounter")->FindChild("Icon")->GetComponent<engine::UiImage>()->sprite);
}

TEST_F(CurrencyWidgetsTest, GreyscaleSwitchesOnlyWithItsShaderAndRestoresTheImagesOwnRendering) {
  engine::UiImage* image = UiFactory::Panel(*Find(InterfaceScene::kBuildPanel), "Picture", UiStyle::text);
  auto* grey = image->sceneObject().AddComponent<GreyscaleImageUI>();
  // With the flag off, the request is dropped rather than remembered: the image keeps its colour
  // and isGreyscale stays false. The same call works once the flag is on.
  grey->greyScaleMaterial = false;
  grey->SetAsGreyscale(true);
  EXPECT_FALSE(image->greyscale);
  EXPECT_FALSE(grey->isGreyscale());

  grey->greyScaleMaterial = true;
  grey->SetAsGreyscale(true);
  EXPECT_TRUE(image->greyscale);
  grey->SetAsGreyscale(false);
  EXPECT_FALSE(image->greyscale);

  // An image that is grey of its own stays so when switched back to colour.
  engine::UiImage* dull = UiFactory::Panel(*Find(InterfaceScene::kBuildPanel), "Dull", UiStyle::text);
  // Set before the component is added, so that grey counts as the image's own state to return to.
  dull->greyscale = true;
  auto* dullGrey = dull->sceneObject().AddComponent<GreyscaleImageUI>();
  dullGrey->SetAsGreyscale(true);
  dullGrey->SetAsGreyscale(false);
  EXPECT_TRUE(dull->greyscale);
}

TEST_F(CurrencyWidgetsTest, TheGoldMultiplierShowsTheWholeMultiplierWithTheBoostDoubled) {
  struct Case {
    double multiplier;
    float boostSeconds;
    const char* text;
  };
  // Doubling comes before the fraction is cut: a boosted 1.5 gives X3, where cutting first would
  // give X2. 2.99 is cut to X2, not rounded up, and a whole multiplier of 1 leaves the label
  // blank, as for 1.5 without a boost.
  const std::vector<Case> cases{
      {1.0, 0.f, ""}, {1.5, 0.f, ""}, {1.5, 30.f, "X3"}, {1.0, 30.f, "X2"}, {2.99, 0.f, "X2"}, {12.0, 0.f, "X12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.multiplier);
    // This is static state shared between tests; the HUD fixture puts it back to 1 in both SetUp
    // and TearDown.
    UpgradeController::GoldMultiplier = c.multiplier;
    GameMain::RewardController->boostTimeRemaining = c.boostSeconds;
    Step();
    EXPECT_EQ(Widget<engine::Text>("GoldMultiplierText")->text(), c.text);
  }
}

}  // namespace
}  // namespace bastivor
