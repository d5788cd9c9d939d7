/*
 * Checks the gems paid for each tenth stage reached, from the button that offers them to the
 * profile that remembers them. The spawner's maximumLevel says how far the player came and the
 * profile's maxRewardedLevel how far he was paid; the next reward is ten stages above the latter.
 * A claim pays 50 premium, raises maxRewardedLevel, hides the button and leaves an analytics
 * record. The button returns on a later frame if another reward is due.
 */
#include "game/ui/stage_reward/stage_reward_ui.h"

#include "engine/ui/text.h"
#include "game/ui/screens_fixture.h"
#include "game/ui/stage_reward/stage_reward_builder.h"

namespace bastivor {
namespace {

class StageRewardUITest : public testing_screens::ScreensTest {
 protected:
  // The stage is set after the boot and before the panel is built, so the first frame already sees
  // it.
  void StartWithHighestStage(std::int64_t stage) {
    BootInterface();
    Spawner().maximumLevel = stage;
    reward = BuildStageReward(*content, 154.f, 126.f);
    Step();
  }
  std::string ClaimText() { return Find("ClaimText")->GetComponent<engine::Text>()->text(); }
  // Lists the stages in the order they were claimed, leaving out records of other events. The
  // stage is recorded as text, so std::get would throw if it became a number.
  std::vector<std::string> ClaimedStages() {
    std::vector<std::string> stages;
    for (const auto& r : analytics->records) {
      if (r.name != "Stage Gems Claimed") continue;
      EXPECT_EQ(r.params.at(0).first, "Stage");
      stages.push_back(std::get<std::string>(r.params.at(0).second));
    }
    return stages;
  }
  StageRewardUI* reward = nullptr;
};

TEST_F(StageRewardUITest, NothingWaitsBelowStageTen) {
  StartWithHighestStage(9);
  StepFor(0.1);
  EXPECT_FALSE(Shown("ClaimButton"));
  EXPECT_EQ(Find("RewardText")->GetComponent<engine::Text>()->text(), "+50");
  const double premium = Profile().Premium.Amount();
  // Called directly because the hidden button cannot be tapped: the method itself must refuse, not
  // just the interface.
  reward->ClaimReward();
  EXPECT_DOUBLE_EQ(Profile().Premium.Amount(), premium);
  EXPECT_TRUE(ClaimedStages().empty());
}

TEST_F(StageRewardUITest, StageTenPaysOnceAndHidesTheButton) {
  StartWithHighestStage(10);
  Step();
  ASSERT_TRUE(Shown("ClaimButton"));
  EXPECT_EQ(ClaimText(), "Stage 10 Reward!");
  const double premium = Profile().Premium.Amount();
  TapOn("ClaimButton");
  EXPECT_DOUBLE_EQ(Profile().Premium.Amount(), premium + 50);
  EXPECT_EQ(Profile().maxRewardedLevel, 10);
  EXPECT_FALSE(Shown("ClaimButton"));
  StepFor(0.1);
  EXPECT_FALSE(Shown("ClaimButton"));
}

TEST_F(StageRewardUITest, AtStageThirtyFiveThreePressesPayTenTwentyAndThirtyOnceEach) {
  StartWithHighestStage(35);
  const double premium = Profile().Premium.Amount();
  for (const char* expected : {"Stage 10 Reward!", "Stage 20 Reward!", "Stage 30 Reward!"}) {
    // Each claim hides the button, and this frame brings it back with the next stage's caption.
    Step();
    ASSERT_TRUE(Shown("ClaimButton")) << expected;
    EXPECT_EQ(ClaimText(), expected);
    TapOn("ClaimButton");
    TapAt(CentreOf(*Find("ClaimButton")));  // the same frame: the button is gone, nothing more is paid
  }
  // Three claims of 50. If a second tap in the same frame had paid, the sum would be higher and a
  // stage would appear early.
  EXPECT_DOUBLE_EQ(Profile().Premium.Amount(), premium + 150);
  EXPECT_EQ(Profile().maxRewardedLevel, 30);
  EXPECT_EQ(ClaimedStages(), (std::vector<std::string>{"10", "20", "30"}));
  StepFor(0.2);
  EXPECT_FALSE(Shown("ClaimButton")) << "until stage 40";
  reward->ClaimReward();
  EXPECT_DOUBLE_EQ(Profile().Premium.Amount(), premium + 150);

  Spawner().maximumLevel = 40;
  Step();
  EXPECT_EQ(ClaimText(), "Stage 40 Reward!");
}

TEST_F(StageRewardUITest, APrestigeDoesNotMakeClaimedRewardsClaimableAgain) {
  StartWithHighestStage(20);
  Step();
  TapOn("ClaimButton");
  // Stage 20 is offered only after this frame, so the second tap needs it.
  Step();
  TapOn("ClaimButton");
  ASSERT_EQ(Profile().maxRewardedLevel, 20);
  // Gives the prestige enough gained gold to go by before it is asked for.
  Profile().Gold.totalGained = 2e8;
  game->DoPrestige(false);
  StepFor(0.1);
  EXPECT_FALSE(Shown("ClaimButton"));
  EXPECT_EQ(Profile().maxRewardedLevel, 20);
}

// The caption was cut to "Stage 10 ..." on the battlefield; it must read whole, up to the last stage,
// wrapped onto two lines in its slot of the overlay strip.
TEST_F(StageRewardUITest, TheClaimCaptionFitsWholeUpToTheLastStage) {
  StartWithHighestStage(15000);
  engine::Text* claim = Find("ClaimText")->GetComponent<engine::Text>();
  // Setting the rewarded stage directly avoids claiming one by one: 0 offers stage 10, the
  // shortest caption, and 14990 offers stage 15000, the longest.
  for (const std::int64_t rewarded : {0, 14990}) {
    Profile().maxRewardedLevel = rewarded;
    Step();
    engine::UiLayout::Run();
    const engine::ScreenRect box = claim->rectTransform()->screenRect();
    const std::string shown = claim->DisplayedText(box.width);
    EXPECT_EQ(shown.find("..."), std::string::npos) << shown;
    // Wrapping may avoid the dots yet overflow downwards, so the height of the wrapped text is
    // measured too.
    EXPECT_LE(engine::Text::Measure(shown, claim->fontSize(), claim->bold()).y, box.height) << shown;
  }
  EXPECT_EQ(claim->text(), "Stage 15000 Reward!");
  engine::UiLayout::Run();
  EXPECT_EQ(claim->DisplayedText(claim->rectTransform()->screenRect().width), "Stage 15000\nReward!");
}

}  // namespace
}  // namespace bastivor
