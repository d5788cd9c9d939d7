/*
 * Plays through the two rewards, a timed boost that doubles kill gold and a gold bonus that is
 * offered for a while, both in running play and across an absence. The fixture listens to the
 * controller's static events and counts what they report, while the tests move time with
 * RunSeconds or by leaving and coming back. Both rewards can be collected directly or through a
 * rewarded video, which is replaced here by a scripted ad service.
 */
#include "game/rewards/reward_controller.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "engine/services/scripted_ad_service.h"
#include "game/economy/calc_utils.h"
#include "game/progression/progression_fixture.h"

namespace bastivor {
namespace {

using namespace std::chrono_literals;
using testing_progression::MakeUpgrade;

class RewardControllerTest : public testing_progression::ProgressionTest {
 protected:
  // Subscribes before any test calls Boot, so the reports made during start-up are recorded as
  // well.
  void SetUp() override {
    ProgressionTest::SetUp();
    boostSub = RewardController::OnBoostTimeChange.Subscribe([this](float left) { boostReports.push_back(left); });
    readySub = RewardController::OnGoldBonusReady.Subscribe([this] { ++ready; });
    restartSub = RewardController::OnGoldBonusRestart.Subscribe([this] { ++restarts; });
  }
  void TearDown() override {
    ProgressionTest::TearDown();
    // The ad service is set globally, so one installed by a test would otherwise still be there
    // for the next.
    engine::Ads::SetService(nullptr);
  }
  // The gold bonus opens once the player has reached stage 5.
  void Unlock() { Spawner().maximumLevel = RewardController::GoldBonusStage; }
  // Saves now with this boost and best rate, and starts again `away` later.
  void ComeBackAfter(std::chrono::seconds away, float boost, double bestGPS) {
    Rewards().boostTimeRemaining = boost;
    Spawner().bestGPS = bestGPS;
    // The quit has to come before the game is destroyed, because the following Boot reads the save
    // it writes.
    game->OnApplicationQuit();
    game.reset();
    engine::Timers::CancelAll();
    // The clock moves between the save and the next start, so the new game sees exactly `away` as
    // the absence.
    engine::WallClock::Advance(away);
    // Drops what the earlier run reported, so the tests see just the events of the new start.
    boostReports.clear();
    ready = restarts = 0;
    Boot();
  }

