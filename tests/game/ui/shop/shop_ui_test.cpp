/*
 * Drives the shop over a headless game, from the first opening to a purchase that is on disk. The
 * tests set the spawner's best gold rate and step frames until the rows follow it; that rate
 * decides whether time warps are offered and how much they pay. Purchases are made by a tap or
 * directly on the row's component, and are checked in the profile, the dialog, the analytics and
 * the saved file. The fixture supplies the three warps, priced 20, 120 and 300, and 500 premium to
 * buy them with.
 */
#include <cmath>

#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/economy/calc_utils.h"
#include "game/persistence/player_profile.h"
#include "game/ui/screens_fixture.h"
#include "game/ui/shop/shop_panel_builder.h"
#include "game/ui/shop/time_warp_ui.h"
#include "game/ui/widgets/currency_icon_art.h"

namespace bastivor {
namespace {

class ShopUITest : public testing_screens::ScreensTest {
 protected:
  // Builds the shop into a panel and opens it, the way selecting its tab does.
  void OpenShop() {
    // The order matters: the panel is built hidden and given a frame, and only its activation
    // makes the shop fill its list. Without the last step the rows would be looked for too early.
    BootInterface();
    panel = Node(*content, "ShopPanel");
    shop = BuildShopPanel(*panel, *dialogLayer, nullptr);
    Step();
    panel->SetActive(true);
    Step();
  }
  engine::SceneObject* panel = nullptr;
  ShopUI* shop = nullptr;
};

// Does not use OpenShop, because it has to look at the shop between building and showing it.
TEST_F(ShopUITest, TheListIsBuiltWhenTheShopFirstOpensAndOnlyThen) {
  BootInterface();
  panel = Node(*content, "ShopPanel");
  shop = BuildShopPanel(*panel, *dialogLayer, nullptr);
  Step();
  EXPECT_EQ(Find("GoldBonusPanel"), nullptr) << "nothing is built before the shop is shown";

  panel->SetActive(true);
  Step();
  EXPECT_EQ(ShopUI::Instance, shop);
  EXPECT_TRUE(shop->isPopulated);
  EXPECT_FALSE(Shown("OfflineStore"));
  ASSERT_TRUE(Shown("ShopList"));
  // Top to bottom: the gold bonus, then the time warps.
  engine::SceneObject* list = Find("ShopList");
  // Stops here on a wrong count, as the lines below reach for both children.
  ASSERT_EQ(list->childCount(), 2u);
  EXPECT_EQ(list->GetChild(0)->name(), "GoldBonusPanel");
  EXPECT_EQ(list->GetChild(1)->name(), "TimeWarps");
  // Screen y grows downwards, so the smaller value is the upper block.
  EXPECT_LT(RectOf(*list->GetChild(0)).y, RectOf(*list->GetChild(1)).y);

  panel->SetActive(false);
  Step();
  panel->SetActive(true);
  Step();
  EXPECT_EQ(list->childCount(), 2u) << "showing the shop again builds nothing new";
}

TEST_F(ShopUITest, TimeWarpsAreWithheldUpToABestRateOf100AndOfferedAbove) {
  OpenShop();
  struct Case {
    double bestGPS;
    bool offered;
  };
  // The limit itself is excluded: 100 withholds and 100.001 offers. All cases run on one open
  // shop, and the last one, 99.9 after 5000, checks that an offer is withdrawn when the rate falls
  // again.
  for (const Case& c : {Case{0, false}, Case{100, false}, Case{100.001, true}, Case{5000, true}, Case{99.9, false}}) {
    Spawner().bestGPS = c.bestGPS;
    Step();
    EXPECT_EQ(Shown("TimeWarpRows"), c.offered) << c.bestGPS;
    EXPECT_EQ(Shown("TimeWarpsLocked"), !c.offered) << c.bestGPS;
    // Withheld, the block shrinks to its notice; offered, it holds every row.
    engine::UiLayout::Run();
    const engine::ScreenRect block = Find("TimeWarps")->GetComponent<engine::RectTransform>()->screenRect();
    // TimeWarp2 is the last of the three rows, so if its lower edge lies within the block, the
    // rows above it do too.
    const engine::ScreenRect shown =
        Find(c.offered ? "TimeWarp2" : "LockedText")->GetComponent<engine::RectTransform>()->screenRect();
    EXPECT_LE(shown.y + shown.height, block.y + block.height) << c.bestGPS;
    if (!c.offered) {
      EXPECT_LT(block.height, shown.height * 3.f) << "withheld, the rows' room stays empty";
    }
  }
}

TEST_F(ShopUITest, AWarpPaysTheGoldOfItsSpanAtTheBestRateAndSaves) {
  // The multiplier is static and outlives a test, so it is pinned before amounts are computed; the
  // fixture sets it back to 1 afterwards.
  UpgradeController::GoldMultiplier = 1;
  OpenShop();
  Spawner().bestGPS = 250;
  StepFor(0.3);  // the rows are shown and their amounts refreshed
  const double gold = Profile().Gold.Amount();
  const double premium = Profile().Premium.Amount();
  // Taken from the same calculation the game uses; the literal +900,000 below, 3600 seconds at
  // 250, anchors it to a number worked out by hand.
  const double expected = CalcUtils::GetOfflineGold(3600, true, true);
  ASSERT_GT(expected, 0);
  // '+' as a char: g++ 12 warns falsely (-Wrestrict) on "+" + a temporary string.
  EXPECT_EQ(Find("TimeWarp0")->FindChild("GoldText")->GetComponent<engine::Text>()->text(),
            '+' + CalcUtils::FormatNumber(expected, false) + "\nGold");

  TapOn("TimeWarp0/BuyButton");
  EXPECT_DOUBLE_EQ(Profile().Gold.Amount(), gold + expected);
  EXPECT_DOUBLE_EQ(Profile().Premium.Amount(), premium - 20);
  EXPECT_TRUE(Shown("TimeWarpDialog"));
  EXPECT_TRUE(PopupDialogUI::dialogShown);
  // It says what it paid: an hour at 250 gold per second, over its own words.
  EXPECT_EQ(Find("TimeWarpDialog/Window")->FindChild("Message")->GetComponent<engine::Text>()->text(),
            "+900,000 gold\nThe gold of the hours ahead\nis in your purse.");
  // It shows the hourglass, not the prestige star the other messages carry.
  const engine::ImageRef icon =
      Find("TimeWarpDialog/Window")->FindChild("Icon")->GetComponent<engine::UiImage>()->sprite;
  EXPECT_EQ(icon, CurrencyIconArt::TimeWarp());
  EXPECT_NE(icon, CurrencyIconArt::For(CurrencyType::Prestige));
  ASSERT_EQ(analytics->Count("Time Warp"), 1u);
  const auto& params = analytics->Last("Time Warp")->params;
  ASSERT_EQ(params.size(), 1u);
  EXPECT_EQ(params[0].first, "Duration");
  EXPECT_EQ(std::get<std::string>(params[0].second), "3600");

  // The purchase is saved at once, not at the next autosave: on disk once the writer is done.
  game->WaitForSaves();
  // Reads the file back into a separate profile. Without the wait above, the writer might not have
  // finished and an older state could be read.
  const std::optional<PlayerProfile> saved = PlayerProfile::LoadProfile();
  ASSERT_TRUE(saved.has_value());
  EXPECT_DOUBLE_EQ(saved->Gold.Amount(), gold + expected);
  EXPECT_DOUBLE_EQ(saved->Premium.Amount(), premium - 20);
}

TEST_F(ShopUITest, WithBoostLeftTheCoveredPartPaysDoubleAndTheBoostIsUntouched) {
  OpenShop();
  Spawner().bestGPS = 200;
  StepFor(0.3);
  // Set after the last step, so no frame can run the boost down and the 1000 can be compared at
  // the end.
  Rewards().boostTimeRemaining = 1000;
  const double gold = Profile().Gold.Amount();
  auto* warp = Find("TimeWarp0")->GetComponent<TimeWarpUI>();
  warp->GetBoostAmount();
  // The warp spans 3600 seconds. The boost covers 1000 of them at double rate, giving 400,000, and
  // the other 2600 give 520,000, together 920,000.
  EXPECT_DOUBLE_EQ(warp->boostAmount, 200.0 * 2600 + 200.0 * 1000 * 2);
  warp->BuyTimeWarp();
  EXPECT_DOUBLE_EQ(Profile().Gold.Amount(), gold + 920000);
  EXPECT_FLOAT_EQ(Rewards().boostTimeRemaining, 1000);
}

TEST_F(ShopUITest, AWarpWithoutEnoughPremiumDoesNothing) {
  OpenShop();
  Spawner().bestGPS = 200;
  StepFor(0.3);
  // One short of the price, so a comparison that is off by one would let the purchase through.
  Profile().Premium.amount = 119;  // the second warp costs 120
  const double gold = Profile().Gold.Amount();
  TapOn("TimeWarp1/BuyButton");
  EXPECT_DOUBLE_EQ(Profile().Gold.Amount(), gold);
  EXPECT_DOUBLE_EQ(Profile().Premium.Amount(), 119);
  EXPECT_FALSE(Shown("TimeWarpDialog"));
  EXPECT_EQ(analytics->Count("Time Warp"), 0u);
}

TEST_F(ShopUITest, TheAmountFollowsTheRateWithinAQuarterOfASecond) {
  OpenShop();
  Spawner().bestGPS = 200;
  StepFor(0.3);
  auto* label = Find("TimeWarp0")->FindChild("GoldText")->GetComponent<engine::Text>();
  const std::string before = label->text();
  Spawner().bestGPS = 400;
  // Just past a quarter of a second, so one refresh must fall within it. The hour's gold goes from
  // 720,000 to 1,440,000.
  StepFor(0.26);
  EXPECT_NE(label->text(), before);
  EXPECT_EQ(label->text(),
            '+' + CalcUtils::FormatNumber(CalcUtils::GetOfflineGold(3600, true, true), false) + "\nGold");
}

}  // namespace
}  // namespace bastivor
