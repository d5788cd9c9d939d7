/*
 * Checks how JSON records become typed values, and how what is refused on the way becomes a
 * ContentProblem with file, record, field and message. The RecordReader tests parse a literal,
 * read fields from it inside an inner block and look at the list once the block has closed. That
 * order matters: keys nobody asked for can be known only when reading is over, so the reader
 * reports them as it is destroyed. The JsonFile tests write real files to a temporary folder and
 * check what parsing says of repeated keys, broken syntax and absent files.
 */
#include "app/content/record_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/content/json_file.h"
#include "support/temp_folder.h"

namespace bastivor::app {
namespace {
using nlohmann::json;

// Reads one field with a fresh reader and hands back what was read and what was said about it.
template <typename T, typename... Rule>
std::pair<T, std::vector<ContentProblem>> ReadOne(const std::string& text, T start, Rule... rule) {
  const json value = json::parse(text);
  std::vector<ContentProblem> problems;
  // The start value shows through when a read is refused, so a caller can tell "left alone" from
  // "written".
  T out = start;
  {
    // The block ends the reader's life before the return copies the list; without it, problems
    // added by the destructor would be missing from the copy.
    RecordReader reader(value, "f.json", "rec", problems);
    // The pack may be empty: colours and lists are read with no rule at all.
    reader.Read("v", out, rule...);
  }
  return {out, problems};
}

struct NumberCase {
  const char* json;
  NumberRule rule;
  double expected;      // what the field holds afterwards (the start value 7 when refused)
  const char* message;  // empty when accepted
};

TEST(RecordReaderTest, NumbersAreTakenOnlyWhenFiniteAndWithinTheirRule) {
  const std::vector<NumberCase> cases = {
      {R"({"v": 3.5})", NumberRule::AtLeast(0), 3.5, ""},
      {R"({"v": 0})", NumberRule::AtLeast(0), 0, ""},
      {R"({"v": -1})", NumberRule::AtLeast(0), 7, "expected a number ≥ 0, found -1"},
      {R"({"v": 0})", NumberRule::Above(0), 7, "expected a number > 0, found 0"},
      {R"({"v": "abc"})", NumberRule::AtLeast(0), 7, "expected a number ≥ 0, found \"abc\""},
      {R"({"v": null})", NumberRule{}, 7, "expected a finite number, found null"},
      {R"({"v": 1.5})", NumberRule::Between(0, 1), 7, "expected a number from 0 to 1, found 1.5"},
      {R"({})", NumberRule::AtLeast(0), 7, ""},  // absent: the default stays
  };
  for (const auto& c : cases) {
    // The start value 7 equals none of the accepted results, 3.5 and 0, so a refused field cannot
    // pass for an accepted one.
    const auto [value, problems] = ReadOne<double>(c.json, 7, c.rule);
    EXPECT_EQ(value, c.expected) << c.json;
    if (*c.message == '\0') {
      // The streamed part runs only when the check fails, and then the list has an entry, so
      // problems[0] is never taken from an empty list.
      EXPECT_TRUE(problems.empty()) << c.json << ": " << problems[0].ToString();
    } else {
      ASSERT_EQ(problems.size(), 1u) << c.json;
      EXPECT_EQ(problems[0].field, "v");
      EXPECT_NE(problems[0].message.find(c.message), std::string::npos) << problems[0].message;
    }
  }
}

TEST(RecordReaderTest, AFloatFieldRefusesWhatAFloatCannotHold) {
  // 1e39 is finite as a double but above the largest float, about 3.4e38, so the refusal comes
  // from the type of the field and not from the rule, which sets no bound.
  const auto [value, problems] = ReadOne<float>(R"({"v": 1e39})", 3.f, NumberRule{});
  EXPECT_EQ(value, 3.f);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].message.find("32-bit float"), std::string::npos);
}

TEST(RecordReaderTest, WholeNumbersAcceptIntegralValuesInRange) {
  struct Case {
    const char* json;
    std::int32_t expected;
    bool accepted;
  };
  // What counts is the value, not its spelling: 3.0 passes as 3 while 2.5 does not. 3000000000 is
  // above the 32-bit maximum of 2147483647, and a number in quotes stays text.
  const std::vector<Case> cases = {
      {R"({"v": 3})", 3, true},           {R"({"v": 3.0})", 3, true},
      {R"({"v": 2.5})", 9, false},        {R"({"v": 0})", 9, false},  // the minimum is 1
      {R"({"v": 3000000000})", 9, false}, {R"({"v": "3"})", 9, false},
  };
  for (const auto& c : cases) {
    const auto [value, problems] = ReadOne<std::int32_t>(c.json, 9, std::int64_t{1});
    EXPECT_EQ(value, c.expected) << c.json;
    EXPECT_EQ(problems.empty(), c.accepted) << c.json;
  }
  // The number refused above fits a 64-bit field, so the upper bound follows the type being read
  // into.
  const auto [big, problems] = ReadOne<std::int64_t>(R"({"v": 3000000000})", 0, std::int64_t{0});
  EXPECT_EQ(big, 3000000000);
  EXPECT_TRUE(problems.empty());
}

