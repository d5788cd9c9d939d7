/*
 * Exercises the currency account: its starting amount, spending, gains against a cap, resets that
 * depend on the type, and the lookup of the account held by the current profile. The first tests
 * build accounts on their own with no game started, so icons and starting gold show their fallback
 * values. The fixture near the end starts a game from a small configuration, and accounts built
 * the same way then pick their values up from it. The shared state is global: the profile pointer,
 * the data folder, the clock and the timers, so whatever a test changes for the lookup or the
 * clock it also puts back.
 */
#include "game/economy/currency_profile.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/storage.h"
#include "engine/core/timers.h"
#include "engine/core/utc_time.h"
#include "engine/core/wall_clock.h"
#include "game/core/game_main.h"
#include "game/persistence/player_profile.h"
#include "support/temp_folder.h"

namespace bastivor {
namespace {

// The starting value is a balance, not a gain: an account opened with 42 holds 42 but has gained
// 0. The cap depends on the type, and prestige stops at 1e250 where the other two reach 1e300.
TEST(CurrencyProfile, StartsWithTheStartingValueNothingGainedAndItsCap) {
  struct Case {
    CurrencyType type;
    double cap;
  };
  for (const Case& c : std::vector<Case>{
           {CurrencyType::Gold, 1e300}, {CurrencyType::Premium, 1e300}, {CurrencyType::Prestige, 1e250}}) {
    const CurrencyProfile account(42, c.type);
    EXPECT_EQ(account.Amount(), 42);
    EXPECT_EQ(account.TotalGained(), 0);
    EXPECT_EQ(account.Type(), c.type);
    EXPECT_EQ(account.maxValue(), c.cap);
    EXPECT_EQ(account.Icon(), "") << "no configuration, no icon";
  }
}

TEST(CurrencyProfile, SpendingExactlyTheBalanceSucceedsAndOneMoreFails) {
  CurrencyProfile gold(0, CurrencyType::Gold);
  gold.AddCurrency(250);
  EXPECT_TRUE(gold.CanAfford(250));
  EXPECT_FALSE(gold.CanAfford(251));
  EXPECT_FALSE(gold.TryToSpendCurrency(251));
  EXPECT_EQ(gold.Amount(), 250);
  EXPECT_TRUE(gold.TryToSpendCurrency(250));
  EXPECT_EQ(gold.Amount(), 0);
  EXPECT_EQ(gold.TotalGained(), 250) << "spending never lowers the total gained";
  // At a balance of 0 a free purchase still goes through, while a cost of 1e-9 fails: the
  // comparison has no tolerance.
  EXPECT_TRUE(gold.TryToSpendCurrency(0));
  EXPECT_FALSE(gold.TryToSpendCurrency(1e-9));
}

// Starting at 100, spending 60 leaves 40 and a gain of 30 makes 70. The total gained ends at 30,
// so neither the starting 100 nor the purchase enters it.
TEST(CurrencyProfile, PurchaseLowersTheBalanceOnlyAndASaleRaisesBoth) {
  CurrencyProfile gold(100, CurrencyType::Gold);
  ASSERT_TRUE(gold.TryToSpendCurrency(60));
  EXPECT_EQ(gold.Amount(), 40);
  EXPECT_EQ(gold.TotalGained(), 0);
  gold.AddCurrency(30);  // a sale refund is a gain like any other
  EXPECT_EQ(gold.Amount(), 70);
  EXPECT_EQ(gold.TotalGained(), 30);
}

TEST(CurrencyProfile, GainsStopAtTheCap) {
  CurrencyProfile gold(0, CurrencyType::Gold);
  gold.AddCurrency(1e301);
  EXPECT_EQ(gold.Amount(), 1e300);
  EXPECT_EQ(gold.TotalGained(), 1e300);
  // An infinite gain must also end at the cap, or the balance would stay infinite through every
  // later purchase.
  gold.AddCurrency(std::numeric_limits<double>::infinity());
  EXPECT_EQ(gold.Amount(), 1e300);

  CurrencyProfile prestige(0, CurrencyType::Prestige);
  prestige.AddCurrency(1e250);
  prestige.AddCurrency(1);
  prestige.AddCurrency(1e260);
  EXPECT_EQ(prestige.Amount(), 1e250);
  EXPECT_EQ(prestige.TotalGained(), 1e250);

  // A lowered cap applies from the next gain on.
  prestige.setMaxValue(10);
  // A gain of 0 is enough to apply the new cap, so the balance falls from 1e250 to 10.
  prestige.AddCurrency(0);
  EXPECT_EQ(prestige.Amount(), 10);
}

TEST(CurrencyProfile, AddingIsUncheckedBelow) {
  // No lower bound: the callers only ever pass gains, and a negative one is taken as given.
  CurrencyProfile premium(10, CurrencyType::Premium);
  premium.AddCurrency(-25);
  EXPECT_EQ(premium.Amount(), -15);
  EXPECT_EQ(premium.TotalGained(), -25);
  // With a balance of -15 even a cost of 0 is too much, since affording means the balance is at
  // least the cost.
  EXPECT_FALSE(premium.CanAfford(0));
}

TEST(CurrencyProfile, OnlyGoldResetsAndOnlyGoldLogsTheWorldTotal) {
  engine::LogCapture log;
  for (CurrencyType type : {CurrencyType::Premium, CurrencyType::Prestige}) {
    CurrencyProfile account(5, type);
    account.AddCurrency(20);
    // Both resets leave these two types alone: 5 plus 20 stays 25, the total stays 20, and nothing
    // is logged.
    account.Reset();
    account.ResetWorldTotal();
    EXPECT_EQ(account.Amount(), 25);
    EXPECT_EQ(account.TotalGained(), 20);
  }
  EXPECT_TRUE(log.Lines().empty());

  CurrencyProfile gold(5, CurrencyType::Gold);
  gold.AddCurrency(20);
  // Clears the total gained but keeps the balance of 25, and writes the one log line.
  gold.ResetWorldTotal();
  EXPECT_EQ(gold.Amount(), 25);
  EXPECT_EQ(gold.TotalGained(), 0);
  EXPECT_EQ(log.Count("Reset?"), 1u);

  // Gives the full reset a total to clear again. The log still holds one line afterwards, so Reset
  // itself writes none.
  gold.AddCurrency(20);
  gold.Reset();
  EXPECT_EQ(gold.Amount(), 100) << "the default starting gold without a configuration";
  EXPECT_EQ(gold.TotalGained(), 0);
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(CurrencyProfile, LookupNeedsAProfileAndAKnownType) {
  // The lookup goes through the global profile pointer, which must still be null here; without a
  // profile it answers null.
  EXPECT_EQ(CurrencyProfile::GetCurrencyProfile(CurrencyType::Gold), nullptr);
  PlayerProfile profile;
  // The profile below is a local, so the old pointer has to be put back before the test ends or
  // the global would dangle.
  PlayerProfile* previous = GameMain::PlayerProfile;
  GameMain::PlayerProfile = &profile;
  EXPECT_EQ(CurrencyProfile::GetCurrencyProfile(CurrencyType::Gold), &profile.Gold);
  EXPECT_EQ(CurrencyProfile::GetCurrencyProfile(CurrencyType::Premium), &profile.Premium);
  EXPECT_EQ(CurrencyProfile::GetCurrencyProfile(CurrencyType::Prestige), &profile.Prestige);
  // The casts make values that are none of the three types; they get null, not some default
  // account.
  EXPECT_EQ(CurrencyProfile::GetCurrencyProfile(static_cast<CurrencyType>(3)), nullptr);
  EXPECT_EQ(CurrencyProfile::GetCurrencyProfile(static_cast<CurrencyType>(-1)), nullptr);
  GameMain::PlayerProfile = previous;
}

// Accounts that read the published configuration: a started game in a temporary data folder.
class CurrencyProfileWithConfig : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder and the fixed clock are set before the game is created, so start-up already runs
    // on both.
    ASSERT_TRUE(engine::Storage::SetDataFolder(folder_.path()));
    engine::WallClock::SetManual(*engine::ParseUtcStamp("2026-12-22T12:00:00Z"));
    auto config = std::make_shared<GameConfigTemplate>();
    config->startingGold = 250;
    // Premium is listed twice on purpose, to show which of two matching entries an account takes.
    config->CurrencyIcons = {{CurrencyType::Gold, "coin"},
                             {CurrencyType::Premium, "gem-old"},
                             {CurrencyType::Premium, "gem"},
                             {CurrencyType::Prestige, "star"}};
    game_ = std::make_unique<GameMain>(config);
    game_->Create();
  }
  void TearDown() override {
    // The game goes first, while the manual clock is still in place; then leftover timers are
    // cancelled and the system clock returns for later tests.
    game_.reset();
    engine::Timers::CancelAll();
    engine::WallClock::UseSystem();
  }

 private:
  // Declared before the game, so it is destroyed after it.
  testing_support::TempFolder folder_;
  std::unique_ptr<GameMain> game_;
};

TEST_F(CurrencyProfileWithConfig, TheLastMatchingIconWins) {
  EXPECT_EQ(CurrencyProfile(0, CurrencyType::Gold).Icon(), "coin");
  EXPECT_EQ(CurrencyProfile(0, CurrencyType::Premium).Icon(), "gem");
  EXPECT_EQ(CurrencyProfile(0, CurrencyType::Prestige).Icon(), "star");
}

// The result of 250 differs from both the 0 the account was built with and the fallback of 100, so
// it can only come from the configuration.
TEST_F(CurrencyProfileWithConfig, GoldResetsToTheConfiguredStartingGold) {
  CurrencyProfile gold(0, CurrencyType::Gold);
  gold.AddCurrency(1e6);
  gold.Reset();
  EXPECT_EQ(gold.Amount(), 250);
  EXPECT_EQ(gold.TotalGained(), 0);
}

}  // namespace
}  // namespace bastivor
