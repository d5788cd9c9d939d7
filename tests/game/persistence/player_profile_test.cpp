/*
 * Takes a PlayerProfile through its whole life: fresh defaults, loading from stored fixtures,
 * prestige, and saving to a temporary folder under a clock set by hand. Most tests place a fixture
 * as the save file, load it, change the profile or the clock, then compare fields, files on disk
 * and log lines. Saves that must fail are checked by what they leave behind, since the old file
 * has to survive them. The clock stands at 2026-12-22T19:00:00Z when a test begins and moves only
 * when a test moves it, so stamps and elapsed times can be compared exactly.
 */
#include "game/persistence/player_profile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/timers.h"
#include "game/core/game_main.h"
#include "game/persistence/save_document.h"
#include "game/persistence/save_folder_test_base.h"

namespace bastivor {
namespace {

using namespace std::chrono_literals;
using namespace testing_persistence;

// The document without its lastLoginTime line, to compare two saves of the same state.
std::string WithoutLoginTime(const std::string& text) {
  // Each kept line gets its line end back, so two texts that differ only in a final line break
  // still compare equal.
  std::string out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.find("\"lastLoginTime\"") == std::string::npos) out += line + "\n";
  }
  return out;
}

// Adds nothing to the shared base, which supplies the folder, the captured log and the backup
// rotation; the name only groups the tests.
class PlayerProfileTest : public SaveFolderTest {};

TEST_F(PlayerProfileTest, FreshProfileHasTheDocumentedDefaults) {
  const PlayerProfile p;
  EXPECT_EQ(p.DataVersion, 2);
  EXPECT_FALSE(p.lastLoginTime.has_value());
  // The time on the test clock when the profile was made, not a fixed default.
  EXPECT_EQ(p.creationTime, "2026-12-22T19:00:00Z");
  EXPECT_EQ(p.currentLevel, 1);
  EXPECT_EQ(p.maximumLevel, 1);
  EXPECT_EQ(p.currentWorld, 1);
  EXPECT_EQ(p.bestGPS, 0);
  EXPECT_EQ(p.bestGPSstage, 1);
  EXPECT_EQ(p.currentMap, 0);
  EXPECT_FALSE(p.musicEnabled);
  EXPECT_TRUE(p.sfxEnabled);
  EXPECT_FALSE(p.sellEnabled);
  EXPECT_EQ(p.maxRewardedLevel, 0);
  EXPECT_EQ(p.boostTimeRemaining, 0);
  EXPECT_TRUE(p.CompletedUpgradeIDs.empty());
  EXPECT_TRUE(p.TowerProfiles.empty());
  EXPECT_TRUE(p.tutorialSteps.empty());
  // With no configuration published, the configuration's own defaults.
  EXPECT_EQ(p.Gold.Amount(), GameConfigTemplate{}.startingGold);
  EXPECT_EQ(p.Premium.Amount(), GameConfigTemplate{}.startingPremium);
  EXPECT_EQ(p.Prestige.Amount(), 0);
  EXPECT_EQ(p.Gold.TotalGained(), 0);
  // Before the first save there is no login time to count from.
  EXPECT_EQ(p.GetSecondsSinceLogin(), 0);
}

TEST_F(PlayerProfileTest, NoSaveFileGivesNothingAndTouchesNothing) {
  // Starts at a value the call must not give, so the check below proves that LoadProfile set it.
  PlayerProfile::LoadOutcome outcome = PlayerProfile::LoadOutcome::Loaded;
  EXPECT_FALSE(PlayerProfile::LoadProfile(&outcome).has_value());
  EXPECT_EQ(outcome, PlayerProfile::LoadOutcome::NoFile);
  // Looking for a save must not create one, nor any backup or temporary file.
  EXPECT_TRUE(Snapshot(folder_.path()).empty());
}

