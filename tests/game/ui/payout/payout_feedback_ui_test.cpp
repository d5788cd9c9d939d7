/*
 * Checks what a payout shows over the game: a "+X" by the currency's counter and a burst of coins
 * flying there from the place that paid. Payouts come through a claimed stage reward, a finished
 * ad and a bought time warp, and also from direct calls to Announce. Coins are looked up by name
 * and count as flying while they are shown. Since the flights and the amount run out after a
 * while, the order and length of the steps between checks matter.
 */
#include "game/ui/payout/payout_feedback_ui.h"

#include <cmath>
#include <string>

#include "engine/core/time.h"
#include "game/rewards/reward_controller.h"
#include "game/ui/hud_fixture.h"
#include "game/ui/payout/payout_feedback_builder.h"
#include "game/ui/shop/gold_bonus_shop_ui.h"
#include "game/ui/widgets/currency_icon_art.h"

namespace bastivor {
namespace {

class PayoutFeedbackUITest : public testing_hud::HudTest {
 protected:
  // Set in the constructor so that the config holds this one warp before SetUp boots the game.
  PayoutFeedbackUITest() { config->timeWarps = {{"1 hour", 3600, 20}}; }
  void SetUp() override {
    HudTest::SetUp();
    BootWithInterface();
    feedback = Widget<PayoutFeedbackUI>(PayoutFeedbackBuilder::kLayer);
    ASSERT_NE(feedback, nullptr);
  }
  void TearDown() override {
    // The time scale is static and one test sets it to 0, so it is put back here, even when that
    // test stops early on a failure.
    engine::Time::SetTimeScale(1.f);
    HudTest::TearDown();
  }
  bool Shown(const std::string& name) const {
    engine::SceneObject* o = Find(name);
    return o && o->activeInHierarchy();
  }
  std::string AmountOf(const std::string& backing) const {
    engine::SceneObject* o = Find(backing);
    // A missing backing gives an empty text, so the comparison fails instead of the lookup
    // crashing.
    return o ? o->FindChild("Amount")->GetComponent<engine::Text>()->text() : "";
  }
  // Screen centres of the coins now flying, and their pictures.
  std::vector<glm::vec2> Coins(engine::ImageRef* sprite = nullptr) {
    std::vector<glm::vec2> at;
    for (int i = 0; i < PayoutFeedbackUI::kMaxCoins; ++i) {
      const std::string name = "Coin" + std::to_string(i);
      // Skipping hidden coins keeps the number order, so the front of the result is the
      // lowest-numbered coin in flight.
      if (!Shown(name)) continue;
      at.push_back(CentreOf(name));
      // Overwritten for each shown coin: the caller gets the last one's picture, and its own value
      // untouched when none fly.
      if (sprite) *sprite = Widget<engine::UiImage>(name)->sprite;
    }
    return at;
  }
  static float Distance(glm::vec2 a, glm::vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

  PayoutFeedbackUI* feedback = nullptr;
};

TEST_F(PayoutFeedbackUITest, NothingShowsUntilAPayout) {
  EXPECT_EQ(feedback->CoinsInFlight(), 0);
  EXPECT_FALSE(Shown("GoldPayout"));
  EXPECT_FALSE(Shown("PremiumPayout"));
}

TEST_F(PayoutFeedbackUITest, AStageRewardPopsItsGemsAndFliesThemToTheGemCounter) {
  Spawner().maximumLevel = 11;
  Step();
  ASSERT_TRUE(Shown("ClaimButton"));
  // Read before the tap, so the starting point does not depend on what claiming does to the
  // button.
  const glm::vec2 button = CentreOf("ClaimButton");
  TapOn("ClaimButton");

  EXPECT_TRUE(Shown("PremiumPayout"));
  EXPECT_FALSE(Shown("GoldPayout"));
  EXPECT_EQ(AmountOf("PremiumPayout"), "+50");
  // Under the gem counter, not over it.
  const engine::ScreenRect counter = RectOf("PremiumCounter");
  const engine::ScreenRect amount = RectOf("PremiumPayout");
  EXPECT_GE(amount.y, counter.y + counter.height);
  EXPECT_GE(amount.x, counter.x);

  engine::ImageRef sprite;
  // The test has stepped no frame since the tap, so the coins should still lie where they started.
  std::vector<glm::vec2> coins = Coins(&sprite);
  ASSERT_EQ(coins.size(), static_cast<std::size_t>(PayoutFeedbackUI::kCoinsPerPayout));
  EXPECT_EQ(sprite, CurrencyIconArt::For(CurrencyType::Premium));
  for (glm::vec2 c : coins) EXPECT_LT(Distance(c, button), 2.f) << "every coin leaves from the button";

  // Brings the rectangles up to date, because the icon's is read directly on the next line.
  engine::UiLayout::Run();
  const engine::ScreenRect icon =
      Find("PremiumCounter")->FindChild("Icon")->GetComponent<engine::RectTransform>()->screenRect();
  const glm::vec2 gem{icon.x + icon.width / 2.f, icon.y + icon.height / 2.f};
  // Every coin has left; the first, nearly at the end of its flight, is about to drop into the counter.
  StepFor(0.55);
  coins = Coins();
  ASSERT_FALSE(coins.empty());
  for (glm::vec2 c : coins) EXPECT_GT(Distance(c, button), 2.f);
  EXPECT_LT(Distance(coins.front(), gem), 20.f);

  // All landed, the "+50" gone a while later.
  StepFor(1.0);
  EXPECT_EQ(feedback->CoinsInFlight(), 0);
  EXPECT_TRUE(Shown("PremiumPayout"));
  // About 1.55 seconds after the tap the amount still stands, and by about 2.55 seconds it must be
  // gone, so its end falls between the two.
  StepFor(1.0);
  EXPECT_FALSE(Shown("PremiumPayout"));
}

TEST_F(PayoutFeedbackUITest, TheGoldBonusShowsWhatItPaidByTheGoldCounter) {
  TapOn("ShopTab");
  Step();
  auto* offer = Widget<GoldBonusShopUI>("GoldBonusPanel");
  ASSERT_NE(offer, nullptr);
  RewardController::OfflineGold = 12345;
  GameMain::RewardController->nextGoldBonus = 0;
  RewardController::OnGoldBonusReady.Raise();  // the offer shows its collect button
  // The payout is measured as a difference, so the gold the game starts with does not matter.
  const double before = Profile().Gold.Amount();
  // Delivers the ad's result by hand, so no ad has to run.
  offer->OnFinishedAd(AdShowResult::Finished);
  EXPECT_DOUBLE_EQ(Profile().Gold.Amount(), before + 12345);
  EXPECT_TRUE(Shown("GoldPayout"));
  EXPECT_EQ(AmountOf("GoldPayout"), "+12,345");
  engine::ImageRef sprite;
  EXPECT_EQ(Coins(&sprite).size(), static_cast<std::size_t>(PayoutFeedbackUI::kCoinsPerPayout));
  EXPECT_EQ(sprite, CurrencyIconArt::For(CurrencyType::Gold));
}

TEST_F(PayoutFeedbackUITest, ATimeWarpSendsItsCoinsOverItsConfirmation) {
  // The expected amount follows from this rate and the warp's length: 250 * 3600 = 900,000.
  Spawner().bestGPS = 250;
  Profile().Premium.AddCurrency(100);
  TapOn("ShopTab");
  StepFor(0.3);
  ASSERT_TRUE(Shown("TimeWarp0"));
  TapUnder("TimeWarp0", "BuyButton");
  EXPECT_TRUE(Shown("TimeWarpDialog"));
  EXPECT_EQ(AmountOf("GoldPayout"), "+900,000");
  EXPECT_EQ(feedback->CoinsInFlight(), PayoutFeedbackUI::kCoinsPerPayout);
  // The layer comes after the dialogs, so its coins draw over the confirmation's dimmer.
  engine::SceneObject* layer = Find(PayoutFeedbackBuilder::kLayer);
  engine::SceneObject* dialogs = Find(InterfaceScene::kDialogLayer);
  // Places among children can be compared only under the same parent, so this is settled before
  // the indices are looked up.
  ASSERT_EQ(layer->parent(), dialogs->parent());
  // If neither object were a child of the canvas, both would stay 0 and the strict comparison
  // below would fail.
  std::size_t layerAt = 0, dialogsAt = 0;
  for (std::size_t i = 0; i < canvas->childCount(); ++i) {
    if (canvas->GetChild(i) == layer) layerAt = i;
    if (canvas->GetChild(i) == dialogs) dialogsAt = i;
  }
  EXPECT_GT(layerAt, dialogsAt);
}

TEST_F(PayoutFeedbackUITest, CoinsAreFewAndKeepFlyingWhileTheGameClockStands) {
  PayoutFeedbackUI::Announce(CurrencyType::Gold, 100, Find("ShopTab"));
  PayoutFeedbackUI::Announce(CurrencyType::Gold, 200, Find("ShopTab"));
  EXPECT_EQ(feedback->CoinsInFlight(), PayoutFeedbackUI::kMaxCoins) << "the second payout gets what is left";
  // The second amount replaces the first; they are not added up to "+300".
  EXPECT_EQ(AmountOf("GoldPayout"), "+200");

  engine::Time::SetTimeScale(0.f);
  StepFor(1.5);
  EXPECT_EQ(feedback->CoinsInFlight(), 0) << "real-time flights";

  // Without a place it was paid from, only the "+X" shows; nothing or less than nothing shows nothing.
  PayoutFeedbackUI::Announce(CurrencyType::Premium, 5, nullptr);
  EXPECT_EQ(AmountOf("PremiumPayout"), "+5");
  EXPECT_EQ(feedback->CoinsInFlight(), 0);
  // Gives the "+5" time to go, so the hidden check below speaks for the three payouts of nothing
  // and not for this one.
  StepFor(2.0);
  // NaN has its own case because every ordered comparison with it is false, so a plain test for
  // zero or less would let it through.
  for (double none : {0.0, -3.0, std::nan("")})
    PayoutFeedbackUI::Announce(CurrencyType::Premium, none, Find("ShopTab"));
  EXPECT_FALSE(Shown("PremiumPayout"));
  EXPECT_EQ(feedback->CoinsInFlight(), 0);
}

}  // namespace
}  // namespace bastivor
