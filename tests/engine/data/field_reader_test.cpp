/*
 * Checks typed reads of JSON fields: a read yields a value, an issue with path, kind and message,
 * or neither when the field is absent. One table runs the single-value reads through a common text
 * form; separate tests cover lists, nested readers and their paths, and the keys that no read
 * asked for. A reader remembers the keys it was asked about, so unknown keys are only meaningful
 * once the reads are done. The last tests cover the shortening of quoted values and the choice of
 * a similar name.
 */
#include "engine/data/field_reader.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/data/name_suggestion.h"

namespace {

using engine::FieldIssue;
using engine::IntegerRule;
using engine::NumberRule;
using Kind = FieldIssue::Kind;
using Json = nlohmann::json;
using Reader = engine::FieldReader<Json>;

// The order matters: enumeration reads give the index in this list, so "Gold" reads as 0 and
// "Premium" as 1.
constexpr std::array<std::string_view, 3> kCurrencies = {"Gold", "Premium", "Prestige"};

// What one read gave back, flattened so one table can hold reads of every type.
struct Outcome {
  // The value as text, empty when the field was refused or absent.
  std::optional<std::string> taken;
  // Empty together with the value when the field was absent, which is not an error.
  std::optional<FieldIssue> issue;
};

// Object and list reads hand out a pointer to the JSON value, so that branch dereferences twice
// and dumps the JSON; other values are formatted directly. The choice must be made at compile
// time, as numbers and texts have no dump().
template <typename T>
Outcome Of(const engine::FieldRead<T>& read) {
  Outcome outcome;
  if constexpr (std::is_pointer_v<T>) {
    if (read.value) outcome.taken = (*read.value)->dump();
  } else {
    if (read.value) outcome.taken = fmt::format("{}", *read.value);
  }
  outcome.issue = read.issue;
  return outcome;
}

// One row of the table. Absent and refused rows both have a null expected value, so the flag at
// the end is what separates them.
struct ReadCase {
  const char* what;
  Json value;  // the value of "v"; null with `absent` for a document without it
  std::function<Outcome(Reader&)> read;
  const char* taken;  // nullptr when refused or absent
  Kind kind;          // when refused
  std::string message;
  bool absent = false;
};

// These build the read step for a row. The rule is captured by value because the step runs later,
// after the temporary rule passed in is gone.
const auto kNumber = [](NumberRule rule) { return [rule](Reader& r) { return Of(r.Number("v", rule)); }; };
const auto kFloat = [](NumberRule rule) { return [rule](Reader& r) { return Of(r.Float("v", rule)); }; };
const auto kInteger = [](IntegerRule rule) { return [rule](Reader& r) { return Of(r.Integer("v", rule)); }; };

TEST(FieldReaderTest, EachReadTakesItsTypeWithinItsRuleOrSaysWhy) {
  const double inf = std::numeric_limits<double>::infinity();
  // NaN and infinity are dumped as null, as JSON has no form for them, so the message looks the
  // same as for a real null and only the kind tells them apart. Whole decimals such as 3.0 pass as
  // integers unless the rule is strict. The 70-letter text is 72 characters with its quotes; it is
  // cut to 60, the opening quote and 59 letters, before the dots.
  const std::vector<ReadCase> cases = {
      {"number within its rule", 3.5, kNumber(NumberRule::AtLeast(0)), "3.5", {}, ""},
      {"number as text", "abc", kNumber(NumberRule::AtLeast(0)), nullptr, Kind::WrongType,
       "expected a number ≥ 0, found \"abc\""},
      {"number as null", nullptr, kNumber({}), nullptr, Kind::WrongType, "expected a finite number, found null"},
      // A document built in code can hold what no parsed file can.
      {"NaN", std::nan(""), kNumber(NumberRule::AtLeast(0)), nullptr, Kind::NotFinite,
       "expected a number ≥ 0, found null"},
      {"infinity", inf, kNumber({}), nullptr, Kind::NotFinite, "expected a finite number, found null"},
      {"below the least", -1, kNumber(NumberRule::AtLeast(0)), nullptr, Kind::OutOfRange,
       "expected a number ≥ 0, found -1"},
      {"on an exclusive bound", 0, kNumber(NumberRule::Above(0)), nullptr, Kind::OutOfRange,
       "expected a number > 0, found 0"},
      {"just above an exclusive bound", 1e-300, kNumber(NumberRule::Above(0)), "1e-300", {}, ""},
      {"on both bounds", 1, kNumber(NumberRule::Between(0, 1)), "1", {}, ""},
      {"past the greatest", 1.5, kNumber(NumberRule::Between(0, 1)), nullptr, Kind::OutOfRange,
       "expected a number from 0 to 1, found 1.5"},
      {"float at its greatest", 3.4028234663852886e38, kFloat({}), "3.4028235e+38", {}, ""},
      {"past the float range", 1e39, kFloat({}), nullptr, Kind::OutOfRange,
       "expected a finite number within the range of a 32-bit float, found 1e+39"},
      {"whole decimal", 3.0, kInteger(IntegerRule::AtLeast(0)), "3", {}, ""},
      {"whole decimal, strict", 3.0, kInteger(IntegerRule::Strict(0, 10)), nullptr, Kind::WrongType,
       "expected a whole number from 0 to 10, found 3.0"},
      {"fraction", 3.5, kInteger(IntegerRule::AtLeast(0)), nullptr, Kind::NotWhole,
       "expected a whole number ≥ 0, found 3.5"},
      {"whole decimal past 64 bits", 1e19, kInteger({}), nullptr, Kind::OutOfRange,
       "expected a whole number, found 1e+19"},
      {"integer on its bound", 10, kInteger(IntegerRule::Between(0, 10)), "10", {}, ""},
      {"integer past its bound", 11, kInteger(IntegerRule::Between(0, 10)), nullptr, Kind::OutOfRange,
       "expected a whole number from 0 to 10, found 11"},
      {"greatest signed",
       std::numeric_limits<std::int64_t>::max(),
       kInteger(IntegerRule::AtLeast(1)),
       "9223372036854775807",
       {},
       ""},
      {"past signed 64 bits", std::numeric_limits<std::uint64_t>::max(), kInteger({}), nullptr, Kind::OutOfRange,
       "expected a whole number, found 18446744073709551615"},
      {"integer in quotes", "7", kInteger(IntegerRule::AtLeast(0)), nullptr, Kind::WrongType,
       "expected a whole number ≥ 0, found \"7\""},
      {"boolean", false, [](Reader& r) { return Of(r.Boolean("v")); }, "false", {}, ""},
      {"boolean as a number", 1, [](Reader& r) { return Of(r.Boolean("v")); }, nullptr, Kind::WrongType,
       "expected true or false, found 1"},
      {"empty text", "", [](Reader& r) { return Of(r.Text("v")); }, "", {}, ""},
      {"text as a list", Json::array({"a"}), [](Reader& r) { return Of(r.Text("v")); }, nullptr, Kind::WrongType,
       "expected a text, found [\"a\"]"},
      {"enumeration by name", "Premium", [](Reader& r) { return Of(r.Enumeration("v", kCurrencies)); }, "1", {}, ""},
      {"enumeration names are exact", "premium", [](Reader& r) { return Of(r.Enumeration("v", kCurrencies)); }, nullptr,
       Kind::OutOfRange, "expected one of \"Gold\", \"Premium\", \"Prestige\", found \"premium\""},
      {"enumeration by index", 1, [](Reader& r) { return Of(r.Enumeration("v", kCurrencies)); }, nullptr,
       Kind::WrongType, "expected one of \"Gold\", \"Premium\", \"Prestige\", found 1"},
      {"object as a list", Json::object(), [](Reader& r) { return Of(r.Array("v", "a list of records")); }, nullptr,
       Kind::WrongType, "expected a list of records, found {}"},
      {"long value cut short", std::string(70, 'x'), kNumber({}), nullptr, Kind::WrongType,
       "expected a finite number, found \"" + std::string(59, 'x') + "..."},
      {"absent", nullptr, kNumber(NumberRule::AtLeast(0)), nullptr, {}, "", true},
  };
  for (const auto& c : cases) {
    // An absent field needs an empty object, since a key holding null is present and gets refused
    // as the wrong type.
    const Json document = c.absent ? Json::object() : Json{{"v", c.value}};
    Reader reader(document, "");
    const Outcome outcome = c.read(reader);
    if (c.taken) {
      EXPECT_EQ(outcome.taken, std::optional<std::string>(c.taken)) << c.what;
      // The streamed text is evaluated only when the check fails, that is when an issue exists, so
      // dereferencing it here is valid.
      EXPECT_FALSE(outcome.issue) << c.what << ": " << outcome.issue->Message();
    } else if (c.absent) {
      EXPECT_FALSE(outcome.taken || outcome.issue) << c.what;
    } else {
      EXPECT_FALSE(outcome.taken) << c.what;
      // This has to be an ASSERT: the lines below dereference the issue. A failure therefore also
      // ends the remaining rows.
      ASSERT_TRUE(outcome.issue) << c.what;
      EXPECT_EQ(outcome.issue->kind, c.kind) << c.what;
      EXPECT_EQ(outcome.issue->path, "v") << c.what;
      EXPECT_EQ(outcome.issue->Message(), c.message) << c.what;
    }
  }
}

TEST(FieldReaderTest, TheFoundValueKeepsItsTypeForReadersThatWordItThemselves) {
  const Json document = {{"i", 7}, {"d", 7.0}, {"s", "7"}, {"n", nullptr}, {"b", true}};
  Reader reader(document, "");
  const std::vector<std::pair<const char*, const char*>> expected = {
      {"i", "integer"}, {"d", "number"}, {"s", "string"}, {"n", "null"}, {"b", "boolean"}};
  for (const auto& [key, type] : expected) {
    // None of these values is a list, so this read is refused for each key and the issue reports
    // the type it found. 7 and 7.0 stay distinct as "integer" and "number".
    const auto read = reader.Array(key);
    ASSERT_TRUE(read.issue) << key;
    EXPECT_EQ(read.issue->foundType, type) << key;
  }
}

// A bad entry does not spoil its list: the good ones are kept in order and each bad one gets its
// own issue. Paths use the position in the document, not among the kept values, so -2 is reported
// at [2] although only one value was kept before it.
TEST(FieldReaderTest, ListsTakeEachGoodEntryAndNameEachBadOne) {
  const Json document = {
      {"prices", {1, "x", -2, 4}}, {"names", {"a", "", 3}}, {"kinds", {"Gold", "Silver"}}, {"single", 5}};
  Reader reader(document, "tower");

  const auto prices = reader.Numbers("prices", NumberRule::AtLeast(0));
  EXPECT_EQ(prices.values, (std::vector<double>{1, 4}));
  ASSERT_EQ(prices.refused.size(), 2u);
  EXPECT_EQ(prices.refused[0].path, "tower.prices[1]");
  EXPECT_EQ(prices.refused[0].kind, Kind::WrongType);
  EXPECT_EQ(prices.refused[1].path, "tower.prices[2]");
  EXPECT_EQ(prices.refused[1].Message(), "expected a number ≥ 0, found -2");
  EXPECT_FALSE(prices.Whole());

  // The second argument makes empty texts count as bad entries; the wording of the expectation
  // changes with it.
  const auto names = reader.Texts("names", true);
  EXPECT_EQ(names.values, (std::vector<std::string>{"a"}));
  ASSERT_EQ(names.refused.size(), 2u);
  EXPECT_EQ(names.refused[0].Message(), "expected a non-empty text, found \"\"");
  EXPECT_EQ(names.refused[1].Message(), "expected a non-empty text, found 3");

  const auto kinds = reader.Enumerations("kinds", kCurrencies);
  EXPECT_EQ(kinds.values, (std::vector<std::int32_t>{0}));
  ASSERT_EQ(kinds.refused.size(), 1u);
  EXPECT_EQ(kinds.refused[0].path, "tower.kinds[1]");

  // A field that is no list at all gives one issue for the field itself and no issues for entries,
  // so callers have to look at both places.
  const auto single = reader.Numbers("single");
  ASSERT_TRUE(single.issue);
  EXPECT_EQ(single.issue->Message(), "expected a list of numbers, found 5");
  EXPECT_TRUE(single.values.empty() && single.refused.empty());

  // A missing list is neither present nor wrong, whereas an empty list that is present counts as
  // whole.
  const auto none = reader.Texts("absent");
  EXPECT_FALSE(none.present || none.issue);
  EXPECT_TRUE(Reader(Json{{"empty", Json::array()}}, "").Texts("empty").Whole());
}

TEST(FieldReaderTest, NestedReadersNameTheirFieldsByPath) {
  const Json document = Json::parse(R"({"Gold": {"amount": "lots"}, "TowerProfiles": [{"level": 0}]})");
  Reader reader(document, "");
  // This points into the document, which must outlive both the pointer and the nested reader made
  // from it.
  const Json* gold = *reader.Object("Gold").value;
  auto account = reader.At("Gold", *gold);
  EXPECT_EQ(account.Number("amount").issue->path, "Gold.amount");

  const Json& towers = **reader.Array("TowerProfiles").value;
  // The nested reader puts the path given here before its own keys, joined by a dot. The caller
  // supplies that path, and Element writes the index part, as in "TowerProfiles[0]".
  auto tower = reader.At(Reader::Element("TowerProfiles", 0), towers[0]);
  const auto level = tower.Integer("level", IntegerRule::AtLeast(1));
  EXPECT_EQ(level.issue->path, "TowerProfiles[0].level");
  EXPECT_EQ(level.issue->kind, Kind::OutOfRange);
  // An empty key refers to the nested value itself, so no dot or field name is added to the path.
  EXPECT_EQ(tower.Refuse("", "an object", towers[0]).path, "TowerProfiles[0]");

  // A value that is not an object reads as holding nothing, and says so when asked.
  Reader notAnObject(towers, "TowerProfiles");
  // Reads on such a value look the same as reads of absent fields, so this is the call that tells
  // a wrong container from an empty one.
  EXPECT_FALSE(notAnObject.IsObject());
  EXPECT_FALSE(notAnObject.Number("level").Present());
  EXPECT_TRUE(notAnObject.UnknownKeys().empty());
}

TEST(FieldReaderTest, KeysNoReadAskedForAreListedWithTheNearestKnownKey) {
  const Json document = Json::parse(R"({"Range": 3, "Rnage": 4, "splashradius": 1, "zzz": 0, "Gold": {"amuont": 1}})");
  Reader reader(document, "");
  reader.Number("Range");
  reader.Has("SplashRadius");  // asking whether it is there makes it known too
  // Making a nested reader does not mark its key as asked for in the parent, which is why "Gold"
  // turns up among the unknown keys below. A caller must read or test the key on the parent as
  // well.
  auto gold = reader.At("Gold", document["Gold"]);
  gold.Number("amount");
  gold.Number("totalGained");

  const auto unknown = reader.UnknownKeys();
  // Capital letters sort before small ones, which gives Gold, Rnage, splashradius, zzz; Range is
  // missing because it was read.
  ASSERT_EQ(unknown.size(), 4u);  // nlohmann::json lists keys sorted
  EXPECT_EQ(unknown[0].path, "Gold");
  EXPECT_EQ(unknown[0].suggestion, "");
  EXPECT_EQ(unknown[1].Message(), "unknown field (did you mean \"Range\"?)");
  EXPECT_EQ(unknown[1].path, "Rnage");
  EXPECT_EQ(unknown[2].suggestion, "SplashRadius");  // case is ignored
  EXPECT_EQ(unknown[3].Message(), "unknown field");
  EXPECT_EQ(unknown[3].kind, Kind::UnknownKey);

  // Each reader keeps its own record of asked keys, so the misspelt key inside Gold is reported
  // here with its full path and not by the parent.
  const auto inGold = gold.UnknownKeys();
  ASSERT_EQ(inGold.size(), 1u);
  EXPECT_EQ(inGold[0].path, "Gold.amuont");
  EXPECT_EQ(inGold[0].suggestion, "amount");
}

TEST(FieldReaderTest, AnOrderedDocumentListsItsUnknownKeysInTheOrderWritten) {
  const auto document = nlohmann::ordered_json::parse(R"({"zeta": 1, "DataVersion": 2, "alpha": 3})");
  // The last argument sets the lengths used when a found value is quoted in a message: the longest
  // shown whole, then the length kept when cutting.
  engine::FieldReader<nlohmann::ordered_json> reader(document, "", {48, 48});
  EXPECT_EQ(reader.Integer("DataVersion", IntegerRule::Strict(1, 10)).value.value_or(0), 2);
  const auto unknown = reader.UnknownKeys();
  ASSERT_EQ(unknown.size(), 2u);
  EXPECT_EQ(unknown[0].path, "zeta");
  EXPECT_EQ(unknown[1].path, "alpha");
}

// Lengths count the dumped form. With {40, 37}, 38 letters make 40 characters and stay whole,
// while 39 make 41 and are cut to 37 plus three dots. With {48, 48}, 49 characters become 48 plus
// dots, 51 in all, so a cut value can be longer than the original.
TEST(FieldReaderTest, ABriefValueIsCutOnlyPastItsLongestLength) {
  const auto text = [](std::size_t n) { return Json(std::string(n, 'x')); };  // n letters plus two quotes
  EXPECT_EQ(engine::Brief(text(38), {40, 37}), text(38).dump());
  EXPECT_EQ(engine::Brief(text(39), {40, 37}), "\"" + std::string(36, 'x') + "...");
  EXPECT_EQ(engine::Brief(text(46), {48, 48}), text(46).dump());
  EXPECT_EQ(engine::Brief(text(47), {48, 48}).size(), 51u);
  // Invalid UTF-8 (possible only in a document built in code) is shown, never thrown.
  EXPECT_EQ(engine::Brief(Json("a\xff"), {}), "\"a\xEF\xBF\xBD\"");
}

TEST(NameSuggestionTest, TheFirstOfEquallyNearNamesIsSuggested) {
  const std::vector<std::string> names = {"cost", "cast", "most"};
  // Both "cost" and "cast" are one inserted letter away, so list order decides and reordering the
  // names changes the suggestion.
  EXPECT_EQ(engine::NearestName("cst", names), "cost");
  EXPECT_EQ(engine::NearestName("ocst", names), "cost");  // a swap is one slip
  // Here "cast" and "most" each differ by one letter, and the earlier one wins again.
  EXPECT_EQ(engine::NearestName("cost", names), "cast");  // never the word itself
  EXPECT_EQ(engine::NearestName("xyzw", names), std::nullopt);
  // The result starts with a space so that it can be appended straight to a message.
  EXPECT_EQ(engine::DidYouMean("mots", names), " (did you mean \"most\"?)");
}

}  // namespace