TEST_F(PlayerProfileTest, CurrentSaveLoadsEveryFieldAndLogsTheDocument) {
  PlayerProfile::LoadOutcome outcome = PlayerProfile::LoadOutcome::NoFile;
  Place("current_v2.json");
  const auto loaded = PlayerProfile::LoadProfile(&outcome);
  ASSERT_TRUE(loaded.has_value());
  const PlayerProfile& p = *loaded;
  EXPECT_EQ(outcome, PlayerProfile::LoadOutcome::Loaded);
  EXPECT_EQ(p.lastLoginTime, "2026-12-22T18:48:09Z");
  EXPECT_EQ(p.creationTime, "2026-11-02T09:15:00Z");
  EXPECT_EQ(p.Gold.Amount(), 1234567.25);
  EXPECT_EQ(p.Gold.TotalGained(), 98765432.5);
  EXPECT_EQ(p.Premium.Amount(), 45);
  EXPECT_EQ(p.Prestige.TotalGained(), 3);
  EXPECT_EQ(p.currentLevel, 37);
  EXPECT_EQ(p.maximumLevel, 41);
  EXPECT_EQ(p.currentWorld, 2);
  EXPECT_EQ(p.bestGPS, 5321.123456789012);
  EXPECT_EQ(p.bestGPSstage, 36);
  EXPECT_EQ(p.currentMap, 1);
  EXPECT_TRUE(p.musicEnabled);
  EXPECT_FALSE(p.sfxEnabled);
  EXPECT_TRUE(p.sellEnabled);
  EXPECT_EQ(p.maxRewardedLevel, 40);
  // 1234.5 has an exact float form, so plain equality holds here.
  EXPECT_EQ(p.boostTimeRemaining, 1234.5f);
  EXPECT_EQ(p.CompletedUpgradeIDs, (std::vector<std::string>{"AllGold1", "TowerDamage_Cannon_2"}));
  EXPECT_EQ(p.TowerProfiles, (std::vector<TowerProfile>{{3, "cannon", 25}, {0, "frost", 7}}));
  EXPECT_EQ(p.tutorialSteps, (std::vector<std::string>{"DragTower", "DefeatMonsters"}));
  // From 18:48:09 to the test clock's 19:00:00 is 11 minutes and 51 seconds, or 711 seconds.
  EXPECT_DOUBLE_EQ(p.GetSecondsSinceLogin(), 11 * 60 + 51);
  EXPECT_TRUE(log_.Contains("Game Loaded (" + SavePath().string() + ")\nData: " + FixtureText("current_v2.json")));
  EXPECT_TRUE(log_.Lines().size() == 1) << "a clean save loads without a warning";
}

// Older and partial files load as the current one does, apart from the stated difference.
TEST_F(PlayerProfileTest, OlderAndPartialFormsLoadLikeTheCurrentOne) {
  // The reference for the forms below. Comparing written documents covers every saved field at
  // once, where a list of checks could miss one.
  const std::string current = SaveDocument::Write(LoadFixture("current_v2.json"));

  PlayerProfile v1 = LoadFixture("data_version_1.json");
  EXPECT_EQ(v1.DataVersion, 2);
  // Equal to the reference in full, so the version 1 file comes out in the present format with the
  // same values.
  EXPECT_EQ(SaveDocument::Write(v1), current);

  PlayerProfile enUs = LoadFixture("en_us_time_stamps.json");
  // Compared by the seconds they give, because it is the moment that must agree and not how the
  // stamp is spelled.
  EXPECT_DOUBLE_EQ(enUs.GetSecondsSinceLogin(), 11 * 60 + 51);
  EXPECT_DOUBLE_EQ(enUs.GetSecondsSinceInstall(), LoadFixture("current_v2.json").GetSecondsSinceInstall());
  EXPECT_FALSE(log_.ContainsWarning("time stamp"));

  PlayerProfile missing = LoadFixture("missing_tutorial_steps.json");
  EXPECT_TRUE(missing.tutorialSteps.empty());
  // With the one missing list filled in by hand, nothing else may differ from the reference.
  missing.tutorialSteps = {"DragTower", "DefeatMonsters"};
  EXPECT_EQ(SaveDocument::Write(missing), current);
}

