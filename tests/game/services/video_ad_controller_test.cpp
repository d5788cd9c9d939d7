/*
 * Checks the controller that stands between the game and the ad service: a request is either
 * answered at once, when ads are removed or none can be shown, or later when the service is
 * updated. Either way the caller's callback runs first and the return event follows. A journal
 * records both in one list, so comparing it checks order as well as content. Tests set up the
 * scripted service first and create the controller afterwards, as its construction already
 * initialises the service.
 */
#include "game/services/video_ad_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/services/scripted_ad_service.h"
#include "game/progression/upgrade_controller.h"

namespace bastivor {
namespace {

using engine::AdResult;

// A controller over a scripted service that is initialised and ready, a journal of everything the
// caller sees (callbacks and the return event, in order), and no RemoveAds tag unless a test grants it.
class VideoAdControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tags are static, so a RemoveAds left by another test would make every request succeed
    // without an ad.
    UpgradeController::UpgradeTags.clear();
    engine::Ads::SetService(ads_);
  }
  void TearDown() override {
    controller_.reset();
    engine::Ads::SetService(nullptr);
    UpgradeController::UpgradeTags.clear();
  }
  // Created on first use, which lets a test change the service, or remove it, before the
  // constructor sees it.
  VideoAdController& Controller() {
    if (!controller_) controller_ = std::make_unique<VideoAdController>();
    return *controller_;
  }
  VideoAdController::OnAdFinishedCallback Callback(const std::string& name) {
    return [this, name](AdShowResult r) { journal_.push_back(name + " " + AdShowResultName(r)); };
  }

  std::shared_ptr<engine::ScriptedAdService> ads_ = std::make_shared<engine::ScriptedAdService>();
  std::unique_ptr<VideoAdController> controller_;
  std::vector<std::string> journal_;
  // Declared after the journal and therefore destroyed before it, so the subscription never
  // outlives the list it writes to.
  engine::Subscription returned_ =
      VideoAdController::OnVideoAdReturn.Subscribe([this] { journal_.push_back("return"); });
  engine::LogCapture log_;
};

TEST_F(VideoAdControllerTest, RegistersAndInitialisesTheServiceOnce) {
  Controller();
  EXPECT_EQ(ads_->ListenerCount(), 1u);
  ASSERT_EQ(ads_->InitializeCalls().size(), 1u);
  EXPECT_FALSE(ads_->InitializeCalls()[0].testMode) << "real ads, not test ads";
  controller_.reset();
  EXPECT_EQ(ads_->ListenerCount(), 0u) << "a destroyed controller is not called";
}

