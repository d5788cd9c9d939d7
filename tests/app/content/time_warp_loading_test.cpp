/*
 * Checks time warps and the website address as the content loader reads them, using whole content
 * folders. The shipped data must load and offer warps in rising order; the refusal tests copy the
 * minimal fixture, replace one root field of config.json and load the copy. A refused field leaves
 * the config null and adds a problem, which HasProblem looks up by record, field and part of the
 * message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/content/content_loader.h"
#include "support/temp_folder.h"

namespace bastivor::app {
namespace {
namespace fs = std::filesystem;

const fs::path kMinimal = fs::path(BASTIVOR_TEST_FIXTURES) / "content" / "minimal";

// The minimal content with one root field replaced.
ContentResult LoadWith(const testing_support::TempFolder& folder, const std::string& key, const std::string& json) {
  fs::copy(kMinimal, folder.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  // The root is read from the fixture and written to the copy, so the fixture never changes;
  // ordered_json keeps its keys in their order.
  std::ifstream in(kMinimal / "config.json");
  nlohmann::ordered_json root = nlohmann::ordered_json::parse(in);
  root[key] = nlohmann::ordered_json::parse(json);
  std::ofstream(folder.path() / "config.json") << root.dump(2);
  return LoadContent(folder.path());
}

// An empty part matches any message, for checks where record and field are enough.
bool HasProblem(const ContentResult& r, const std::string& record, const std::string& field, const std::string& part) {
  for (const auto& p : r.problems) {
    if (p.record == record && p.field == field && p.message.find(part) != std::string::npos) return true;
  }
  return false;
}

TEST(TimeWarpLoading, TheGamesContentOffersThreeWarpsOfDifferentLengthsAndPrices) {
  const ContentResult result = LoadContent(BASTIVOR_SOURCE_DATA_DIR);
  ASSERT_TRUE(result.config);
  const auto& warps = result.config->timeWarps;
  ASSERT_GE(warps.size(), 3u);
  // Starts at 1 because each warp is compared with the one before it.
  for (std::size_t i = 1; i < warps.size(); ++i) {
    EXPECT_GT(warps[i].timeSpanInSeconds, warps[i - 1].timeSpanInSeconds);
    EXPECT_GT(warps[i].cost, warps[i - 1].cost);
  }
}

TEST(TimeWarpLoading, BadWarpsAreRefusedNamingRecordAndField) {
  testing_support::TempFolder folder;
  const ContentResult result = LoadWith(folder, "timeWarps",
                                        R"([{"name": "1 hour", "timeSpanInSeconds": 0, "cost": 5},
                                            {"name": "1 hour", "timeSpanInSeconds": 60, "cost": -1},
                                            {"timeSpanInSeconds": 60}])");
  EXPECT_EQ(result.config, nullptr);
  EXPECT_TRUE(HasProblem(result, "timeWarps[0] \"1 hour\"", "timeSpanInSeconds", "found 0"));
  EXPECT_TRUE(HasProblem(result, "timeWarps[1] \"1 hour\"", "cost", "found -1"));
  // The second warp has a bad cost and a repeated name, and both must be reported: reading goes on
  // after the first problem.
  EXPECT_TRUE(HasProblem(result, "timeWarps[1] \"1 hour\"", "name", "already the name of timeWarps[0]"));
  EXPECT_TRUE(HasProblem(result, "timeWarps[2]", "name", ""));
}

TEST(TimeWarpLoading, AWebsiteMustBeAWebAddress) {
  for (const char* url : {"file:///etc/passwd", "www.example.org"}) {
    testing_support::TempFolder folder;
    const ContentResult result = LoadWith(folder, "services", std::string(R"({"websiteUrl": ")") + url + "\"}");
    EXPECT_EQ(result.config, nullptr) << url;
    EXPECT_TRUE(HasProblem(result, "services", "websiteUrl", "http:// or https://")) << url;
  }
  testing_support::TempFolder folder;
  // The counterpart to the loop: an https address in the same field must still load, so the
  // refusals above are not due to the fixture or to the field itself.
  EXPECT_NE(LoadWith(folder, "services", R"({"websiteUrl": "https://example.org"})").config, nullptr);
}

}  // namespace
}  // namespace bastivor::app