TEST_F(PlayerProfileTest, WrongTypedValuesKeepTheirDefaultsWithAWarningEach) {
  const PlayerProfile p = LoadFixture("wrong_types.json");
  const PlayerProfile fresh;
  EXPECT_EQ(p.creationTime, fresh.creationTime);
  EXPECT_EQ(p.Gold.Amount(), fresh.Gold.Amount());
  EXPECT_EQ(p.Gold.TotalGained(), 5000) << "the good half of an account is kept";
  EXPECT_EQ(p.Premium.Amount(), fresh.Premium.Amount()) << "an account without \"amount\"";
  EXPECT_EQ(p.Premium.TotalGained(), 7);
  EXPECT_EQ(p.Prestige.Amount(), 0);
  // The default level stands although maximumLevel, judged apart from it, is taken from the file.
  EXPECT_EQ(p.currentLevel, 1);
  EXPECT_EQ(p.maximumLevel, 41);
  EXPECT_EQ(p.currentWorld, 1) << "0 is no world";
  EXPECT_EQ(p.bestGPS, 0);
  EXPECT_EQ(p.bestGPSstage, 1);
  EXPECT_EQ(p.currentMap, 0) << "beyond 32 bits";
  EXPECT_FALSE(p.musicEnabled);
  // The default is true, so false shows that a good value among the bad ones was still taken from
  // the file.
  EXPECT_FALSE(p.sfxEnabled);
  EXPECT_FALSE(p.sellEnabled);
  EXPECT_EQ(p.boostTimeRemaining, 0);
  // The bad entry is left out and the good ones close up in their order; the list as a whole is
  // not thrown away.
  EXPECT_EQ(p.CompletedUpgradeIDs, (std::vector<std::string>{"AllGold1", "TowerDamage_Cannon_2"}));
  EXPECT_EQ(p.TowerProfiles, (std::vector<TowerProfile>{{0, "frost", 7}}));
  EXPECT_TRUE(p.tutorialSteps.empty());
  // A bad list entry is named by its index in the file, and a bad half of an account by its own
  // key, so the log points at the exact value.
  for (const char* key : {"creationTime", "Gold.amount", "Premium.amount", "Prestige", "currentLevel", "currentWorld",
                          "bestGPS", "bestGPSstage", "currentMap", "musicEnabled", "sellEnabled", "boostTimeRemaining",
                          "CompletedUpgradeIDs[1]", "TowerProfiles[0]", "tutorialSteps"}) {
    EXPECT_TRUE(log_.ContainsWarning(std::string("gamesave.json: ") + key + ":")) << key;
  }
  EXPECT_FALSE(log_.ContainsWarning("maximumLevel"));
  EXPECT_FALSE(log_.ContainsWarning("cheatMode")) << "unknown keys are ignored, not warned about";
}

TEST_F(PlayerProfileTest, AccountsKeepTheirTypeCapAndIconThroughALoad) {
  auto config = std::make_shared<GameConfigTemplate>();
  config->startingGold = 250;
  config->startingPremium = 7;
  config->CurrencyIcons = {{CurrencyType::Gold, "coin"}, {CurrencyType::Prestige, "star"}};
  GameMain game(config);
  // Has to come before the profiles below are made, because a new profile takes its starting
  // amounts from the published configuration.
  game.Create();  // publishes the configuration (and writes a fresh save, replaced below)

  EXPECT_EQ(PlayerProfile().Gold.Amount(), 250);
  EXPECT_EQ(PlayerProfile().Premium.Amount(), 7);

  // A load replaces amounts only. Type, icon and cap are not in the saved accounts, which hold
  // just amount and totalGained, so they must come from the profile and the configuration.
  PlayerProfile p = LoadFixture("current_v2.json");
  EXPECT_EQ(p.Gold.Type(), CurrencyType::Gold);
  EXPECT_EQ(p.Premium.Type(), CurrencyType::Premium);
  EXPECT_EQ(p.Prestige.Type(), CurrencyType::Prestige);
  EXPECT_EQ(p.Gold.Icon(), "coin");
  EXPECT_EQ(p.Prestige.Icon(), "star");
  EXPECT_EQ(p.Gold.maxValue(), 1e300);
  EXPECT_EQ(p.Prestige.maxValue(), 1e250);
  // Ten times the cap: both the balance and the total gained stop at 1e300 instead of keeping the
  // excess.
  p.Gold.AddCurrency(1e301);
  EXPECT_EQ(p.Gold.Amount(), 1e300);
  EXPECT_EQ(p.Gold.TotalGained(), 1e300);
  // Prestige has a lower cap of its own, 1e250, and 1e260 is cut to it.
  p.Prestige.AddCurrency(1e260);
  EXPECT_EQ(p.Prestige.Amount(), 1e250);
  // The timers are not owned by the game object, so any that Create started are ended here and
  // cannot run on into later tests.
  engine::Timers::CancelAll();
}

