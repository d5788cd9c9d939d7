// The boost bar, its dialog, the gold bonus offer and badge, and the rewarded-video card, over the
// desktop ad service playing for real (on the test's clock): the button rule, the video paths (finished,
// closed early, none available), the RemoveAds paths that never show a card, focus loss, the badge.
#include "game/ui/boost/boost_bar_ui.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/services/desktop_ad_service.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/economy/calc_utils.h"
#include "game/services/placement_id.h"
#include "game/ui/boost/boost_bar_builder.h"
#include "game/ui/boost/video_card_builder.h"
#include "game/ui/boost/video_card_ui.h"
#include "game/ui/panels_fixture.h"
#include "game/ui/shop/gold_bonus_builder.h"
#include "game/ui/shop/gold_bonus_shop_ui.h"
#include "game/ui/widgets/popup_dialog_ui.h"
#include "game/ui/widgets/ui_factory.h"

namespace bastivor {
namespace {

using testing_progression::MakeUpgrade;

constexpr double kVideoSeconds = 5;

class BoostBarTest : public testing_panels::PanelsTest {
 protected:
  // Set in the constructor, so the id is in the config before Build boots the interface.
  BoostBarTest() { config->services.adGameId = "1234567"; }

  // `initialiseSeconds` large keeps the service from ever being ready.
  void Build(bool removeAds = false, double initialiseSeconds = 0) {
    // Ownership is simulated through a permanent upgrade carrying the tag, so the RemoveAds path
    // is reached through the normal upgrade system. It has to be in the config before the boot.
    if (removeAds) {
      auto noAds = MakeUpgrade("no_ads", UpgradeType::Other, 0);
      noAds->isPrestige = true;  // permanent: held from the start
      noAds->UpgradeTags = {UpgradeTags::RemoveAds};
      config->upgradeTemplates = {noAds};
    }
    engine::DesktopAdService::Settings settings;
    settings.videoSeconds = kVideoSeconds;
    settings.initializeSeconds = initialiseSeconds;
    // Every placement the game knows is registered, so that both the boost and the gold bonus can
    // ask for a video.
    for (const PlacementID p : AllPlacements) settings.placements.emplace_back(PlacementName(p));
    service = std::make_shared<engine::DesktopAdService>(settings);
    // Installed before the interface boots, so the controller finds this service from the
    // beginning.
    engine::Ads::SetService(service);

    BootInterface();
    battle = Node(*content, "BattlePanel");
    bar = BuildBoostBar(*battle, *dialogLayer);
    shop = Node(*content, "ShopPanel");
    shop->GetComponent<engine::RectTransform>()->Place({0.f, 0.f}, {0.f, 400.f}, {540.f, 400.f});  // clear of the bar
    shopTab = Tab("ShopTab", 300);
    // The dialog for a missing video lives on the dialog layer, not in the shop panel, and the
    // panel only gets a handle to it.
    offer = BuildGoldBonusPanel(
        *shop, engine::BehaviourHandle<PopupDialogUI>(UiFactory::MakeNoVideoDialog(*dialogLayer, "ShopFailDialog")));
    BuildGoldBonusBadge(*shopTab);
    card = BuildVideoCard(*canvas);
    Step();
  }
  // A bonus on offer, as the reward controller makes one.
  void OfferBonus(double gold) {
    // Zero means that the countdown has run out. State is written before the event is raised,
    // because listeners read it when they refresh.
    Rewards().nextGoldBonus = 0;
    RewardController::OfflineGold = gold;
    RewardController::OnGoldBonusReady.Raise();
  }
  float Boost() { return Rewards().boostTimeRemaining; }
  std::string TextOf(const std::string& name) const {
    // A missing widget yields a readable marker, so the comparison fails with the name and not
    // with a null access.
    auto* t = Widget<engine::Text>(name);
    return t ? t->text() : "<missing " + name + ">";
  }

