/*
 * Checks ParseJsonLimited, which parses JSON but refuses containers nested past a limit, and
 * JsonBrief, which prints a value cut to a given length. A refusal leaves a null value, an error
 * text and the tooDeep flag, which syntax errors do not set. Callers may pass an observer that
 * sees the parse events and can drop values. Depth is tested with generated text, since the limit
 * has to hold for both the sorted and the ordered JSON type.
 */
#include "engine/core/json_parse.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

namespace engine {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Wraps a 1 in `depth` containers: Nested(2) is "[[1]]". For objects, `open` has to carry the key
// as well.
std::string Nested(int depth, const std::string& open = "[", const std::string& close = "]") {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  text += "1";
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

// Wide(2) is "[[1],[1],[2]]": many containers but only two levels, so a check that counted
// containers instead of depth would fail. The closing [2] takes up the last comma.
std::string Wide(int count) {
  std::string text = "[";
  for (int i = 0; i < count; ++i) text += "[1],";
  return text + "[2]]";
}

TEST(JsonParseTest, NestingUpToTheLimitReadsAndOneLevelMoreIsRefused) {
  struct Case {
    const char* name;
    std::string text;
    bool ok;
  };
  // In the mixed case the object adds one level to 64 arrays, so both kinds share one count.
  const Case cases[] = {
      {"64 arrays", Nested(64), true},
      {"65 arrays", Nested(65), false},
      {"64 objects", Nested(64, "{\"a\":", "}"), true},
      {"65 objects", Nested(65, "{\"a\":", "}"), false},
      {"mixed, 65 deep", "{\"k\":" + Nested(64) + "}", false},
      {"wide but shallow", Wide(20000), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const JsonParse<json> plain = ParseJsonLimited<json>(c.text);
    const JsonParse<ordered_json> ordered = ParseJsonLimited<ordered_json>(c.text);
    EXPECT_EQ(plain.Ok(), c.ok) << plain.error;
    EXPECT_EQ(ordered.Ok(), c.ok) << ordered.error;
    EXPECT_EQ(plain.tooDeep, !c.ok);
    if (!c.ok) {
      EXPECT_EQ(plain.error, "arrays and objects nest more than 64 deep");
      EXPECT_TRUE(plain.value.is_null());
    }
  }
  EXPECT_EQ(ParseJsonLimited<json>(Nested(3)).value, json::parse("[[[1]]]"));
  EXPECT_TRUE(ParseJsonLimited<json>(Nested(5), 4).tooDeep) << "the limit is a parameter";
}

// Valid JSON that nlohmann parses but then copies, prints and frees recursively: ~90,000 levels took
// the stack. The later key is what made the ordered map grow and copy the deep value.
TEST(JsonParseTest, AHugelyDeepDocumentIsRefusedWithoutBuildingIt) {
  const std::string deep = "{\"DataVersion\":2,\"x\":" + Nested(90000) + ",\"Gold\":1}";
  // The outer object is the first container counted and the rest are arrays. The one that breaks
  // the limit never reaches the observer.
  int containersOpened = 0;
  const JsonParse<ordered_json> result =
      ParseJsonLimited<ordered_json>(deep, kJsonMaxDepth, [&](int, ordered_json::parse_event_t event, ordered_json&) {
        if (event == ordered_json::parse_event_t::array_start || event == ordered_json::parse_event_t::object_start) {
          ++containersOpened;
        }
        return true;
      });
  EXPECT_TRUE(result.tooDeep);
  EXPECT_TRUE(result.value.is_null());
  EXPECT_EQ(containersOpened, kJsonMaxDepth) << "the parse stops at the first container past the limit";
}

TEST(JsonParseTest, SyntaxErrorsKeepTheParsersMessage) {
  const JsonParse<json> result = ParseJsonLimited<json>("{\"a\": }");
  EXPECT_FALSE(result.Ok());
  EXPECT_FALSE(result.tooDeep);
  // Column 7 is the closing brace, found where a value should be.
  EXPECT_NE(result.error.find("parse error at line 1, column 7"), std::string::npos) << result.error;
  EXPECT_FALSE(ParseJsonLimited<json>("").Ok());
  EXPECT_FALSE(ParseJsonLimited<json>("[1e400]").Ok()) << "past what a double holds";
}

TEST(JsonParseTest, AnObserverSeesTheEventsAndMayDropValues) {
  // At a key event `parsed` holds the key itself, and returning false drops it together with its
  // value.
  const auto dropB = [](int, json::parse_event_t event, json& parsed) {
    return !(event == json::parse_event_t::key && parsed == "b");
  };
  const JsonParse<json> result = ParseJsonLimited<json>(R"({"a": 1, "b": [2, 3]})", kJsonMaxDepth, dropB);
  ASSERT_TRUE(result.Ok()) << result.error;
  EXPECT_EQ(result.value, json::parse(R"({"a": 1})"));
}

TEST(JsonBriefTest, ShortValuesWholeLongOnesCutWithoutPrintingTheRest) {
  EXPECT_EQ(JsonBrief(json::parse(R"({"a":[1,2],"b":"x"})"), 40), R"({"a":[1,2],"b":"x"})");
  EXPECT_EQ(JsonBrief(json(12.5), 40), "12.5");
  // The limit covers the text before the dots: "[1,2,3,4,5" is 10 characters.
  EXPECT_EQ(JsonBrief(json::parse("[1,2,3,4,5,6,7,8,9,10]"), 10), "[1,2,3,4,5...");
  EXPECT_EQ(JsonBrief(ordered_json::parse(R"({"z":1,"a":2})"), 40), R"({"z":1,"a":2})") << "in the file's order";

  // Built by hand, past any parse limit: the brief still looks at only its first levels.
  json deep = 1;
  // Each level is moved into the next; copying would walk the whole nest recursively on every
  // step.
  for (int i = 0; i < 200000; ++i) {
    json outer = json::array();
    outer.push_back(std::move(deep));
    deep = std::move(outer);
  }
  EXPECT_EQ(JsonBrief(deep, 8), "[[[[[[[[...");
}

}  // namespace
}  // namespace engine