TEST(RecordReaderTest, EnumerationsAreReadByTheirExactNames) {
  constexpr std::array<std::string_view, 2> names{"Gold", "Premium"};
  std::int32_t out = 0;
  std::vector<ContentProblem> problems;
  const json value = json::parse(R"({"a": "Premium", "b": "premium", "c": 1})");
  {
    // All three reads share one variable. "Premium" sets it to its index 1; "premium" fails on
    // case alone, and the number 1 is refused although it would be a valid index.
    RecordReader reader(value, "f.json", "rec", problems);
    EXPECT_TRUE(reader.ReadEnum("a", out, names));
    EXPECT_FALSE(reader.ReadEnum("b", out, names));
    EXPECT_FALSE(reader.ReadEnum("c", out, names));
  }
  EXPECT_EQ(out, 1);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].message, "expected one of \"Gold\", \"Premium\", found \"premium\"");
}

TEST(RecordReaderTest, ColoursHaveThreeOrFourChannelsFromZeroToOne) {
  // With three channels the alpha becomes 1; a fourth channel replaces it.
  EXPECT_EQ(ReadOne<engine::Color>(R"({"v": [1, 0.5, 0]})", {}).first, (engine::Color{1, 0.5f, 0, 1}));
  EXPECT_EQ(ReadOne<engine::Color>(R"({"v": [0, 0, 0, 0.25]})", {}).first, (engine::Color{0, 0, 0, 0.25f}));
  for (const char* bad : {R"({"v": [1, 0]})", R"({"v": [0, 0, 0, 0, 0]})", R"({"v": [0, 2, 0]})", R"({"v": "red"})"}) {
    EXPECT_EQ(ReadOne<engine::Color>(bad, {}).second.size(), 1u) << bad;
  }
}

TEST(RecordReaderTest, ListsNameTheEntryThatIsWrong) {
  // One bad entry refuses the whole list: entries 0 and 2 are good vectors, yet nothing is stored.
  const auto [points, problems] = ReadOne<std::vector<glm::vec3>>(R"({"v": [[0, 0, 1], [2, 0], [1, 0, 1]]})", {});
  EXPECT_TRUE(points.empty());
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].field, "v[1]");
  // An empty string inside a list of texts counts as a wrong entry, named by its index like a
  // malformed vector.
  const auto [texts, textProblems] = ReadOne<std::vector<std::string>>(R"({"v": ["a", ""]})", {});
  ASSERT_EQ(textProblems.size(), 1u);
  EXPECT_EQ(textProblems[0].field, "v[1]");
}

TEST(RecordReaderTest, RequiredTextMustBePresentAndNotEmpty) {
  std::vector<ContentProblem> problems;
  const json value = json::parse(R"({"empty": "", "given": "x"})");
  std::string out = "default";
  {
    RecordReader reader(value, "f.json", "rec", problems);
    // The good read comes first, so that the two failing ones can be seen to leave "x" in place
    // instead of clearing it or bringing back "default".
    EXPECT_TRUE(reader.ReadRequired("given", out));
    EXPECT_FALSE(reader.ReadRequired("empty", out));
    EXPECT_FALSE(reader.ReadRequired("absent", out));
  }
  EXPECT_EQ(out, "x");
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].ToString(), "f.json: rec: field \"empty\": must not be empty");
  EXPECT_EQ(problems[1].field, "absent");
}

TEST(RecordReaderTest, KeysNoReadAskedForAreReportedWithTheNearestKnownName) {
  std::vector<ContentProblem> problems;
  const json value = json::parse(R"({"Range": 1, "rnage": 2, "Colour": 3})");
  {
    RecordReader reader(value, "f.json", "rec", problems);
    float range = 0;
    reader.Read("Range", range);
    // Asking for a key the record lacks adds no problem of its own; the list below holds just the
    // two unknown keys.
    reader.Has("BaseDamage");
  }
  ASSERT_EQ(problems.size(), 2u);
  // "Colour" comes first although it is written last, because nlohmann::json keeps object keys
  // sorted and capitals sort before small letters.
  EXPECT_EQ(problems[0].field, "Colour");
  EXPECT_EQ(problems[0].message, "unknown field");
  EXPECT_EQ(problems[1].field, "rnage");
  EXPECT_EQ(problems[1].message, "unknown field (did you mean \"Range\"?)");
}

