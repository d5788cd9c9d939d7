#include "engine/services/desktop_ad_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"

namespace {

using engine::AdResult;
using engine::DesktopAdService;
using engine::Time;

// Keeps one list per kind of notification. That suits counting and comparing each kind, but the
// order between kinds is not recorded.
class Listener : public engine::AdListener {
 public:
  void OnAdsReady(const std::string& p) override { ready.push_back(p); }
  void OnAdsDidError(const std::string& m) override { errors.push_back(m); }
  void OnAdsDidStart(const std::string& p) override { started.push_back(p); }
  void OnAdsDidFinish(const std::string& p, AdResult r) override { finished.push_back({p, r}); }
  std::vector<std::string> ready, errors, started;
  std::vector<std::pair<std::string, AdResult>> finished;
};

// The service as the game program makes it: 1.5 s to initialise, 5 s videos, the game's placements.
// Frames of real time are stepped through the engine clock, as the frame loop does.
class DesktopAdServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    ads_.AddListener(&listener_);
  }
  // One test sets the time scale to zero, which must not leak into the next.
  void TearDown() override { Time::Reset(); }
  // Steps of a quarter second add up exactly, so the boundaries below are exact too.
  void Frames(double seconds, double step = 0.25) {
    // The small slack guards against steps that are not exact in binary. Eight steps of 0.1 sum to
    // just under 0.8, and without it a ninth frame would run.
    for (double t = 0; t < seconds - 1e-9; t += step) {
      // The clock moves first, so that Update already sees the time of this frame.
      Time::Advance(step);
      ads_.Update();
    }
  }
  void InitializeAndWait() {
    ads_.Initialize("4817263", false);
    // Seven frames, one more than the 1.5 seconds need.
    Frames(1.75);
    // An ASSERT inside a helper only leaves the helper; the calling test records the failure but
    // carries on.
    ASSERT_TRUE(ads_.IsReady());
    // Drops the ready notifications from initialising, so a test counts only those that come
    // later.
    listener_.ready.clear();
  }

  DesktopAdService ads_{{5.0, 1.5, {"OfflineGold", "ExtraGold", "ExtendBoost"}}};
  Listener listener_;
};

TEST_F(DesktopAdServiceTest, InitialisingTakesItsMomentThenEveryPlacementIsReady) {
  ads_.Initialize("4817263", true);
  EXPECT_TRUE(ads_.Initializing());
  // Five frames reach 1.25 seconds, one short of the boundary. The single frame further down lands
  // exactly on 1.5 and completes the initialising.
  Frames(1.25);
  EXPECT_FALSE(ads_.IsInitialized());
  EXPECT_FALSE(ads_.IsReady("ExtraGold"));
  EXPECT_TRUE(listener_.ready.empty());
  Frames(0.25);
  EXPECT_TRUE(ads_.IsInitialized());
  EXPECT_TRUE(ads_.IsReady("ExtendBoost"));
  EXPECT_FALSE(ads_.IsReady("Interstitial")) << "only the placements the service was given";
  EXPECT_TRUE(ads_.TestMode());
  EXPECT_EQ(listener_.ready, (std::vector<std::string>{"OfflineGold", "ExtraGold", "ExtendBoost"}));
}

TEST_F(DesktopAdServiceTest, AVideoWatchedToItsEndFinishesOnRealTime) {
  InitializeAndWait();
  // The game clock may be paused behind the card; the player's seconds still pass.
  Time::SetTimeScale(0);
  ads_.Show("ExtendBoost");
  EXPECT_TRUE(ads_.Playing());
  EXPECT_FALSE(ads_.IsReady()) << "one video at a time";
  EXPECT_EQ(ads_.PlayingPlacement(), "ExtendBoost");
  Frames(0.25);
  EXPECT_EQ(listener_.started, (std::vector<std::string>{"ExtendBoost"}));
  Frames(2.75);
  // Three seconds of the five have played. Comparing doubles for equality is fine here, as
  // quarters are exact.
  EXPECT_EQ(ads_.SecondsLeft(), 2.0);
  EXPECT_TRUE(listener_.finished.empty());
  Frames(1.75);
  EXPECT_TRUE(listener_.finished.empty()) << "a quarter second of video is left";
  Frames(0.25);
  ASSERT_EQ(listener_.finished.size(), 1u);
  EXPECT_EQ(listener_.finished[0], std::make_pair(std::string("ExtendBoost"), AdResult::Finished));
  EXPECT_FALSE(ads_.Playing());
  EXPECT_EQ(ads_.SecondsLeft(), 0);
  EXPECT_TRUE(ads_.IsReady()) << "ready for the next one";
  // The end of a video announces all three placements again, not just the one that played, since
  // only one video can run at a time.
  EXPECT_EQ(listener_.ready.size(), 3u);
}

