/*
 * Checks how game events travel from the static Analytics front to an installed service and, for
 * the file service, how they end up as JSON lines on disk. The installed service is shared by the
 * whole process, as is the wall clock that stamps the events, so the file fixture sets the clock
 * before a test and restores both afterwards. Tests of the file service read the file back and
 * compare text, parsed values or sizes. The last tests cover the value type, dropped events and
 * the in-memory recording service.
 */
#include "engine/services/analytics.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/storage.h"
#include "engine/core/utc_time.h"
#include "engine/core/wall_clock.h"
#include "support/temp_folder.h"

namespace {

using engine::Analytics;
using engine::AnalyticsParams;
using engine::AnalyticsValue;
using engine::FileAnalyticsService;
using engine::RecordingAnalyticsService;
using Json = nlohmann::ordered_json;

// A file service in a temporary folder, the wall clock at a known moment, and no service left behind.
class FileAnalyticsTest : public ::testing::Test {
 protected:
  // Every stamp in the expected text follows from this moment, because the clock moves only when a
  // test advances it.
  void SetUp() override { engine::WallClock::SetManual(*engine::ParseUtcStamp("2026-12-22T18:48:09Z")); }
  void TearDown() override {
    // The next test must not send its events to a service whose temporary folder is gone.
    Analytics::SetService(nullptr);
    engine::WallClock::UseSystem();
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    // A file that does not exist reads as no lines, so a missing write shows up as a wrong count
    // rather than a crash.
    std::istringstream in(engine::Storage::ReadAllText(file_).value_or(""));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  testing_support::TempFolder temp_;
  // Members are initialised in the order declared: the path needs the folder above it, and the
  // service below needs the path.
  std::filesystem::path file_ = temp_.path() / "analytics.jsonl";
  std::shared_ptr<FileAnalyticsService> service_ = std::make_shared<FileAnalyticsService>(file_);
};

TEST_F(FileAnalyticsTest, AppendsOneJsonLinePerEventWithTypedParamsInOrder) {
  Analytics::SetService(service_);
  // The values mix a 64-bit integer, booleans, a plain int and a double, so the line compared
  // below shows how each kind is written.
  Analytics::CustomEvent("Stage Complete", {{"Stage Number", std::int64_t{12}},
                                            {"Success", true},
                                            {"New Record", false},
                                            {"World Count", 2},
                                            {"Prestige Points", 1.5}});
  // 18:48:09 plus 61 seconds carries into the next minute, giving 18:49:10 for the two events that
  // follow.
  engine::WallClock::Advance(std::chrono::seconds(61));
  Analytics::CustomEvent("Place Tower", {{"Tower", "Archer"}});
  Analytics::CustomEvent("Keep World Prestige");

  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], R"({"event":"Stage Complete","params":{"Stage Number":12,"Success":true,"New Record":false,)"
                      R"("World Count":2,"Prestige Points":1.5},"time":"2026-12-22T18:48:09Z"})");
  EXPECT_EQ(lines[1], R"({"event":"Place Tower","params":{"Tower":"Archer"},"time":"2026-12-22T18:49:10Z"})");
  // An event without parameters still writes an empty params object, so a reader finds the same
  // three keys on each line.
  EXPECT_EQ(lines[2], R"({"event":"Keep World Prestige","params":{},"time":"2026-12-22T18:49:10Z"})");
  // The keys stay in the order given, not sorted.
  const Json first = Json::parse(lines[0]);
  // This works because Json is the ordered variant. The default nlohmann type sorts its keys and
  // would hide the order in the file.
  std::vector<std::string> keys;
  for (const auto& [key, value] : first["params"].items()) keys.push_back(key);
  EXPECT_EQ(keys,
            (std::vector<std::string>{"Stage Number", "Success", "New Record", "World Count", "Prestige Points"}));
}

TEST_F(FileAnalyticsTest, NonFiniteNumbersAreWrittenAsStrings) {
  // JSON has no number for NaN or the infinities, so these become strings. The largest finite
  // double must stay a number and survive the round trip exactly.
  service_->CustomEvent("Time Warp", {{"nan", std::numeric_limits<double>::quiet_NaN()},
                                      {"up", std::numeric_limits<double>::infinity()},
                                      {"down", -std::numeric_limits<double>::infinity()},
                                      {"max", std::numeric_limits<double>::max()}});
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  const Json params = Json::parse(lines[0])["params"];
  EXPECT_EQ(params["nan"], "NaN");
  EXPECT_EQ(params["up"], "Infinity");
  EXPECT_EQ(params["down"], "-Infinity");
  EXPECT_EQ(params["max"].get<double>(), std::numeric_limits<double>::max());
}

TEST_F(FileAnalyticsTest, BadTextOrAnUnwritableFileNeverThrows) {
  // The byte 0xff never occurs in valid UTF-8, and nlohmann's dump throws on such text by default.
  // The event must still come out as one line of valid JSON.
  service_->CustomEvent("Tutorial Shown", {{"Tutorial", std::string("bad \xff utf-8")}});
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(Json::accept(lines[0]));

  engine::LogCapture log;
  // The write above made analytics.jsonl a regular file, so nothing can be created beneath it and
  // this service has nowhere to write.
  FileAnalyticsService nowhere(temp_.path() / "analytics.jsonl" / "below");
  nowhere.CustomEvent("Prestige", {});
  // The failure has to surface as a warning that names the path, since CustomEvent throws nothing.
  EXPECT_TRUE(log.ContainsWarning("below"));
}

