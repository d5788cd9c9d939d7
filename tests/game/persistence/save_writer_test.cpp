// The save writers: the order writes land in, a newer save replacing one that waits, failures handed
// back to the asking thread, and the in-place writer doing what the threaded one does.
#include "game/persistence/save_writer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

#include "game/persistence/save_document.h"
#include "game/persistence/save_folder_test_base.h"
#include "support/held_writes.h"

namespace bastivor::testing_persistence {
namespace {

using namespace std::chrono_literals;
using Kind = SaveWriter::Kind;

std::vector<std::uint64_t> Ids(const std::vector<SaveWriter::Completion>& done) {
  std::vector<std::uint64_t> ids;
  for (const auto& c : done) ids.push_back(c.id);
  return ids;
}

class SaveWriterFixture : public SaveFolderTest {
 protected:
  // A save of a profile holding `gold`, a second after the one before.
  SaveWriter::Job JobWithGold(std::uint64_t id, double gold) {
    engine::WallClock::Advance(1s);
    PlayerProfile profile;
    profile.Gold.AddCurrency(gold - profile.Gold.Amount());
    auto job = PlayerProfile::PrepareSave(profile, backups_);
    EXPECT_TRUE(job.has_value());
    job->id = id;
    return *job;
  }
  double GoldOnDisk() {
    PlayerProfile back;
    EXPECT_TRUE(SaveDocument::Read(ReadFile(SavePath()), back).readable);
    return back.Gold.Amount();
  }
};

class SaveWriterTest : public SaveWriterFixture, public ::testing::WithParamInterface<Kind> {};

TEST_P(SaveWriterTest, WritesLandInCallOrderAndTheLastIsOnDisk) {
  auto writer = SaveWriter::Create(GetParam());
  for (std::uint64_t id = 1; id <= 6; ++id) writer->Submit(JobWithGold(id, 100.0 * static_cast<double>(id)));
  writer->WaitIdle();
  const auto done = writer->TakeCompletions();
  ASSERT_FALSE(done.empty());
  // Some may have been replaced while they waited; those that landed did so in order, the last among them.
  for (std::size_t i = 1; i < done.size(); ++i) EXPECT_LT(done[i - 1].id, done[i].id);
  EXPECT_EQ(done.back().id, 6u);
  for (const auto& c : done) EXPECT_TRUE(c.saved) << c.why;
  EXPECT_DOUBLE_EQ(GoldOnDisk(), 600);
  EXPECT_EQ(log_.Count("Game Saved"), done.size());
  EXPECT_TRUE(writer->TakeCompletions().empty());
}

TEST_P(SaveWriterTest, AFailedWriteComesBackAsACompletionAndKeepsThePreviousSave) {
  auto writer = SaveWriter::Create(GetParam());
  writer->Submit(JobWithGold(1, 700));
  writer->WaitIdle();
  {
    FailingWrites full(PlayerProfile::SAVE_NAME, ENOSPC);
    writer->Submit(JobWithGold(2, 800));
    writer->WaitIdle();
  }
  const auto done = writer->TakeCompletions();
  ASSERT_EQ(Ids(done), (std::vector<std::uint64_t>{1, 2}));
  EXPECT_TRUE(done[0].saved);
  EXPECT_FALSE(done[1].saved);
  EXPECT_EQ(done[1].why, "No space left on device");
  EXPECT_TRUE(log_.Contains("Game not saved"));
  EXPECT_DOUBLE_EQ(GoldOnDisk(), 700);
  EXPECT_FALSE(fs::exists(Path("gamesave.json.tmp")));
}

TEST_P(SaveWriterTest, EndingTheWriterWritesWhatWaits) {
  {
    auto writer = SaveWriter::Create(GetParam());
    writer->Submit(JobWithGold(1, 900));
    writer->Submit(JobWithGold(2, 950));
  }
  EXPECT_DOUBLE_EQ(GoldOnDisk(), 950);
}

// The first save of a run keeps the previous run's file, as a save in place always has.
TEST_P(SaveWriterTest, TheBackupsRotateOnTheWriter) {
  {
    BackupRotation previousRun;
    PlayerProfile earlier;
    earlier.Gold.AddCurrency(300 - earlier.Gold.Amount());
    ASSERT_TRUE(PlayerProfile::SaveProfile(earlier, previousRun));
  }
  auto writer = SaveWriter::Create(GetParam());
  writer->Submit(JobWithGold(1, 400));
  writer->WaitIdle();
  EXPECT_DOUBLE_EQ(GoldOnDisk(), 400);
  PlayerProfile previous;
  ASSERT_TRUE(SaveDocument::Read(ReadFile(SaveBackups::SlotPath(SavePath(), SaveBackups::kPreviousSession)), previous)
                  .readable);
  EXPECT_DOUBLE_EQ(previous.Gold.Amount(), 300);
  EXPECT_TRUE(fs::exists(SaveBackups::CandidatePath(SavePath(), "1m")));
}

INSTANTIATE_TEST_SUITE_P(BothWriters, SaveWriterTest, ::testing::Values(Kind::Threaded, Kind::InPlace),
                         [](const auto& info) { return info.param == Kind::Threaded ? "Threaded" : "InPlace"; });

TEST_F(SaveWriterFixture, ThreadedASaveAskedForDuringAWriteWaitsAndANewerOneReplacesIt) {
  auto writer = SaveWriter::Create(Kind::Threaded);
  {
    ::testing_support::HeldWrites held(PlayerProfile::SAVE_NAME);
    writer->Submit(JobWithGold(1, 100));
    ASSERT_TRUE(held.WaitUntilHeld());
    // The first is being written; the second waits, and the third takes its place.
    writer->Submit(JobWithGold(2, 200));
    writer->Submit(JobWithGold(3, 300));
    EXPECT_TRUE(writer->TakeCompletions().empty());
    held.Release();
    writer->WaitIdle();
    EXPECT_EQ(held.Held(), 2);
  }
  const auto done = writer->TakeCompletions();
  EXPECT_EQ(Ids(done), (std::vector<std::uint64_t>{1, 3}));
  EXPECT_EQ(log_.Count("Game Saved"), 2u);
  EXPECT_DOUBLE_EQ(GoldOnDisk(), 300);
}

TEST_F(SaveWriterFixture, ThreadedTheAskingThreadGoesOnWhileTheDiskIsStuck) {
  auto writer = SaveWriter::Create(Kind::Threaded);
  ::testing_support::HeldWrites held(PlayerProfile::SAVE_NAME, EIO);
  writer->Submit(JobWithGold(1, 100));
  ASSERT_TRUE(held.WaitUntilHeld());
  // Submit and TakeCompletions return at once, with nothing to tell yet.
  writer->Submit(JobWithGold(2, 200));
  EXPECT_TRUE(writer->TakeCompletions().empty());
  held.Release();
  writer->WaitIdle();
  const auto done = writer->TakeCompletions();
  ASSERT_EQ(Ids(done), (std::vector<std::uint64_t>{1, 2}));
  EXPECT_EQ(done[0].why, "Input/output error");
  EXPECT_FALSE(fs::exists(SavePath()));
}

TEST_F(SaveWriterFixture, InPlaceNothingWaitsSoNothingIsReplaced) {
  auto writer = SaveWriter::Create(Kind::InPlace);
  for (std::uint64_t id = 1; id <= 3; ++id) writer->Submit(JobWithGold(id, 10.0 * static_cast<double>(id)));
  EXPECT_EQ(Ids(writer->TakeCompletions()), (std::vector<std::uint64_t>{1, 2, 3}));
  EXPECT_EQ(log_.Count("Game Saved"), 3u);
  EXPECT_DOUBLE_EQ(GoldOnDisk(), 30);
}

}  // namespace
}  // namespace bastivor::testing_persistence