TEST_F(PlayerProfileTest, SavingTwiceWritesTheSameDocumentButTheLoginTime) {
  PlayerProfile p = LoadFixture("with_statistics.json");
  ASSERT_TRUE(PlayerProfile::SaveProfile(p, backups_));
  const std::string first = ReadFile(SavePath());
  // Moves the clock so that the second save must carry another stamp, 19:00:42, while the state
  // stays the same.
  engine::WallClock::Advance(42s);
  ASSERT_TRUE(PlayerProfile::SaveProfile(p, backups_));
  const std::string second = ReadFile(SavePath());
  EXPECT_NE(first, second);
  EXPECT_EQ(WithoutLoginTime(first), WithoutLoginTime(second));
  EXPECT_NE(second.find("\"lastLoginTime\": \"2026-12-22T19:00:42Z\""), std::string::npos);
  EXPECT_TRUE(log_.Contains("Game Saved (" + SavePath().string() + ")\nData: " + second));
  // What the game wrote is the fixture again, stamp aside: the format is stable.
  EXPECT_EQ(WithoutLoginTime(first), WithoutLoginTime(FixtureText("with_statistics.json")));
}

TEST_F(PlayerProfileTest, TheLoginStampIsTheWholeSecondOfTheSaveAndReadsBackAsIt) {
  PlayerProfile p;
  // Just short of the next second: the stamp must be cut down to 19:00:00 and not rounded up to
  // 19:00:01.
  engine::WallClock::Advance(std::chrono::milliseconds(999));
  const engine::UtcTimePoint stamped = p.SetLoginTime();
  EXPECT_EQ(p.lastLoginTime, "2026-12-22T19:00:00Z");
  EXPECT_EQ(stamped, At("2026-12-22T19:00:00Z"));
  // The time returned has lost its fraction as well. Had it kept the 999 milliseconds, it would
  // differ from what the written stamp reads back as.
  EXPECT_EQ(engine::ParseUtcStamp(*p.lastLoginTime), stamped);
}

TEST_F(PlayerProfileTest, ElapsedTimeIsNeverNegativeAndAnUnreadableStampCountsZero) {
  PlayerProfile p = LoadFixture("current_v2.json");
  engine::WallClock::SetManual(At("2026-12-22T18:00:00Z"));  // clock set back before the last save
  EXPECT_EQ(p.GetSecondsSinceLogin(), 0);
  // Earlier than the creation time of 2026-11-02 too, so the time since install would be negative
  // if it were not held at 0.
  engine::WallClock::SetManual(At("2026-10-01T00:00:00Z"));
  EXPECT_EQ(p.GetSecondsSinceInstall(), 0);
  EXPECT_TRUE(log_.ContainsWarning("lastLoginTime \"2026-12-22T18:48:09Z\" is in the future"));

  engine::WallClock::SetManual(At("2026-12-22T19:00:00Z"));
  // Day-first with dots is neither of the two forms that load, so no time is counted and the log
  // quotes the stamp.
  p.lastLoginTime = "22.12.2026 18:48:09";  // written under other regional settings
  EXPECT_EQ(p.GetSecondsSinceLogin(), 0);
  EXPECT_TRUE(log_.ContainsWarning("lastLoginTime \"22.12.2026 18:48:09\""));
}

TEST_F(PlayerProfileTest, KeepWorldPrestigeOnlyMovesGoldEarnedIntoPoints) {
  PlayerProfile p = LoadFixture("current_v2.json");
  // Set on the field itself so that the total is exact, with no starting or loaded gold mixed in.
  p.Gold.totalGained = 3e8;  // worth exactly 2 points: 1e8 * 2 * 3 / 2
  // A copy taken before the call, so that all the fields which must not change are compared with
  // their loaded values.
  const PlayerProfile before = p;
  p.ApplyPrestigeCurrency(false);
  EXPECT_EQ(p.Prestige.Amount(), before.Prestige.Amount() + 2);
  EXPECT_EQ(p.Prestige.TotalGained(), before.Prestige.TotalGained() + 2);
  EXPECT_EQ(p.Gold.Amount(), before.Gold.Amount());
  // The total is used up by the exchange. If it stayed, a second prestige would pay out points for
  // the same gold again.
  EXPECT_EQ(p.Gold.TotalGained(), 0);
  EXPECT_EQ(p.TowerProfiles, before.TowerProfiles);
  EXPECT_EQ(p.CompletedUpgradeIDs, before.CompletedUpgradeIDs);
  EXPECT_EQ(p.currentLevel, before.currentLevel);
  EXPECT_EQ(p.currentWorld, before.currentWorld);
  EXPECT_EQ(p.bestGPS, before.bestGPS);
  EXPECT_EQ(p.Premium.Amount(), before.Premium.Amount());
}