TEST(RecordReaderTest, SuggestsOnlyANearName) {
  // The near misses are a dropped letter, two swapped letters and a different case. With no near
  // name the result is empty, and otherwise it starts with a space, so it can be appended to a
  // message as it is.
  const std::vector<std::string> ids{"archer", "mortar", "frost"};
  EXPECT_EQ(RecordReader::Suggestion("archr", ids), " (did you mean \"archer\"?)");
  EXPECT_EQ(RecordReader::Suggestion("motrar", ids), " (did you mean \"mortar\"?)");
  EXPECT_EQ(RecordReader::Suggestion("Frost", ids), " (did you mean \"frost\"?)");
  EXPECT_EQ(RecordReader::Suggestion("ballista", ids), "");
}

TEST(RecordReaderTest, ListEntriesAreLabelledWithIndexAndId) {
  std::vector<ContentProblem> problems;
  const json value = json::parse(R"({"list": [{"id": "a"}, {"x": 1}, 5]})");
  std::vector<std::string> labels;
  {
    RecordReader reader(value, "f.json", "rec", problems);
    // The callback gets a reader for each entry that is an object. The bare 5 never reaches it,
    // which is why there are two labels for three entries.
    reader.ForEachRecord("list", "id", [&](RecordReader& r, std::size_t) {
      labels.push_back(r.Record());
      std::string id;
      r.Read("id", id);
    });
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"list[0] \"a\"", "list[1]"}));
  // The unknown key of list[1] is listed ahead of list[2], so the reader of one entry has finished
  // before the next entry is judged.
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].record, "list[1]");  // its unknown "x"
  EXPECT_EQ(problems[0].field, "x");
  EXPECT_EQ(problems[1].record, "list[2]");  // not a record at all
}

TEST(JsonFileTest, AKeyWrittenTwiceIsReportedWithItsRecord) {
  testing_support::TempFolder folder;
  // The unnamed stream closes at the end of the statement, so the text is on disk before JsonFile
  // opens it.
  std::ofstream(folder.path() / "c.json")
      << R"({"towers": [{"a": 1}, {"Range": 1, "b": {"x": 1, "x": 2}, "Range": 2}]})";
  std::vector<ContentProblem> problems;
  JsonFile file(folder.path() / "c.json", "c.json", problems);
  // A repeated key is a problem but no syntax error, so the file still counts as parsed. The inner
  // "x" is reported first because its second use comes earlier in the text than the second
  // "Range".
  EXPECT_TRUE(file.Parsed());
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].record, "towers[1].b");
  EXPECT_EQ(problems[0].field, "x");
  EXPECT_EQ(problems[1].record, "towers[1]");
  EXPECT_EQ(problems[1].field, "Range");
}

TEST(JsonFileTest, SaysWhereTheSyntaxBreaks) {
  testing_support::TempFolder folder;
  std::ofstream(folder.path() / "c.json") << "{\n  \"a\": 1,\n}\n";
  std::ofstream(folder.path() / "empty.json");
  // 1e400 is well-formed JSON but beyond the range of a double, so parsing fails on the number
  // itself.
  std::ofstream(folder.path() / "huge.json") << R"({"Range": 1e400})";
  std::vector<ContentProblem> problems;
  EXPECT_FALSE(JsonFile(folder.path() / "c.json", "c.json", problems).Parsed());
  EXPECT_FALSE(JsonFile(folder.path() / "empty.json", "empty.json", problems).Parsed());
  EXPECT_FALSE(JsonFile(folder.path() / "huge.json", "huge.json", problems).Parsed());
  const JsonFile missing(folder.path() / "none.json", "none.json", problems);
  EXPECT_FALSE(missing.Exists());
  ASSERT_EQ(problems.size(), 4u);
  // rfind from position 0 tests for a prefix, which leaves the rest of the parser's wording free.
  EXPECT_EQ(problems[0].message.rfind("not valid JSON: at line 3, column 1", 0), 0u) << problems[0].message;
  EXPECT_EQ(problems[1].message.rfind("not valid JSON: at line 1, column 1", 0), 0u) << problems[1].message;
  EXPECT_EQ(problems[2].message, "not valid JSON: number overflow parsing '1e400'");
  EXPECT_EQ(problems[3].ToString(), "none.json: file not found");
}

}  // namespace
}  // namespace bastivor::app
