// A temporary data folder with the wall clock stopped at 2026-12-22 19:00:00 UTC, plus helpers to put
// fixture saves into it and read files back. Shared by the persistence and check-save tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "engine/core/storage.h"
#include "engine/core/utc_time.h"
#include "engine/core/wall_clock.h"
#include "game/persistence/backup_rotation.h"
#include "game/persistence/player_profile.h"
#include "support/storage_faults.h"
#include "support/temp_folder.h"

namespace bastivor::testing_persistence {

using ::testing_support::FailingWrites;
using ::testing_support::TinyDisk;

namespace fs = std::filesystem;

inline engine::UtcTimePoint At(const char* stamp) { return *engine::ParseUtcStamp(stamp); }

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

inline fs::path FixturePath(const std::string& name) { return fs::path(BASTIVOR_TEST_FIXTURES) / "saves" / name; }

inline std::string FixtureText(const std::string& name) { return ReadFile(FixturePath(name)); }

// Every file of a folder with its bytes, to show that nothing was touched.
inline std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder))
    files[entry.path().filename().string()] = ReadFile(entry.path());
  return files;
}

class SaveFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine::Storage::SetDataFolder(folder_.path()));
    engine::WallClock::SetManual(At("2026-12-22T19:00:00Z"));
  }
  void TearDown() override { engine::WallClock::UseSystem(); }

  fs::path Path(const std::string& name) const { return folder_.path() / name; }
  fs::path SavePath() const { return Path(PlayerProfile::SAVE_NAME); }
  // Copies a fixture into the data folder, as the save file unless named otherwise.
  void Place(const std::string& fixture, const std::string& as = PlayerProfile::SAVE_NAME) {
    fs::copy_file(FixturePath(fixture), Path(as), fs::copy_options::overwrite_existing);
  }
  PlayerProfile LoadFixture(const std::string& fixture) {
    Place(fixture);
    auto loaded = PlayerProfile::LoadProfile();
    EXPECT_TRUE(loaded.has_value()) << fixture;
    return loaded ? std::move(*loaded) : PlayerProfile();
  }

  testing_support::TempFolder folder_;
  engine::LogCapture log_;
  // The backups of the test's run; a test that starts another run makes a new one.
  BackupRotation backups_;
};

}  // namespace bastivor::testing_persistence
