/*
 * Pins down how an ad service talks to its listeners, using a service whose outcomes the test
 * scripts. Calls such as Show and RaiseReady only queue notifications, and Update hands them out.
 * The fixture registers a recording listener and initialises the service, so a test drives the
 * service, calls Update and compares the full sequence of lines heard. Tests that need a failed
 * initialisation or self-removing listeners build their own service instead.
 */
#include "engine/services/ad_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/scripted_ad_service.h"

namespace {

using engine::AdResult;
using engine::ScriptedAdService;

// Writes every notification it hears as one line, so a test can compare whole sequences.
class RecordingListener : public engine::AdListener {
 public:
  void OnAdsReady(const std::string& p) override { heard.push_back("ready " + p); }
  void OnAdsDidError(const std::string& m) override { heard.push_back("error " + m); }
  void OnAdsDidStart(const std::string& p) override { heard.push_back("start " + p); }
  void OnAdsDidFinish(const std::string& p, AdResult r) override {
    heard.push_back("finish " + p + " " + engine::AdResultName(r));
  }
  std::vector<std::string> heard;
};

class ScriptedAdServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Initialising queues nothing of its own here: the first sequence compared below starts with
    // the ready line that its test raised.
    ads_.AddListener(&listener_);
    ads_.Initialize("1234567", true);
  }
  ScriptedAdService ads_;
  RecordingListener listener_;
};

TEST_F(ScriptedAdServiceTest, NotificationsWaitForUpdateAndComeInOrder) {
  ads_.RaiseReady("ExtraGold");
  ads_.Show("ExtraGold");
  EXPECT_TRUE(listener_.heard.empty()) << "nothing may reach a listener outside Update";
  ads_.Update();
  EXPECT_EQ(listener_.heard,
            (std::vector<std::string>{"ready ExtraGold", "start ExtraGold", "finish ExtraGold Finished"}));
  // The queue is empty by now, so the count stays at the three lines of the first Update.
  ads_.Update();
  EXPECT_EQ(listener_.heard.size(), 3u) << "each notification is delivered once";
}

TEST_F(ScriptedAdServiceTest, QueuedResultsAreUsedInOrderThenTheDefault) {
  // Two results for three shows: the first show takes Skipped, the second Failed, and the third
  // finds nothing queued and falls back to Finished.
  ads_.QueueResult(AdResult::Skipped);
  ads_.QueueResult(AdResult::Failed);
  for (int i = 0; i < 3; ++i) ads_.Show("ExtendBoost");
  ads_.Update();
  EXPECT_EQ(listener_.heard,
            (std::vector<std::string>{"start ExtendBoost", "finish ExtendBoost Skipped", "finish ExtendBoost Failed",
                                      "start ExtendBoost", "finish ExtendBoost Finished"}));
  EXPECT_EQ(ads_.Shows().size(), 3u);
}

TEST_F(ScriptedAdServiceTest, AShowThatIsNotReadyFailsWithAnErrorAndKeepsTheScriptedResult) {
  ads_.SetPlacementReady("ExtraGold", false);
  // Queued before the refused show on purpose. The refusal must not use it up, so Skipped is still
  // there for ExtendBoost.
  ads_.QueueResult(AdResult::Skipped);
  // Without a name the question is about the service as a whole, so one placement being off does
  // not make it false.
  EXPECT_TRUE(ads_.IsReady());
  EXPECT_FALSE(ads_.IsReady("ExtraGold"));
  ads_.Show("ExtraGold");
  ads_.Show("ExtendBoost");
  ads_.Update();
  // A refused show gives an error and then a Failed finish with no start, so a caller waiting for
  // the finish still gets its answer.
  EXPECT_EQ(listener_.heard,
            (std::vector<std::string>{"error placement ExtraGold is not ready", "finish ExtraGold Failed",
                                      "start ExtendBoost", "finish ExtendBoost Skipped"}));
}

TEST_F(ScriptedAdServiceTest, InitialisationCanBeScriptedToFail) {
  // A separate service, because SetUp has already initialised the fixture's one.
  ScriptedAdService ads;
  ads.SetInitializeSucceeds(false);
  ads.Initialize("7654321", false);
  EXPECT_FALSE(ads.IsInitialized());
  EXPECT_FALSE(ads.IsReady()) << "a service that is not initialised is never ready";
  // Stops the test before the indexing below if no call was recorded.
  ASSERT_EQ(ads.InitializeCalls().size(), 1u);
  EXPECT_EQ(ads.InitializeCalls()[0].gameId, "7654321");
  EXPECT_FALSE(ads.InitializeCalls()[0].testMode);
}

// A listener that leaves as soon as it hears anything, taking a second listener with it.
class LeavingListener : public RecordingListener {
 public:
  LeavingListener(engine::AdService& s, engine::AdListener* other) : service(s), other(other) {}
  void OnAdsReady(const std::string& p) override {
    RecordingListener::OnAdsReady(p);
    // Both removals happen inside a callback, while the service is still delivering, so its walk
    // over the listeners must survive the list shrinking under it.
    service.RemoveListener(this);
    service.RemoveListener(other);
  }
  engine::AdService& service;
  engine::AdListener* other;
};

TEST_F(ScriptedAdServiceTest, AListenerRemovedDuringDeliveryIsNotCalledAgain) {
  ScriptedAdService ads;
  RecordingListener later;
  LeavingListener leaving(ads, &later);
  ads.AddListener(&leaving);
  ads.AddListener(&later);
  ads.AddListener(&later);  // twice is still once
  EXPECT_EQ(ads.ListenerCount(), 2u);
  ads.RaiseReady("ExtraGold");
  ads.RaiseReady("ExtendBoost");
  ads.Update();
  // Two ready notifications were queued. The first removes both listeners, so the second finds
  // nobody and "ready ExtendBoost" is never heard.
  EXPECT_EQ(leaving.heard, (std::vector<std::string>{"ready ExtraGold"}));
  // It was registered after the leaving listener, so it was gone before its turn came, even for
  // the notification already being delivered.
  EXPECT_TRUE(later.heard.empty());
  EXPECT_EQ(ads.ListenerCount(), 0u);
}

}  // namespace