TEST_F(VideoAdControllerTest, EachResultOfAShownAdReachesTheCallbackThenTheReturnEvent) {
  struct Case {
    PlacementID placement;
    AdResult serviceResult;
    std::vector<std::string> journal;
    const char* logLine;
  };
  const std::vector<Case> cases = {
      {PlacementID::ExtendBoost,
       AdResult::Finished,
       {"cb Finished", "return"},
       "Ad finished: ExtendBoost with Finished"},
      {PlacementID::ExtraGold, AdResult::Skipped, {"cb Skipped", "return"}, "Ad finished: ExtraGold with Skipped"},
      {PlacementID::ExtraGold, AdResult::Failed, {"cb Failed", "return"}, "Ad finished: ExtraGold with Failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(PlacementName(c.placement) + std::string(" ") + engine::AdResultName(c.serviceResult));
    journal_.clear();
    // The queued result is used by the next show; nothing is delivered until Update.
    ads_->QueueResult(c.serviceResult);
    EXPECT_TRUE(Controller().ShowRewardedVideo(c.placement, Callback("cb")));
    EXPECT_EQ(ads_->Shows().back(), PlacementName(c.placement));
    EXPECT_TRUE(journal_.empty()) << "a shown ad answers later, from the service";
    ads_->Update();
    EXPECT_EQ(journal_, c.journal);
    // The log is not cleared between cases, but each line names both placement and result, so no
    // case can pass on another's line.
    EXPECT_TRUE(log_.Contains(c.logLine));
  }
  EXPECT_TRUE(log_.Contains("Ad started: ExtendBoost"));
}

TEST_F(VideoAdControllerTest, NotReadyFailsAtOnceAndReinitialisesOnlyAServiceThatIsNotInitialised) {
  // Only readiness is taken away; the service still counts as initialised, which is what decides
  // against a retry.
  ads_->SetReady(false);
  EXPECT_FALSE(Controller().ShowRewardedVideo(PlacementID::ExtendBoost, Callback("cb")));
  EXPECT_EQ(journal_, (std::vector<std::string>{"cb Failed", "return"}));
  EXPECT_TRUE(ads_->Shows().empty());
  // This one call came from the controller's construction.
  EXPECT_EQ(ads_->InitializeCalls().size(), 1u) << "initialised but busy: no retry";

  ads_->SetInitialized(false);
  journal_.clear();
  EXPECT_FALSE(Controller().ShowRewardedVideo(PlacementID::ExtraGold, Callback("cb")));
  EXPECT_EQ(journal_, (std::vector<std::string>{"cb Failed", "return"}));
  EXPECT_EQ(ads_->InitializeCalls().size(), 2u) << "the one retry: initialise again";
}

TEST_F(VideoAdControllerTest, RemoveAdsGrantsTheRewardAtOnceWithoutTouchingTheService) {
  // The constructor's attempt fails and leaves the service uninitialised, so a request that went
  // to the service would try again and raise the count to 2.
  ads_->SetInitializeSucceeds(false);
  Controller();
  // Granted after the controller exists, so the tag has to be looked up at each request.
  UpgradeController::UpgradeTags.insert(UpgradeTags::RemoveAds);
  bool returned = false;
  const bool result = Controller().ShowRewardedVideo(PlacementID::ExtendBoost, [&](AdShowResult r) {
    journal_.push_back(std::string("cb ") + AdShowResultName(r));
    returned = true;
  });
  EXPECT_TRUE(returned) << "the callback runs before ShowRewardedVideo returns";
  EXPECT_TRUE(result);
  EXPECT_EQ(journal_, (std::vector<std::string>{"cb Finished", "return"}));
  EXPECT_TRUE(ads_->Shows().empty());
  EXPECT_EQ(ads_->InitializeCalls().size(), 1u) << "no initialisation is attempted";
}

TEST_F(VideoAdControllerTest, TheCallbackSlotHoldsTheLatestRequestAndIsNeverCleared) {
  ads_->QueueResult(AdResult::Finished);
  ads_->QueueResult(AdResult::Skipped);
  Controller().ShowRewardedVideo(PlacementID::ExtendBoost, Callback("first"));
  Controller().ShowRewardedVideo(PlacementID::ExtraGold, Callback("second"));
  // One update delivers both queued results in order, Finished and then Skipped. The first
  // callback was replaced by the second request and never hears of its ad.
  ads_->Update();
  EXPECT_EQ(journal_, (std::vector<std::string>{"second Finished", "return", "second Skipped", "return"}))
      << "results are not matched with placements: both go to the latest callback";

  journal_.clear();
  // This name was not requested here, and the stored callback is called all the same.
  ads_->RaiseFinish("OfflineGold", AdResult::Finished);
  ads_->Update();
  EXPECT_EQ(journal_, (std::vector<std::string>{"second Finished", "return"}))
      << "a finish without a new request calls the stored callback again";
}

TEST_F(VideoAdControllerTest, ACallbackMayAskForTheNextAd) {
  // Only the first show has a queued result; the retry gets the service's default, Finished.
  ads_->QueueResult(AdResult::Skipped);
  Controller().ShowRewardedVideo(PlacementID::ExtendBoost, [&](AdShowResult r) {
    journal_.push_back(std::string("first ") + AdShowResultName(r));
    // The new request replaces the stored callback while the old one is still running, yet the
    // first ad's return event must still come before the retry's answer.
    if (r == AdShowResult::Skipped) Controller().ShowRewardedVideo(PlacementID::ExtendBoost, Callback("retry"));
  });
  ads_->Update();
  ads_->Update();
  EXPECT_EQ(journal_, (std::vector<std::string>{"first Skipped", "return", "retry Finished", "return"}));
}

TEST_F(VideoAdControllerTest, ServiceNotificationsBecomeEventsAndLogLines) {
  int ready = 0;
  auto sub = VideoAdController::OnVideoAdReady.Subscribe([&] { ++ready; });
  Controller();
  // Raised notifications wait in the service like results do, so the ready counter is only read
  // after Update.
  ads_->RaiseReady("ExtraGold");
  ads_->RaiseReady("SomethingElse");
  ads_->RaiseError("network unreachable");
  ads_->Update();
  EXPECT_EQ(ready, 2) << "whatever the placement";
  const auto lines = log_.Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const auto& l) {
    // The service's name is put in front of the message it reported.
    return l.level == engine::LogLevel::Error && l.text == "ScriptedAds: network unreachable";
  }));
}

TEST_F(VideoAdControllerTest, ReadinessInGeneralAndPerPlacement) {
  // Blocking a single placement must not make the controller unready as a whole.
  ads_->SetPlacementReady("ExtraGold", false);
  EXPECT_TRUE(Controller().IsReady());
  EXPECT_FALSE(Controller().IsReady(PlacementID::ExtraGold));
  EXPECT_TRUE(Controller().IsReady(PlacementID::ExtendBoost));
}

TEST_F(VideoAdControllerTest, WithoutAServiceEveryRequestFails) {
  // Removed before the controller is first created. The caller still gets its answer, so no game
  // code is left waiting for a callback.
  engine::Ads::SetService(nullptr);
  EXPECT_FALSE(Controller().IsReady());
  EXPECT_FALSE(Controller().ShowRewardedVideo(PlacementID::ExtraGold, Callback("cb")));
  EXPECT_EQ(journal_, (std::vector<std::string>{"cb Failed", "return"}));
}

}  // namespace
}  // namespace bastivor