TEST_F(PlayerProfileTest, ResetWorldPrestigeClearsTheWorldAndKeepsTheRest) {
  PlayerProfile p = LoadFixture("current_v2.json");
  p.Gold.totalGained = 1e8;  // the first point
  // Taken before the account is cleared, because the points are worked out from Gold.totalGained:
  // 1e8 * 1 * 2 / 2 makes 1e8 the price of the first point.
  p.ApplyPrestigeCurrency(false);
  p.PrestigeAccount();
  EXPECT_EQ(p.Gold.Amount(), GameConfigTemplate{}.startingGold);
  EXPECT_EQ(p.Gold.TotalGained(), 0);
  EXPECT_EQ(p.Prestige.Amount(), 3 + 1);
  EXPECT_EQ(p.bestGPS, 0);
  EXPECT_TRUE(p.TowerProfiles.empty());
  EXPECT_TRUE(p.CompletedUpgradeIDs.empty());
  EXPECT_EQ(p.currentLevel, 1);
  // One on from the fixture's world 2. The level starts over at 1, while maximumLevel stays at 41
  // because it spans worlds.
  EXPECT_EQ(p.currentWorld, 3);
  EXPECT_EQ(p.maximumLevel, 41);
  EXPECT_EQ(p.Premium.Amount(), 45);
  EXPECT_EQ(p.currentMap, 1) << "the roster moves the map, not the profile";
  EXPECT_EQ(p.tutorialSteps.size(), 2u);
  EXPECT_EQ(p.boostTimeRemaining, 1234.5f);
}

TEST_F(PlayerProfileTest, NonFiniteNumbersAreRefusedAndTheFileIsLeftAlone) {
  struct Case {
    const char* field;
    // A plain function pointer is enough, as the lambdas below capture nothing.
    void (*spoil)(PlayerProfile&);
  };
  const Case cases[] = {
      {"Gold.amount", [](PlayerProfile& p) { p.Gold.amount = std::nan(""); }},
      {"Premium.totalGained", [](PlayerProfile& p) { p.Premium.totalGained = INFINITY; }},
      {"Prestige.amount", [](PlayerProfile& p) { p.Prestige.amount = -INFINITY; }},
      {"bestGPS", [](PlayerProfile& p) { p.bestGPS = std::numeric_limits<double>::quiet_NaN(); }},
      {"boostTimeRemaining", [](PlayerProfile& p) { p.boostTimeRemaining = std::numeric_limits<float>::infinity(); }},
  };
  PlayerProfile good = LoadFixture("current_v2.json");
  ASSERT_TRUE(PlayerProfile::SaveProfile(good, backups_));
  const std::string onDisk = ReadFile(SavePath());
  for (const Case& c : cases) {
    // Each case spoils a fresh copy, so the refusal can only be due to the one field named.
    PlayerProfile p = good;
    c.spoil(p);
    engine::WallClock::Advance(61s);  // backups due, were the save to go ahead
    // Names and contents of the whole folder are compared, so a refused save may not leave a
    // backup, a changed file or a temporary one either.
    const auto before = Snapshot(folder_.path());
    EXPECT_FALSE(PlayerProfile::SaveProfile(p, backups_)) << c.field;
    EXPECT_EQ(Snapshot(folder_.path()), before) << c.field;
    // The log names the spoiled field, with the account in front where there is one.
    EXPECT_TRUE(log_.Contains(std::string("Game not saved (") + SavePath().string() + "): " + c.field)) << c.field;
  }
  EXPECT_EQ(ReadFile(SavePath()), onDisk);
}

