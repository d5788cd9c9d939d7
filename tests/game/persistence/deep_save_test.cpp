// A save file that is valid JSON but nests far deeper than any save: it used to crash every start-up,
// since it parsed and so was never moved aside.
#include <gtest/gtest.h>

#include <string>

#include "game/persistence/save_document.h"
#include "game/persistence/save_folder_test_base.h"

namespace bastivor {
namespace {

using namespace testing_persistence;

std::string DeepSave() {
  return "{\"DataVersion\": 2, \"junk\": " + std::string(90000, '[') + std::string(90000, ']') +
         ", \"Gold\": {\"amount\": 5, \"totalGained\": 5}}";
}

class DeepSaveTest : public SaveFolderTest {};

TEST_F(DeepSaveTest, IsUnreadableSoItIsMovedAsideAndTheBackupLoads) {
  WriteFile(SavePath(), DeepSave());
  std::string backup = FixtureText("current_v2.json");
  WriteFile(Path("gamesave.backup-1m.json"), backup);

  PlayerProfile::LoadOutcome outcome = PlayerProfile::LoadOutcome::NoFile;
  const auto loaded = PlayerProfile::LoadProfile(&outcome);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(outcome, PlayerProfile::LoadOutcome::RecoveredBackup);
  EXPECT_EQ(loaded->currentLevel, 37) << "the backup's stage";
  EXPECT_EQ(ReadFile(Path("gamesave.corrupt-20261222T190000Z.json")), DeepSave()) << "kept byte for byte";
  EXPECT_TRUE(log_.ContainsWarning("arrays and objects nest more than 64 deep"));
}

TEST_F(DeepSaveTest, CheckingItSaysWhyItDoesNotRead) {
  const SaveDocument::ReadResult result = SaveDocument::Inspect(DeepSave());
  EXPECT_FALSE(result.readable);
  EXPECT_EQ(result.error, "arrays and objects nest more than 64 deep");
  // A real save nests three deep; well short of the limit, a deep unknown key is only ignored.
  const std::string shallow = "{\"DataVersion\": 2, \"junk\": " + std::string(60, '[') + std::string(60, ']') + "}";
  EXPECT_TRUE(SaveDocument::Inspect(shallow).readable);
}

}  // namespace
}  // namespace bastivor