  std::vector<float> boostReports;
  int ready = 0;
  int restarts = 0;
  // Declared after the list and the counters that the callbacks write to, so the subscriptions are
  // destroyed first.
  engine::Subscription boostSub, readySub, restartSub;
};

TEST_F(RewardControllerTest, StartUpTakesTheSavedBoostAndCountsThirtySecondsToTheFirstBonus) {
  Boot();
  EXPECT_EQ(boostReports, std::vector<float>{0.f});
  // The first countdown is a fixed 30 seconds; the ones after a lapsed or collected offer lie
  // between GoldBonusTimeMin and GoldBonusTimeMax.
  EXPECT_EQ(Rewards().nextGoldBonus, 30.f);
  EXPECT_EQ(restarts, 1);
  EXPECT_TRUE(log.Contains("Next gold bonus in 30 seconds"));
  EXPECT_FALSE(Rewards().IsGoldBonusOnOffer());
}

TEST_F(RewardControllerTest, TheBoostDoublesKillGoldAndRunsDownInPlay) {
  Boot();
  boostReports.clear();
  RunSeconds(1);
  EXPECT_TRUE(boostReports.empty());  // nothing left, nothing reported
  EXPECT_EQ(Rewards().GetGoldMultiplier(), 1);

  Rewards().AddBoostTime();
  // 14,400 seconds are four hours.
  EXPECT_EQ(Rewards().boostTimeRemaining, 14400.f);
  EXPECT_EQ(boostReports, std::vector<float>{14400.f});
  EXPECT_EQ(Rewards().GetGoldMultiplier(), 2);
  EXPECT_DOUBLE_EQ(CalcUtils::GetMonsterGold(1200, true), 200);
  EXPECT_DOUBLE_EQ(CalcUtils::GetMonsterGold(1200, false), 100);
  ASSERT_NE(analytics->Last("Rewarded Add Boost"), nullptr);
  const auto& params = analytics->Last("Rewarded Add Boost")->params;
  ASSERT_EQ(params.size(), 1u);
  EXPECT_EQ(params[0].first, "HasDisabledAds");
  EXPECT_EQ(std::get<bool>(params[0].second), false);

  // Neither a negative nor a NaN step changes what is left.
  for (double odd : {-50.0, std::nan("")}) Rewards().Tick(odd);
  EXPECT_EQ(Rewards().boostTimeRemaining, 14400.f);
  boostReports.clear();

  RunSeconds(10, 0.1);
  // A 32-bit float near 14,400 rounds each tenth of a second a little.
  EXPECT_NEAR(Rewards().boostTimeRemaining, 14390.f, 0.1f);
  // One report for each of the 100 steps of a tenth of a second.
  EXPECT_EQ(boostReports.size(), 100u);
}

TEST_F(RewardControllerTest, AnAbsencePaysTheBoostedPartTwiceAndSpendsTheBoost) {
  Boot();
  ComeBackAfter(300s, 100, 10);
  // 100 s at double rate and 200 s at single rate, 10 gold per second.
  EXPECT_TRUE(log.Contains("Catch up seconds: 300 for 4000 gold"));
  // 100 * 2 * 10 + 200 * 10 = 4000 on top of the starting gold.
  EXPECT_DOUBLE_EQ(Profile().Gold.Amount(), config->startingGold + 4000);
  // The absence outlasts the boost, which must stop at 0 and not run on to -200.
  EXPECT_EQ(Rewards().boostTimeRemaining, 0.f);
  ASSERT_FALSE(boostReports.empty());
  EXPECT_EQ(boostReports.back(), 0.f);
  // The spent boost is already in the save after start-up, without another quit.
  EXPECT_EQ(PlayerProfile::LoadProfile()->boostTimeRemaining, 0.f);
}

TEST_F(RewardControllerTest, AnAbsenceOffersNoGoldBonusByItself) {
  Boot();
  Unlock();
  ComeBackAfter(3600s, 0, 10);
  EXPECT_EQ(ready, 0);
  // An hour away would cover the 30-second countdown many times over, but time away does not run
  // it down.
  EXPECT_GT(Rewards().nextGoldBonus, 29.f);
  // The boost saved with the profile is the one left after the absence.
  ComeBackAfter(60s, 1000, 10);
  // 1000 seconds saved less 60 seconds away.
  EXPECT_NEAR(Rewards().boostTimeRemaining, 940.f, 0.01f);
}

TEST_F(RewardControllerTest, TheGoldBonusStaysLockedBeforeStageFive) {
  Boot();
  // One stage below the one that opens the bonus.
  Spawner().maximumLevel = 4;
  RunSeconds(200, 0.25);
  EXPECT_EQ(ready, 0);
  EXPECT_EQ(Rewards().nextGoldBonus, 30.f);  // the countdown waits, untouched
  Unlock();
  // 29 seconds are just short of the countdown and the next 1.5 pass it, which shows that the
  // earlier 200 seconds were not counted.
  RunSeconds(29, 0.25);
  EXPECT_EQ(ready, 0);
  RunSeconds(1.5, 0.25);
  EXPECT_EQ(ready, 1);
  EXPECT_TRUE(Rewards().IsGoldBonusOnOffer());
}

TEST_F(RewardControllerTest, AnOfferLapsesAfterSixtySecondsIntoANewCountdown) {
  Boot();
  Unlock();
  RunSeconds(30.25, 0.25);
  ASSERT_EQ(ready, 1);
  // Start-up has already raised one restart, so the count begins anew here.
  restarts = 0;
  // The offer is less than 60 seconds old after this, and past 60 after the further second below.
  RunSeconds(59.5, 0.25);
  EXPECT_TRUE(Rewards().IsGoldBonusOnOffer());
  EXPECT_EQ(restarts, 0);
  RunSeconds(1, 0.25);
  EXPECT_FALSE(Rewards().IsGoldBonusOnOffer());
  EXPECT_EQ(restarts, 1);
  EXPECT_GE(Rewards().nextGoldBonus, RewardController::GoldBonusTimeMin);
  EXPECT_LE(Rewards().nextGoldBonus, RewardController::GoldBonusTimeMax);
}

TEST_F(RewardControllerTest, TheBonusIsWorthFifteenMinutesOfTheBestRateWithUpgradesAndAtLeast500) {
  struct Case {
    double bestGPS;
    bool goldUpgrade;  // a factor 2
    float boost;       // never counts for the bonus
    double worth;
  };
  // Fifteen minutes are 900 seconds: 10 * 900 = 9000, or 18000 with the gold upgrade. A rate of
  // 0.5 gives 450, which is raised to 500.
  const std::vector<Case> cases = {
      {0, false, 0, 500}, {0.5, false, 0, 500}, {10, true, 0, 18000}, {10, false, 5000, 9000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bestGPS);
    config->upgradeTemplates = {MakeUpgrade("coins", UpgradeType::AllGold, 2)};
    FreshBoot();
    if (c.goldUpgrade) {
      ASSERT_TRUE(Upgrades().TryUnlockNewUpgrade(config->upgradeTemplates[0]));
    }
    Unlock();
    // Set before the countdown ends, so the offer is valued with this rate.
    Spawner().bestGPS = c.bestGPS;
    // If the boost counted, the last row would be worth 18000 instead of 9000.
    Rewards().boostTimeRemaining = c.boost;
    ready = 0;
    RunSeconds(30.25, 0.25);
    ASSERT_EQ(ready, 1);
    EXPECT_DOUBLE_EQ(RewardController::OfflineGold, c.worth);

    const double gold = Profile().Gold.Amount();
    const double earned = Profile().Gold.TotalGained();
    // Pays without a video and starts the next countdown.
    Rewards().AwardGoldBonus();
    EXPECT_DOUBLE_EQ(Profile().Gold.Amount(), gold + c.worth);
    EXPECT_DOUBLE_EQ(Profile().Gold.TotalGained(), earned + c.worth);  // gold earned in the world
    EXPECT_GE(Rewards().nextGoldBonus, RewardController::GoldBonusTimeMin);
    ASSERT_NE(analytics->Last("Rewarded Gold Bonus"), nullptr);
    EXPECT_EQ(analytics->Last("Rewarded Gold Bonus")->params[0].first, "HasDisabledAds");
  }
}

TEST_F(RewardControllerTest, AWorldResetWithdrawsTheOfferButKeepsTheBoost) {
  Boot();
  Unlock();
  Rewards().AddBoostTime();
  RunSeconds(30.25, 0.25);
  ASSERT_TRUE(Rewards().IsGoldBonusOnOffer());
  restarts = 0;
  Rewards().PrestigeAccount();
  EXPECT_FALSE(Rewards().IsGoldBonusOnOffer());
  EXPECT_EQ(restarts, 1);
  EXPECT_EQ(RewardController::OfflineGold, 500);
  // The boost has lost just the 30.25 seconds of play and nothing through the reset.
  EXPECT_NEAR(Rewards().boostTimeRemaining, 14400.f - 30.25f, 0.01f);
}

// With ads removed the offers pay at once; the tag is reported with the reward.
TEST_F(RewardControllerTest, WithAdsRemovedTheVideoOffersRewardAtOnce) {
  auto adFree = MakeUpgrade("ad_free", UpgradeType::Other, 0);
  adFree->isPrestige = true;
  adFree->UpgradeTags = {UpgradeTags::RemoveAds};
  config->upgradeTemplates = {adFree};
  Boot();
  Unlock();
  // Removed ads do not help while the countdown is still running: without an offer there is
  // nothing to collect.
  EXPECT_FALSE(Rewards().CollectGoldBonusWithVideo());  // nothing on offer yet
  // No ad service is installed in this test, so the reward has to arrive within the call itself.
  EXPECT_TRUE(Rewards().ExtendBoostWithVideo());
  EXPECT_EQ(Rewards().boostTimeRemaining, 14400.f);
  EXPECT_EQ(std::get<bool>(analytics->Last("Rewarded Add Boost")->params[0].second), true);

  RunSeconds(30.25, 0.25);
  const double gold = Profile().Gold.Amount();
  EXPECT_TRUE(Rewards().CollectGoldBonusWithVideo());
  EXPECT_DOUBLE_EQ(Profile().Gold.Amount(), gold + 500);
  EXPECT_EQ(std::get<bool>(analytics->Last("Rewarded Gold Bonus")->params[0].second), true);
}

// The offers go through the rewarded-video controller: only a video watched to the end pays.
TEST_F(RewardControllerTest, VideoOffersPayOnlyForAFinishedVideo) {
  auto ads = std::make_shared<engine::ScriptedAdService>();
  engine::Ads::SetService(ads);
  Boot();
  Unlock();
  ads->Update();  // initialisation done

  // Results are used up in order: the first video is skipped, the second is watched to the end.
  ads->QueueResult(engine::AdResult::Skipped);
  ads->QueueResult(engine::AdResult::Finished);
  // True means that the video was started and not that it will pay; this one is skipped and leaves
  // the boost at 0.
  EXPECT_TRUE(Rewards().ExtendBoostWithVideo());
  ads->Update();
  EXPECT_EQ(Rewards().boostTimeRemaining, 0.f);
  EXPECT_TRUE(Rewards().ExtendBoostWithVideo());
  EXPECT_EQ(Rewards().boostTimeRemaining, 0.f);  // not before the video has finished
  ads->Update();
  EXPECT_EQ(Rewards().boostTimeRemaining, 14400.f);
  EXPECT_EQ(ads->Shows(), (std::vector<std::string>{"ExtendBoost", "ExtendBoost"}));

  RunSeconds(30.25, 0.25);
  ASSERT_TRUE(Rewards().IsGoldBonusOnOffer());
  ads->SetReady(false);
  // With no video ready the request fails, and the offer stays open for another try.
  EXPECT_FALSE(Rewards().CollectGoldBonusWithVideo());
  EXPECT_TRUE(Rewards().IsGoldBonusOnOffer());
  ads->SetReady(true);
  const double gold = Profile().Gold.Amount();
  // No queued result is left here; the payment below shows that the service then finishes the
  // video.
  EXPECT_TRUE(Rewards().CollectGoldBonusWithVideo());
  ads->Update();
  EXPECT_DOUBLE_EQ(Profile().Gold.Amount(), gold + 500);
  EXPECT_FALSE(Rewards().IsGoldBonusOnOffer());
  EXPECT_EQ(ads->Shows().back(), "ExtraGold");
}

}  // namespace
}  // namespace bastivor