  std::shared_ptr<engine::DesktopAdService> service;
  engine::SceneObject* battle = nullptr;
  engine::SceneObject* shop = nullptr;
  engine::SceneObject* shopTab = nullptr;
  BoostBarUI* bar = nullptr;
  GoldBonusShopUI* offer = nullptr;
  VideoCardUI* card = nullptr;
};

TEST_F(BoostBarTest, TheButtonShowsWhileOneMoreVideoFitsUnderTheMaximum) {
  struct Case {
    float left;
    bool button;
    float fill;
    std::string time;
  };
  // The maximum is 43200 s and a video adds 14400 s, so 28800 is the last value that still fits:
  // 28800 + 14400 = 43200. Half a second more hides the button. At 0 the time text is empty. The
  // repeated 0 at the end checks that the button comes back after being hidden.
  const std::vector<Case> cases = {
      {0, true, 0, ""},
      {600, true, 600.f / 43200, CalcUtils::GetHumanReadableSeconds(600, 43200)},
      {28800, true, 28800.f / 43200, CalcUtils::GetHumanReadableSeconds(28800, 43200)},
      {28800.5f, false, 28800.5f / 43200, CalcUtils::GetHumanReadableSeconds(28800.5, 43200)},
      {43200, false, 1, CalcUtils::GetHumanReadableSeconds(43200, 43200)},
      {0, true, 0, ""},  // and back again
  };
  Build();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    // Only the event is raised, so the bar must work from the value it carries and not from the
    // controller's own time.
    RewardController::OnBoostTimeChange.Raise(c.left);
    EXPECT_EQ(Shown("BoostButtonContainer"), c.button);
    EXPECT_FLOAT_EQ(Widget<engine::UiImage>("BoostProgress")->fillAmount(), c.fill);
    EXPECT_EQ(TextOf("RemainingTimeText"), c.time);
  }
}

TEST_F(BoostBarTest, AFinishedVideoAddsFourHoursAndAClosedOneNothing) {
  Build();
  Step();  // the service comes up
  EXPECT_TRUE(Shown("NotPurchasedImage"));
  EXPECT_FALSE(Shown("PurchasedImage"));

  TapOn("BoostButton");
  ASSERT_TRUE(Shown("BoostDialog"));
  TapOn("VideoButton");
  EXPECT_FALSE(Shown("BoostDialog"));
  // The card appears a frame after the request, not during the tap.
  Step();
  ASSERT_TRUE(Shown("VideoCard"));
  EXPECT_NE(TextOf("PurposeText").find("4 more hours"), std::string::npos) << TextOf("PurposeText");
  EXPECT_EQ(TextOf("CountdownText"), "Reward in 5 s");
  StepFor(2);
  // The countdown shows what is left of the video: 5 s less the 2 s just played.
  EXPECT_EQ(TextOf("CountdownText"), "Reward in 3 s");

  TapOn("CloseVideoButton");
  Step();
  EXPECT_FALSE(Shown("VideoCard"));
  EXPECT_FLOAT_EQ(Boost(), 0);
  // The analytics event belongs to the reward, so a video closed early must not record it.
  EXPECT_EQ(analytics->Count("Rewarded Add Boost"), 0u);

  TapOn("BoostButton");
  TapOn("VideoButton");
  // The extra tenth of a second carries the clock past the end, so the result is delivered within
  // these frames.
  StepFor(kVideoSeconds + 0.1);
  EXPECT_FALSE(Shown("VideoCard"));
  // The boost already runs down during the frames after the reward, so the value is only bounded:
  // above 14399 and at most 14400.
  EXPECT_GT(Boost(), RewardController::BoostPerVideo - 1);
  EXPECT_LE(Boost(), RewardController::BoostPerVideo);
  EXPECT_EQ(analytics->Count("Rewarded Add Boost"), 1u);
}

TEST_F(BoostBarTest, ClosingEitherVideoEarlyPaysNothingAndTheOfferStaysToTryAgain) {
  struct Case {
    const char* what;
    const char* open;  // the button that opens the video, after any dialog before it
    const char* watch;
    std::string purpose;
  };
  const std::vector<Case> cases = {
      {"boost", "BoostButton", "VideoButton", "4 more hours"},
      {"gold bonus", "ClaimButton", nullptr, CalcUtils::FormatNumber(900, true) + " gold"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Build runs once per case in the same test, so saves are cleared to keep the second case from
    // starting with progress of the first.
    ClearSaves();
    Build();
    Step();
    offer->sceneObject().SetActive(true);
    OfferBonus(900);
    const double gold = Profile().Gold.Amount();
    TapOn(c.open);
    // The gold bonus starts its video straight from the claim button and has no second button to
    // press.
    if (c.watch) TapOn(c.watch);
    Step();
    ASSERT_TRUE(Shown("VideoCard"));
    EXPECT_NE(TextOf("PurposeText").find(c.purpose), std::string::npos) << TextOf("PurposeText");
    StepFor(kVideoSeconds / 2);
    TapOn("CloseVideoButton");
    // A reward that was merely delayed by closing the card would turn up in this time.
    StepFor(kVideoSeconds);  // well past where the video would have ended
    EXPECT_FALSE(Shown("VideoCard"));
    EXPECT_FLOAT_EQ(Boost(), 0);
    EXPECT_DOUBLE_EQ(Profile().Gold.Amount(), gold);
    // Counts cannot be negative, so a sum of zero means that neither reward was recorded.
    EXPECT_EQ(analytics->Count("Rewarded Add Boost") + analytics->Count("Rewarded Gold Bonus"), 0u);
    // Closing a video is not the same as having none, so the failure dialogs stay hidden.
    EXPECT_FALSE(Shown("BoostFailDialog"));
    EXPECT_FALSE(Shown("ShopFailDialog"));
    // Nothing was used up: both offers can be taken again.
    EXPECT_TRUE(Shown("BoostButtonContainer"));
    EXPECT_TRUE(Shown("Available"));
    // Still zero, so no new countdown was started by the abandoned attempt.
    EXPECT_FLOAT_EQ(Rewards().nextGoldBonus, 0);
  }
}

TEST_F(BoostBarTest, AGoldBonusVideoPaysTheBonusWhenWatchedToTheEnd) {
  Build();
  Step();
  offer->sceneObject().SetActive(true);
  OfferBonus(1500);
  EXPECT_TRUE(Shown("Available"));
  EXPECT_EQ(TextOf("DescText"),
            "Watch a short ad and gain " + CalcUtils::FormatNumber(1500, true) + " gold immediately!");
  const double gold = Profile().Gold.Amount();
  TapOn("ClaimButton");
  Step();
  ASSERT_TRUE(Shown("VideoCard"));
  EXPECT_NE(TextOf("PurposeText").find(CalcUtils::FormatNumber(1500, true) + " gold"), std::string::npos);
  StepFor(kVideoSeconds + 0.1);
  EXPECT_DOUBLE_EQ(Profile().Gold.Amount(), gold + 1500);
  // Paying out uses up the offer and the panel switches to its countdown look.
  EXPECT_TRUE(Shown("Unavailable"));
  EXPECT_FALSE(Shown("VideoCard"));
}

TEST_F(BoostBarTest, NoVideoAvailableShowsTheFailureDialogs) {
  // Initialisation takes 1000 s and the test runs for far less, so each request fails at once.
  Build(false, 1000);
  StepFor(0.5);
  TapOn("BoostButton");
  TapOn("VideoButton");
  // The boost dialog closes even though no video follows, and makes room for the message.
  EXPECT_FALSE(Shown("BoostDialog"));
  EXPECT_TRUE(Shown("BoostFailDialog"));
  EXPECT_TRUE(PopupDialogUI::dialogShown);
  Step();                // a message dialog wires its buttons on its first frame
  TapAt({20.f, 300.f});  // the dimmed area around it closes it
  EXPECT_FALSE(Shown("BoostFailDialog"));

  OfferBonus(800);
  const double gold = Profile().Gold.Amount();
  TapOn("ClaimButton");
  EXPECT_TRUE(Shown("ShopFailDialog"));
  Step();
  EXPECT_FALSE(Shown("VideoCard"));
  // Checked after both attempts, so neither failure may have paid anything.
  EXPECT_FLOAT_EQ(Boost(), 0);
  EXPECT_DOUBLE_EQ(Profile().Gold.Amount(), gold);
}

TEST_F(BoostBarTest, RemoveAdsOwnersGetBothRewardsAtOnceWithoutACard) {
  Build(true);
  Step();
  EXPECT_TRUE(Shown("PurchasedImage"));
  EXPECT_FALSE(Shown("NotPurchasedImage"));

  TapOn("BoostButton");
  // Read right after the tap with no further Step: the reward comes during the click and not from
  // a later service update.
  EXPECT_FLOAT_EQ(Boost(), RewardController::BoostPerVideo);
  EXPECT_FALSE(Shown("BoostDialog"));

  OfferBonus(500);
  // The text must not mention an ad to a player who will not be shown one.
  EXPECT_EQ(TextOf("DescText"), "Gain 500 gold immediately!");
  const double gold = Profile().Gold.Amount();
  TapOn("ClaimButton");
  EXPECT_DOUBLE_EQ(Profile().Gold.Amount(), gold + 500);
  EXPECT_TRUE(Shown("Unavailable"));
  // The card normally appears a frame late, so several frames are watched and not just the one
  // after the tap.
  for (int i = 0; i < 10; ++i) {
    Step();
    EXPECT_FALSE(Shown("VideoCard"));
  }
  EXPECT_FALSE(service->Playing());
}

TEST_F(BoostBarTest, TheGoldBonusOnlyClicksWhileItsCountdownRuns) {
  Build();
  Step();
  // A fresh game starts with the countdown running, which is the state this test needs; otherwise
  // the press would claim a bonus.
  ASSERT_GT(Rewards().nextGoldBonus, 0);
  EXPECT_TRUE(Shown("Unavailable"));
  Widget<engine::Button>("ClaimButton")->Press();  // hidden with its look: pressed by hand
  Step();
  // Neither a video nor a failure dialog means that the press never became a request.
  EXPECT_FALSE(service->Playing());
  EXPECT_FALSE(Shown("ShopFailDialog"));
}

TEST_F(BoostBarTest, ABonusReadyWhileTheShopIsHiddenShowsWhenItIsShownAgain) {
  Build();
  // The bonus becomes ready while the panel is inactive, so its look has to be brought up to date
  // when it is shown again.
  shop->SetActive(false);
  OfferBonus(700);
  shop->SetActive(true);
  Step();
  EXPECT_TRUE(Shown("Available"));
  EXPECT_FALSE(Shown("Unavailable"));
}

TEST_F(BoostBarTest, LosingFocusClosesTheBoostDialog) {
  Build();
  TapOn("BoostButton");
  ASSERT_TRUE(Shown("BoostDialog"));
  // Raised directly with no frame in between, so the dialog must close inside the event handler.
  engine::Application::OnFocusChanged.Raise(false);
  EXPECT_FALSE(Shown("BoostDialog"));
}

TEST_F(BoostBarTest, GoldBonusBadgePopsInWhenReadyAndShrinksAwayOnANewCountdown) {
  Build();
  EXPECT_FALSE(Shown("GoldBonusAlert"));
  OfferBonus(500);
  EXPECT_TRUE(Shown("GoldBonusAlert"));
  // Starting a new countdown ends the offer, but the badge stays active until its shrinking is
  // done, within the 0.3 s stepped below.
  Rewards().GetNewGoldBonustTime();
  EXPECT_TRUE(Shown("GoldBonusAlert"));  // shrinking
  StepFor(0.3);
  EXPECT_FALSE(Shown("GoldBonusAlert"));
}

}  // namespace
}  // namespace bastivor