TEST_F(PlayerProfileTest, AFailedWriteReturnsFalseAndKeepsTheOldFile) {
  PlayerProfile p = LoadFixture("current_v2.json");
  ASSERT_TRUE(PlayerProfile::SaveProfile(p, backups_));
  const std::string onDisk = ReadFile(SavePath());
  // A folder where the temporary file must go blocks the write even for a superuser.
  fs::create_directory(SavePath().string() + ".tmp");
  // Makes the new document differ from the one on disk, so that a partly done write would show.
  p.Gold.AddCurrency(1);
  // The first save logged "Game Saved", which would spoil the last check of this test.
  log_.Clear();
  EXPECT_FALSE(PlayerProfile::SaveProfile(p, backups_));
  EXPECT_EQ(ReadFile(SavePath()), onDisk);
  EXPECT_TRUE(log_.Contains("Game not saved (" + SavePath().string() + "): the file could not be written"));
  EXPECT_FALSE(log_.Contains("Game Saved"));
}

TEST_F(PlayerProfileTest, ASaveIntoAReadOnlyFolderReturnsFalseAndKeepsTheOldFile) {
  PlayerProfile p = LoadFixture("current_v2.json");
  ASSERT_TRUE(PlayerProfile::SaveProfile(p, backups_));
  const std::string onDisk = ReadFile(SavePath());
  // Without the owner's write bit no file can be made in the folder, which stops the temporary
  // file a save goes through. Read and execute stay, so the save can still be opened.
  fs::permissions(folder_.path(), fs::perms::owner_read | fs::perms::owner_exec);
  // Finds out by trying whether the permissions bind this user, since a superuser can write
  // regardless.
  const bool writable = std::ofstream(Path("probe")).good();
  if (!writable) {
    p.Gold.AddCurrency(1);
    EXPECT_FALSE(PlayerProfile::SaveProfile(p, backups_));
    EXPECT_TRUE(log_.Contains("Game not saved"));
  }
  // Given back before the skip or the final read, so that the folder can be cleaned up whichever
  // way the test ends.
  fs::permissions(folder_.path(), fs::perms::owner_all);
  if (writable) GTEST_SKIP() << "permissions do not bind this user (superuser); the blocked-write test covers it";
  EXPECT_EQ(ReadFile(SavePath()), onDisk);
}

