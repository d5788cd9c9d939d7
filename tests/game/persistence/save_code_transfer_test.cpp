/*
 * Tests carrying a running game through a code: export to the clipboard and a file, then check and
 * import. PlaySomeWay builds a game and returns its World, a snapshot that Now takes of the live
 * objects, and the tests compare snapshots around an import. The full path is Export, ClearSaves
 * and Boot for a new game, CheckClipboard, then Import with the checked result. The refusal tests
 * expect the running game to stay as it was.
 */
#include "game/persistence/save_code_transfer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/clipboard.h"
#include "game/persistence/save_code.h"
#include "game/persistence/save_document.h"
#include "game/progression/progression_fixture.h"
#include "support/storage_faults.h"
#include "support/temp_folder.h"

namespace bastivor {
namespace {

namespace fs = std::filesystem;
using testing_progression::MakeUpgrade;

// Maps each file name to its whole text, so two results are equal only when no file was added,
// removed or given other content. Expects a flat folder of readable files.
std::map<std::string, std::string> Files(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    files[entry.path().filename().string()] = *engine::Storage::ReadAllText(entry.path());
  }
  return files;
}

// What "the same game" means here: the world, stage, gold, towers and research.
struct World {
  std::int64_t world, stage, highest;
  double gold, prestige;
  std::vector<std::string> towers;  // "type@node level"
  std::vector<std::string> research;
  // Compares doubles exactly and lists in order, so even a rounding difference in the gold counts
  // as another game.
  bool operator==(const World&) const = default;
};

class SaveCodeTransferTest : public testing_progression::ProgressionTest {
 protected:
  void SetUp() override {
    ProgressionTest::SetUp();
    engine::Clipboard::SetService(clipboard);
    sharp = MakeUpgrade("sharp", UpgradeType::AllGold, 2, nullptr, 400);
    heavy = MakeUpgrade("heavy", UpgradeType::TowerDamage, 3, other, 500);
    // No test unlocks "later", so an import that completed too many upgrades would show in the
    // research list.
    config->upgradeTemplates = {sharp, heavy, MakeUpgrade("later", UpgradeType::AllGold, 5)};
  }
  void TearDown() override {
    engine::Clipboard::SetService(nullptr);
    ProgressionTest::TearDown();
  }

  // Reads the live objects and not the save file, so a match after an import shows that the
  // running game itself changed.
  World Now() {
    World w{Profile().currentWorld,
            Spawner().currentLevel,
            Spawner().maximumLevel,
            Profile().Gold.Amount(),
            Profile().Prestige.Amount(),
            {},
            {}};
    for (const TowerProfile& t : Builder().GetTowerProfiles()) {
      w.towers.push_back(t.towerTemplateUniqueID + "@" + std::to_string(t.buildNodeIndex) + " " +
                         std::to_string(t.level));
    }
    for (const std::string& id : Upgrades().GetCompletedUpgradeIDs()) w.research.push_back(id);
    return w;
  }

  // A game some way in: a later world and stage, two towers, two research bought.
  World PlaySomeWay() {
    Boot();
    Place(tower, 0);
    Place(other, 2);
    EXPECT_TRUE(Upgrades().TryUnlockNewUpgrade(sharp));
    EXPECT_TRUE(Upgrades().TryUnlockNewUpgrade(heavy));
    Profile().currentWorld = 4;
    Profile().Prestige.amount = 77;
    Spawner().maximumLevel = 12;
    // Stages 9 and 8 stay within the highest reached, 12. Reading a save clamps a larger one, and
    // the snapshots would then differ.
    Spawner().currentLevel = 9;
    Spawner().bestGPS = 10;
    Spawner().bestGPSstage = 8;
    // Set after the towers and the research, so whatever those do to the gold, the game ends with
    // exactly 123456.
    Profile().Gold.amount = 123456;
    return Now();
  }