TEST_F(FileAnalyticsTest, TheFileIsRotatedLikeTheLogOncePastItsSize) {
  // Each line here is 64 bytes: three fit in 250, the fourth starts a new file.
  auto small = std::make_shared<FileAnalyticsService>(file_, 250, 2);
  Analytics::SetService(small);
  // Four lines would take 256 bytes, so events 0 to 2, 3 to 5 and 6 to 8 fill a file each and
  // event 9 stands alone in the current one. With two old files kept, 6 to 8 are in analytics.1, 3
  // to 5 in analytics.2, and 0 to 2 are gone.
  for (int i = 0; i < 10; ++i) Analytics::CustomEvent("Tick", {{"n", i}});
  const auto folder = temp_.path();
  EXPECT_FALSE(std::filesystem::exists(folder / "analytics.3.jsonl"));
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], R"({"event":"Tick","params":{"n":9},"time":"2026-12-22T18:48:09Z"})");
  // The extra byte per line is the newline, which getline removed from lines[0].
  EXPECT_EQ(std::filesystem::file_size(folder / "analytics.1.jsonl"), 3u * (lines[0].size() + 1));
  EXPECT_EQ(std::filesystem::file_size(folder / "analytics.2.jsonl"), 3u * (lines[0].size() + 1));

  // A service started on a file already near its size counts what is there.
  auto again = std::make_shared<FileAnalyticsService>(file_, 250, 2);
  Analytics::SetService(again);
  // One line of 64 bytes is already there, and two more make 192, still within 250. A service that
  // counted from zero would not rotate at the next event.
  for (int i = 0; i < 2; ++i) Analytics::CustomEvent("Tick", {{"n", i}});
  EXPECT_EQ(Lines().size(), 3u);
  // This line would bring the file to 256 bytes, so it opens a new file and is the only line in
  // it.
  Analytics::CustomEvent("Tick", {{"n", 2}});
  EXPECT_EQ(Lines().size(), 1u);
}

TEST(AnalyticsValue, HoldsTheTypeItWasGiven) {
  // A string literal must not decay to bool, and an int must not turn into a double.
  EXPECT_TRUE(std::holds_alternative<std::string>(AnalyticsValue("Archer")));
  EXPECT_TRUE(std::holds_alternative<std::int64_t>(AnalyticsValue(3)));
  EXPECT_TRUE(std::holds_alternative<double>(AnalyticsValue(2.5)));
  EXPECT_TRUE(std::holds_alternative<double>(AnalyticsValue(2.5f)));
  EXPECT_TRUE(std::holds_alternative<bool>(AnalyticsValue(true)));
}

TEST(Analytics, EventsAreDroppedWithoutAServiceAndReachTheInstalledOne) {
  Analytics::SetService(nullptr);
  EXPECT_EQ(Analytics::Service(), nullptr);
  Analytics::CustomEvent("Prestige", {{"World Count", 1}});  // nothing to receive it: no effect

  auto recording = std::make_shared<RecordingAnalyticsService>();
  Analytics::SetService(recording);
  // The test keeps its own shared pointer, so it can still read the recording after the service is
  // uninstalled.
  EXPECT_EQ(Analytics::Service(), recording.get());
  Analytics::CustomEvent("Sell Tower", {{"Tower", "Cannon"}});
  Analytics::SetService(nullptr);
  // Sent after removal, so it is lost and the count for this name stays at one.
  Analytics::CustomEvent("Sell Tower", {{"Tower", "Frost"}});
  EXPECT_EQ(recording->Count("Sell Tower"), 1u);
  // Events sent before a service is installed are not held back for it.
  EXPECT_EQ(recording->Count("Prestige"), 0u);
}

TEST(Analytics, RecordingServiceCountsAndFindsTheLastOfAName) {
  RecordingAnalyticsService recording;
  recording.CustomEvent("Place Tower", {{"Tower", "Archer"}});
  // An event of another name lies between the two placements, so both the count and the search for
  // the last one have to match by name.
  recording.CustomEvent("Global Upgrades", {{"Upgrade Name", "Gold I"}});
  recording.CustomEvent("Place Tower", {{"Tower", "Cannon"}});
  EXPECT_EQ(recording.Count("Place Tower"), 2u);
  EXPECT_EQ(recording.Count("Global Upgrades"), 1u);
  const auto* last = recording.Last("Place Tower");
  ASSERT_NE(last, nullptr);
  ASSERT_EQ(last->params.size(), 1u);
  EXPECT_EQ(last->params[0].first, "Tower");
  EXPECT_EQ(std::get<std::string>(last->params[0].second), "Cannon");
  EXPECT_EQ(recording.Last("Prestige"), nullptr);
}

}  // namespace