TEST_F(DesktopAdServiceTest, ClosingTheCardEarlyIsSkipped) {
  InitializeAndWait();
  ads_.Show("ExtraGold");
  Frames(4.0);
  // Playing stops at once, one second before the end, but the Skipped result waits for the next
  // Update.
  ads_.Close();
  EXPECT_FALSE(ads_.Playing());
  EXPECT_TRUE(listener_.finished.empty()) << "results arrive from Update only";
  Frames(0.25);
  ASSERT_EQ(listener_.finished.size(), 1u);
  EXPECT_EQ(listener_.finished[0].second, AdResult::Skipped);
  // Far longer than the second that was left, so a timer still running would have reported a
  // second finish by now.
  Frames(5.0);
  EXPECT_EQ(listener_.finished.size(), 1u) << "a closed video never finishes as well";
  ads_.Close();  // nothing playing: nothing happens
  Frames(0.25);
  EXPECT_EQ(listener_.finished.size(), 1u);
}

TEST_F(DesktopAdServiceTest, ShowsThatCannotPlayFailWithAReason) {
  struct Case {
    const char* name;
    bool initialise;
    bool playing;
    const char* placement;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"before initialising", false, false, "ExtraGold", "not initialised"},
      {"while initialising", true, false, "ExtraGold", "still initialising"},
      {"while another plays", true, true, "ExtraGold", "an ad is already playing"},
      {"unknown placement", true, false, "Banner", "no placement named \"Banner\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case that plays a video moves the clock, and each case should start from zero.
    Time::Reset();
    DesktopAdService ads({5.0, 1.5, {"ExtraGold", "ExtendBoost"}});
    Listener listener;
    ads.AddListener(&listener);
    if (c.initialise) ads.Initialize("4817263", false);
    if (c.playing) {
      // A single step past 1.5 seconds, after which Update completes the initialising and the show
      // can begin.
      Time::Advance(2.0);
      ads.Update();
      ads.Show("ExtendBoost");
      ads.Update();
      // Forgets the start of the first video. Assigning keeps the object at the same address, so
      // it stays registered.
      listener = Listener();
    }
    // In the "Banner" case no time has passed since Initialize, so an unknown name is reported
    // ahead of the initialising still under way.
    ads.Show(c.placement);
    ads.Update();
    EXPECT_EQ(listener.errors, (std::vector<std::string>{c.error}));
    ASSERT_EQ(listener.finished.size(), 1u);
    EXPECT_EQ(listener.finished[0], std::make_pair(std::string(c.placement), AdResult::Failed));
    EXPECT_TRUE(listener.started.empty());
    // The listener is destroyed before the service, being declared later, so it is taken off while
    // both still exist.
    ads.RemoveListener(&listener);
  }
}

TEST_F(DesktopAdServiceTest, AGameIdThatIsNotSevenDigitsNeverInitialises) {
  // Empty, one digit short, one digit too many, and the right length with a letter in it.
  for (const char* id : {"", "123456", "12345678", "12a4567"}) {
    SCOPED_TRACE(id);
    DesktopAdService ads({5.0, 1.5, {"ExtraGold"}});
    Listener listener;
    ads.AddListener(&listener);
    ads.Initialize(id, false);
    // Well past the 1.5 seconds, so an initialising that was merely slow would have completed.
    Time::Advance(10);
    ads.Update();
    EXPECT_FALSE(ads.IsInitialized());
    ASSERT_EQ(listener.errors.size(), 1u);
    EXPECT_NE(listener.errors[0].find("not a 7-digit number"), std::string::npos);
    ads.RemoveListener(&listener);
  }
}

}  // namespace