TEST_F(PlayerProfileTest, AWrittenFileHasTheKeysInOrderWithTheirTypes) {
  PlayerProfile p;
  // One tower and one upgrade, because the type checks below look at the first element of these
  // lists. The tutorial steps are left out on purpose, to see an empty list written as an empty
  // array and not dropped.
  p.TowerProfiles = {{2, "cannon", 3}};
  p.CompletedUpgradeIDs = {"AllGold1"};
  ASSERT_TRUE(PlayerProfile::SaveProfile(p, backups_));
  const std::string text = ReadFile(SavePath());
  // Searching backwards from position 0 can match only at the very start, so this tests the
  // beginning of the text.
  EXPECT_EQ(text.rfind("{\n  \"DataVersion\": 2,\n", 0), 0u) << "indented for a human reader";
  const auto doc = nlohmann::ordered_json::parse(text);
  using Json = nlohmann::ordered_json;
  // Both the order and the types matter here: the loop below walks this list in step with the
  // document. A key added to the format needs its entry at the same place.
  const std::vector<std::pair<std::string, bool (*)(const Json&)>> expected = {
      {"DataVersion", [](const Json& j) { return j.is_number_integer(); }},
      {"lastLoginTime", [](const Json& j) { return j.is_string(); }},
      {"creationTime", [](const Json& j) { return j.is_string(); }},
      {"Gold", [](const Json& j) { return j.is_object(); }},
      {"Premium", [](const Json& j) { return j.is_object(); }},
      {"Prestige", [](const Json& j) { return j.is_object(); }},
      {"currentLevel", [](const Json& j) { return j.is_number_integer(); }},
      {"maximumLevel", [](const Json& j) { return j.is_number_integer(); }},
      {"currentWorld", [](const Json& j) { return j.is_number_integer(); }},
      {"bestGPS", [](const Json& j) { return j.is_number(); }},
      {"bestGPSstage", [](const Json& j) { return j.is_number_integer(); }},
      {"currentMap", [](const Json& j) { return j.is_number_integer(); }},
      {"musicEnabled", [](const Json& j) { return j.is_boolean(); }},
      {"sfxEnabled", [](const Json& j) { return j.is_boolean(); }},
      {"sellEnabled", [](const Json& j) { return j.is_boolean(); }},
      {"maxRewardedLevel", [](const Json& j) { return j.is_number_integer(); }},
      {"boostTimeRemaining", [](const Json& j) { return j.is_number(); }},
      {"CompletedUpgradeIDs", [](const Json& j) { return j.is_array() && j[0].is_string(); }},
      {"TowerProfiles", [](const Json& j) { return j.is_array() && j[0].is_object(); }},
      {"tutorialSteps", [](const Json& j) { return j.is_array() && j.empty(); }},
      {"LifetimeStats", [](const Json& j) { return j.is_object() && j["enemiesKilled"].is_number_integer(); }},
  };
  // Fatal, because expected is indexed by the document's position and a longer document would run
  // past its end.
  ASSERT_EQ(doc.size(), expected.size());
  std::size_t i = 0;
  for (const auto& [key, value] : doc.items()) {
    EXPECT_EQ(key, expected[i].first);
    EXPECT_TRUE(expected[i].second(value)) << key;
    ++i;
  }
  for (const char* account : {"Gold", "Premium", "Prestige"}) {
    // Exactly two members, amount first: type, icon and cap stay out of the file.
    ASSERT_EQ(doc[account].size(), 2u);
    EXPECT_EQ(doc[account].begin().key(), "amount");
    EXPECT_TRUE(doc[account]["amount"].is_number());
    EXPECT_TRUE(doc[account]["totalGained"].is_number());
  }
  const Json& tower = doc["TowerProfiles"][0];
  std::vector<std::string> towerKeys;
  for (const auto& [key, value] : tower.items()) towerKeys.push_back(key);
  EXPECT_EQ(towerKeys, (std::vector<std::string>{"buildNodeIndex", "towerTemplateUniqueID", "level"}));
  EXPECT_TRUE(tower["buildNodeIndex"].is_number_integer() && tower["level"].is_number_integer());
  EXPECT_EQ(doc["lastLoginTime"], "2026-12-22T19:00:00Z");
}

TEST_F(PlayerProfileTest, NumbersReadBackToTheSameValue) {
  // Picked for the ends of the range and for digits that are easily lost: the gold cap and a value
  // just below it, the smallest positive double (5e-324), a fraction without a finite binary form,
  // and minus zero.
  const double values[] = {0.1, 1.0 / 3.0, 1e300, 9.999999999999999e299, 5e-324, 123456789012345.67, -0.0, 2.5e-7};
  // Boost time holds at most 12 hours.
  const float floats[] = {0.1f, 1.0f / 3.0f, 43200.0f, 1e-45f, 43199.996f, 0.0f, 7.0f, 2.5e-7f};
  // Takes one double and one float per round by the same index, so the two arrays must stay
  // equally long.
  for (std::size_t i = 0; i < std::size(values); ++i) {
    const double v = values[i];
    PlayerProfile p;
    p.Gold.amount = v;
    p.bestGPS = v;
    p.boostTimeRemaining = floats[i];
    ASSERT_TRUE(PlayerProfile::SaveProfile(p, backups_));
    const auto back = PlayerProfile::LoadProfile();
    ASSERT_TRUE(back.has_value());
    // Minus zero and zero compare equal, so the sign has to be looked at on its own.
    EXPECT_EQ(std::signbit(back->Gold.amount), std::signbit(v));
    EXPECT_EQ(back->Gold.amount, v);
    EXPECT_EQ(back->bestGPS, v);
    EXPECT_EQ(back->boostTimeRemaining, floats[i]);
  }
  // A float is written in its own shortest form, not widened digits.
  PlayerProfile p;
  // Widened to a double, 0.1f would be written as 0.10000000149011612.
  p.boostTimeRemaining = 0.1f;
  ASSERT_TRUE(PlayerProfile::SaveProfile(p, backups_));
  EXPECT_NE(ReadFile(SavePath()).find("\"boostTimeRemaining\": 0.1,"), std::string::npos);
}

}  // namespace
}  // namespace bastivor
