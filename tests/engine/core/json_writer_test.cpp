/*
 * Checks that the writer gives the same bytes as nlohmann's own dump, which Reference supplies as
 * the expected text. The comparison runs over a fixed table of edge values, then over two thousand
 * random trees from RandomValue, then over a document written call by call with JsonWriter and no
 * tree behind it. Insertion order matters throughout, because ordered_json keeps keys in the order
 * they were added and a sorted object would differ.
 */
#include "engine/core/json_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

std::string Reference(const Json& value, int indent) {
  return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

TEST(JsonWriterTest, WritesWhatNlohmannWrites) {
  const double inf = std::numeric_limits<double>::infinity();
  const Json cases[] = {
      Json(),
      Json(true),
      Json(false),
      Json(0),
      Json(-9223372036854775807LL - 1),
      Json(18446744073709551615ULL),
      Json(0.0),
      Json(-0.0),
      Json(10.0),
      Json(0.1),
      Json(1e-7),
      Json(1.0331736013190013e+23),
      Json(123456789012345678.0),
      Json(std::numeric_limits<double>::denorm_min()),
      Json(std::numeric_limits<double>::max()),
      Json(inf),
      Json(-inf),
      Json(std::nan("")),
      Json(""),
      Json("plain text 123 ~!@#$%^&*()"),
      Json("quote \" backslash \\ slash /"),
      Json("tab\tnewline\ncarriage\rback\bform\f bell\x07 nul" + std::string(1, '\0') + " del\x7f"),
      Json("\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8f\xb0"),
      Json("broken \xc3 utf-8 \xff\xfe and a cut \xe2\x82"),
      Json::object(),
      Json::array(),
      Json::array({Json::object(), Json::array(), Json::array({Json::array()})}),
      Json::parse(R"({"DataVersion": 2, "Gold": {"amount": 1.5e+20, "totalGained": 0.0}, "ids": ["a", "b"],
                      "towers": [{"buildNodeIndex": 3, "level": -1}], "empty": {}, "none": [],
                      "best": [[328, 159], [329, 156]], "k\u00e9y \"q\"": null})"),
  };
  for (const Json& value : cases) {
    // To nlohmann, -1 means everything on one line, while 0 still breaks lines but adds no spaces,
    // so the two give different text.
    for (const int indent : {-1, 0, 2, 4}) {
      EXPECT_EQ(JsonText(value, indent), Reference(value, indent)) << Reference(value, -1) << " at indent " << indent;
    }
  }
}

// Random documents of every kind of value, nested, with keys and strings drawn from plain and awkward
// characters: a difference anywhere shows.
Json RandomValue(std::mt19937& rng, int depth) {
  const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  const auto text = [&] {
    // "\xff" is never valid UTF-8, so keys as well as strings pass through the replacement of
    // broken bytes. The count must stay in step with pick(12) below.
    static const std::string pieces[] = {"a",  "Z",    "9",    " ",        "\"",   "\\",
                                         "\n", "\x01", "\x7f", "\xc3\xa9", "\xff", "_id"};
    std::string s;
    for (int i = pick(6); i > 0; --i) s += pieces[pick(12)];
    return s;
  };
  // Below depth 3 the two container cases drop out, so arrays and objects occur at depths 0 to 3
  // and the recursion ends in scalars at depth 4 at the latest.
  switch (depth > 3 ? pick(6) : pick(8)) {
    case 0:
      return Json();
    case 1:
      return Json(pick(2) == 1);
    case 2:
      // rng() gives 0 to 4294967295, so the result covers -2147483648 to 2147483647.
      return Json(static_cast<std::int64_t>(rng()) - (1LL << 31));
    case 3:
      return Json(std::ldexp(static_cast<double>(rng()) - 2147483648.0, pick(200) - 100));
    case 4:
      // The shift fills the upper half of 64 bits, so about half of these exceed the largest
      // signed 64-bit value and must be written as unsigned.
      return Json(static_cast<std::uint64_t>(rng()) << 32);
    case 5:
      return Json(text());
    case 6: {
      Json array = Json::array();
      for (int i = pick(5); i > 0; --i) array.push_back(RandomValue(rng, depth + 1));
      return array;
    }
    default: {
      Json object = Json::object();
      // A repeated key, often the empty one, overwrites the earlier value, so an object can end up
      // with fewer members than were drawn.
      for (int i = pick(5); i > 0; --i) object[text()] = RandomValue(rng, depth + 1);
      return object;
    }
  }
}

TEST(JsonWriterTest, RandomDocumentsMatchNlohmann) {
  std::mt19937 rng(20261226);
  for (int i = 0; i < 2000; ++i) {
    const Json value = RandomValue(rng, 0);
    const int indent = i % 3 == 0 ? -1 : 2;
    ASSERT_EQ(JsonText(value, indent), Reference(value, indent)) << "document " << i;
  }
}

TEST(JsonWriterTest, WritingAsItGoesGivesTheTextOfTheSameTree) {
  for (const int indent : {-1, 2}) {
    JsonWriter out(indent);
    out.BeginObject();
    out.Key("version").Integer(2);
    // Each call returns the writer, so key, value and closing call chain; the commas and line
    // breaks are left to the writer.
    out.Key("gold").BeginObject().Key("amount").Number(1.5e20).Key("rate").Number(10.0).EndObject();
    out.Key("ids").Strings({"a", "b \"c\"", "\xc3\xa9"});
    out.Key("none").Strings({});
    out.Key("empty").BeginObject().EndObject();
    out.Key("best").BeginArray();
    for (int world : {1, 2}) out.BeginArray().Integer(world).Unsigned(18446744073709551615ULL).EndArray();
    out.EndArray();
    out.Key("flags").BeginArray().Bool(true).Bool(false).Null().Number(std::nan("")).EndArray();
    out.EndObject();
    // nlohmann reads a braced list as an object only when every element is a pair starting with a
    // string. The pairs under "best" start with numbers, so they stay arrays. The NaN under
    // "flags" is dumped as null, as JSON has no such number.
    const Json tree = {{"version", 2},
                       {"gold", {{"amount", 1.5e20}, {"rate", 10.0}}},
                       {"ids", {"a", "b \"c\"", "\xc3\xa9"}},
                       {"none", Json::array()},
                       {"empty", Json::object()},
                       {"best", {{1, 18446744073709551615ULL}, {2, 18446744073709551615ULL}}},
                       {"flags", {true, false, nullptr, std::nan("")}}};
    EXPECT_EQ(out.Take(), Reference(tree, indent)) << "indent " << indent;
  }
}

TEST(JsonWriterTest, BinaryValuesAreLeftToNlohmann) {
  const Json value = Json::object({{"blob", Json::binary({1, 2, 3})}, {"n", 1}});
  EXPECT_EQ(JsonText(value, 2), Reference(value, 2));
}

}  // namespace
}  // namespace engine
