/*
 * Feeds LifetimeStats directly, with no save involved, to pin the rules of its update methods:
 * counts and sums stop at a limit instead of overflowing, and negative or non-finite input changes
 * nothing. Best stages are kept per world in rising order, with the oldest worlds dropped first.
 */
#include "game/persistence/lifetime_stats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace bastivor {
namespace {

using Best = LifetimeStats::WorldBest;

TEST(LifetimeStatsTest, CountsStopAtTheirLimitsAndRefuseWhatNoPlayGives) {
  LifetimeStats s;
  // One below the limit: the first kill reaches it and the second must leave it there.
  s.enemiesKilled = LifetimeStats::kMostCount - 1;
  s.CountKill();
  s.CountKill();
  EXPECT_EQ(s.enemiesKilled, LifetimeStats::kMostCount);
  s.CountLevelsBought(0);
  s.CountLevelsBought(-3);
  EXPECT_EQ(s.levelsBought, 0);
  // Adding the largest 64-bit value to 5 would overflow, so the limit has to be applied before the
  // sum is formed.
  s.levelsBought = 5;
  s.CountLevelsBought(std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(s.levelsBought, LifetimeStats::kMostCount);

  s.AddPlayTime(-1);
  s.AddPlayTime(std::nan(""));
  s.AddPlayTime(std::numeric_limits<double>::infinity());
  EXPECT_EQ(s.secondsPlayed, 0);
  s.AddPlayTime(2e12);
  EXPECT_EQ(s.secondsPlayed, 1e12);

  s.AddOfflineGold(-5, 1e300);
  s.AddOfflineGold(std::numeric_limits<double>::infinity(), 1e300);
  EXPECT_EQ(s.offlineGold, 0);
  // Two times 9e299 would be 1.8e300, so the second call is cut to the cap passed in.
  s.AddOfflineGold(9e299, 1e300);
  s.AddOfflineGold(9e299, 1e300);
  EXPECT_EQ(s.offlineGold, 1e300);

  s.NoteGoldRate(40);
  s.NoteGoldRate(12);
  s.NoteGoldRate(std::nan(""));
  EXPECT_EQ(s.bestGoldRate, 40);
  s.CountPrestige(false);
  s.CountPrestige(true);
  s.CountPrestige(true);
  EXPECT_EQ(s.freePrestiges, 1);
  EXPECT_EQ(s.keepWorldPrestiges, 2);
}

TEST(LifetimeStatsTest, EachWorldKeepsItsBestStageAndOnlyTheLatestWorldsAreKept) {
  LifetimeStats s;
  s.ReachStage(1, 1);
  s.ReachStage(1, 14);
  s.ReachStage(1, 9);   // played again lower: the best stands
  s.ReachStage(3, 2);   // a world may pass without a stage (prestiged before its first tower)
  s.ReachStage(2, 50);  // an earlier world never comes back
  EXPECT_EQ(s.bestStages, (std::vector<Best>{{1, 14}, {3, 2}}));
  EXPECT_EQ(s.BestStageOf(1), 14);
  EXPECT_EQ(s.BestStageOf(2), 0);

  // Adds 100 worlds to the two already held, 1 and 3. Both of those fall out and world 4 becomes
  // the first.
  for (std::int64_t w = 4; w <= 103; ++w) s.ReachStage(w, w * 10);
  ASSERT_EQ(s.bestStages.size(), LifetimeStats::kMostWorldsKept);
  EXPECT_EQ(s.bestStages.front(), (Best{4, 40}));
  EXPECT_EQ(s.bestStages.back(), (Best{103, 1030}));
  EXPECT_EQ(s.BestStageOf(1), 0);
}

TEST(LifetimeStatsTest, GoldEarnedIsThePastWorldsAndThisOneUpToTheCap) {
  LifetimeStats s;
  s.BankWorldGold(2e8, 1e300);
  s.BankWorldGold(-1, 1e300);
  EXPECT_EQ(s.GoldEarned(5, 1e300), 200000005);
  // A gold figure that is not a number counts as nothing, leaving the banked 2e8.
  EXPECT_EQ(s.GoldEarned(std::nan(""), 1e300), 2e8);
  s.BankWorldGold(1e300, 1e300);
  EXPECT_EQ(s.GoldEarned(1e300, 1e300), 1e300);
}

}  // namespace

}  // namespace bastivor