  std::shared_ptr<engine::MemoryClipboard> clipboard = std::make_shared<engine::MemoryClipboard>();
  UpgradeTemplatePtr sharp, heavy;
};

TEST_F(SaveCodeTransferTest, AnExportedGameImportedIntoAnEmptyFolderIsTheSameGame) {
  const World played = PlaySomeWay();
  ASSERT_EQ(played.towers, (std::vector<std::string>{"arrow@0 1", "cannon@2 1"}));
  const SaveCodeTransfer::Exported exported = SaveCodeTransfer::Export();
  ASSERT_TRUE(exported.error.empty()) << exported.error;
  EXPECT_TRUE(exported.onClipboard);
  EXPECT_TRUE(exported.inFile);
  EXPECT_EQ(clipboard->text, exported.code);
  EXPECT_EQ(*engine::Storage::ReadAllText(engine::Storage::PathFor("save-code.txt")), exported.code + "\n");
  EXPECT_TRUE(exported.code.starts_with("BSTV1."));

  // Another machine: an empty data folder, a new game on it, then the code.
  ClearSaves();
  Boot();
  Profile().musicEnabled = true;  // this device's switch, which the code's game does not change
  // Shows that the new game has its own state, so the match further down comes from the import.
  ASSERT_EQ(Now().stage, 1);
  const SaveCodeImport::Checked checked = SaveCodeTransfer::CheckClipboard();
  ASSERT_TRUE(checked.accepted) << checked.refusal;
  EXPECT_NE(SaveCodeImport::Summary(checked.profile).find("World 4, stage 9"), std::string::npos);
  const SaveCodeTransfer::Imported imported = SaveCodeTransfer::Import(checked);
  ASSERT_TRUE(imported.done) << imported.error;
  EXPECT_TRUE(imported.error.empty()) << imported.error;
  EXPECT_EQ(Now(), played) << "in the running game";
  EXPECT_TRUE(Profile().musicEnabled);
  // AllTowers and GoldMultiplier are static and not part of the snapshot, so they are checked
  // apart: two towers stand, and sharp's 2 is in effect once.
  EXPECT_EQ(BuildManager::AllTowers.size(), 2u);
  EXPECT_DOUBLE_EQ(UpgradeController::GoldMultiplier, 2);
  ASSERT_TRUE(imported.kept.has_value()) << "the new game it replaced";
  EXPECT_TRUE(fs::exists(*imported.kept));
  EXPECT_EQ(PlayerProfile::LoadProfile()->currentLevel, 9) << "and saved";

  // The game plays on from it, and a start-up on its save is the same game again.
  RunSeconds(2);
  EXPECT_EQ(BuildManager::AllTowers.size(), 2u);
  Reboot();
  World again = Now();
  again.gold = played.gold;  // the seconds played in between earned something
  EXPECT_EQ(again, played);
}

TEST_F(SaveCodeTransferTest, TheTimeSinceTheCodesSaveIsPaidAsAnAbsence) {
  PlaySomeWay();
  const std::string code = SaveCodeTransfer::Export().code;
  ClearSaves();
  Boot();
  // The code's save was made before the clock moves, so at import it is 2 * 3600 = 7200 seconds
  // old.
  engine::WallClock::Advance(std::chrono::hours(2));
  clipboard->text = code;
  double away = -1;
  double paid = 0;
  // The handler writes to away and paid by reference, so the subscription is declared after them
  // and goes out of scope first.
  engine::Subscription heard = GameMain::OnCatchUpPaid.Subscribe([&](const CatchUpPayout& payout) {
    away = payout.secondsAway;
    paid = payout.gold;
  });
  ASSERT_TRUE(SaveCodeTransfer::Import(SaveCodeTransfer::CheckClipboard()).done);
  EXPECT_DOUBLE_EQ(away, 7200);
  EXPECT_GT(paid, 0);
  // The code's gold plus one payout; what the new game held is gone.
  EXPECT_DOUBLE_EQ(Profile().Gold.Amount(), 123456 + paid);
}

TEST_F(SaveCodeTransferTest, ARefusedCodeChangesNothing) {
  PlaySomeWay();
  const std::string code = SaveCodeTransfer::Export().code;
  ASSERT_TRUE(game->Save());
  game->WaitForSaves();  // the file list is compared, so no write may be under way
  const World before = Now();
  const auto files = Files(folder.path());
  std::string changed = code;
  changed[code.size() / 2] = changed[code.size() / 2] == 'A' ? 'B' : 'A';
  // A damaged code, a cut one and no text at all. Each refused result is still passed to Import,
  // which has to turn it down itself and not rely on the caller having looked at accepted.
  for (const std::optional<std::string>& text :
       {std::optional<std::string>(changed), std::optional<std::string>("BSTV1.abc"),
        std::optional<std::string>(std::nullopt)}) {
    clipboard->text = text;
    const SaveCodeImport::Checked checked = SaveCodeTransfer::CheckClipboard();
    EXPECT_FALSE(checked.accepted);
    const SaveCodeTransfer::Imported imported = SaveCodeTransfer::Import(checked);
    EXPECT_FALSE(imported.done);
    EXPECT_FALSE(imported.error.empty());
    EXPECT_EQ(Now(), before);
    EXPECT_EQ(Files(folder.path()), files);
  }
  clipboard->text.reset();
  EXPECT_EQ(SaveCodeTransfer::CheckClipboard().refusal, "the clipboard holds no text");
}

TEST_F(SaveCodeTransferTest, NoImportWhenTheGameItReplacesCannotBeKept) {
  PlaySomeWay();
  const SaveCodeImport::Checked checked = SaveCodeImport::Check(SaveCodeTransfer::Export().code);
  ASSERT_TRUE(checked.accepted);
  // Sets the running game apart from the code, which holds stage 9, so the check on the file below
  // can tell which of the two was saved.
  Spawner().currentLevel = 10;  // played on since the export
  const World before = Now();
  struct Case {
    const char* failing;
    const char* says;
  };
  // The two writes that come before anything is replaced, in order: the running game to its save,
  // then the backup of that save. When the backup fails, stage 10 on disk shows that the first had
  // already run.
  for (const Case& c : {Case{"gamesave.json", "your game could not be saved (No space left on device)"},
                        Case{"before-import", "your save could not be kept as a backup"}}) {
    SCOPED_TRACE(c.failing);
    // Lives for one pass of the loop, so the failing save of the first case does not reach the
    // second.
    testing_support::FailingWrites failing(c.failing, ENOSPC);
    const SaveCodeTransfer::Imported imported = SaveCodeTransfer::Import(checked);
    EXPECT_FALSE(imported.done);
    EXPECT_NE(imported.error.find(c.says), std::string::npos) << imported.error;
    EXPECT_EQ(Now(), before);
    if (c.failing == std::string("before-import")) {
      EXPECT_EQ(PlayerProfile::LoadProfile()->currentLevel, 10) << "the game as it stood is on disk";
    }
  }
}

TEST_F(SaveCodeTransferTest, AnExportWithoutAClipboardStillWritesTheFile) {
  Boot();
  engine::Clipboard::SetService(nullptr);
  const SaveCodeTransfer::Exported exported = SaveCodeTransfer::Export();
  EXPECT_FALSE(exported.onClipboard);
  EXPECT_TRUE(exported.inFile);
  // The file has a line break after the code, which Decode passes over. The decoded text equals
  // the save on disk byte for byte.
  EXPECT_EQ(SaveCode::Decode(*engine::Storage::ReadAllText(engine::Storage::PathFor("save-code.txt"))).text,
            *engine::Storage::ReadAllText(engine::Storage::PathFor(PlayerProfile::SAVE_NAME)));
}

}  // namespace
}  // namespace bastivor
