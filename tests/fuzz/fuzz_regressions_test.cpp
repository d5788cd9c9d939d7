// Every input a fuzzer once found to break something (fuzz/regressions/<target>/) is fed again to the
// same entry, built without libFuzzer, so a fixed fault stays fixed. Plus the entries themselves on
// inputs they must take quietly, so they stay usable.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz_entries.h"

namespace bastivor::fuzz {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void Feed(Entry entry, const std::string& input, const std::string& what) {
  try {
    entry(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
  } catch (const Broken& e) {
    ADD_FAILURE() << what << ": " << e.what();
  }
}

TEST(FuzzRegressions, EveryFoundInputRunsCleanlyThroughItsEntry) {
  const fs::path regressions = fs::path(BASTIVOR_FUZZ_DIR) / "regressions";
  std::size_t fed = 0;
  for (const Target& target : Targets()) {
    const fs::path folder = regressions / target.name;
    if (!fs::is_directory(folder)) continue;
    for (const auto& file : fs::directory_iterator(folder)) {
      if (!file.is_regular_file() || file.path().filename().string().starts_with(".")) continue;
      Feed(target.entry, Bytes(file.path()), std::string(target.name) + "/" + file.path().filename().string());
      ++fed;
    }
  }
  // Each folder holds what its fuzzer found and we fixed; an empty set would mean the paths are wrong.
  EXPECT_GT(fed, 0u);
}

TEST(FuzzRegressions, EachEntryTakesAnEmptyInputAndAGoodOne) {
  const fs::path data = BASTIVOR_SOURCE_DATA_DIR;
  const std::pair<const char*, std::string> good[] = {
      {"save_reader", Bytes(fs::path(BASTIVOR_TEST_FIXTURES) / "saves/current_v2.json")},
      {"save_code", Bytes(fs::path(BASTIVOR_TEST_FIXTURES) / "save_codes/current_v2.txt")},
      {"content_config", Bytes(data / "config.json")},
      {"content_map", Bytes(data / "maps/canyon.json")},
      {"upgrade_table", Bytes(data / "upgrades.csv")},
      {"calc_line", "{\"fn\":\"FormatNumber\",\"args\":[1150,false]}\nnot json\n"},
      {"settings_reader", "{\"sixtyFramesPerSecond\": false}"},
      {"notification_schedule", "{\"version\": 1, \"lastId\": 0, \"channels\": [], \"pending\": []}"},
      {"play_mutated", std::string("\x03\x05\x00\x00\x01", 5)},
  };
  ASSERT_EQ(std::size(good), Targets().size());
  for (const auto& [name, input] : good) {
    SCOPED_TRACE(name);
    const Entry entry = FindEntry(name);
    ASSERT_NE(entry, nullptr);
    Feed(entry, "", std::string(name) + " with nothing");
    Feed(entry, input, std::string(name) + " with a good input");
  }
  EXPECT_EQ(FindEntry("no such target"), nullptr);
}

}  // namespace
}  // namespace bastivor::fuzz
