/*
 * Checks the calculator behind the calc command at two levels: EvaluateCalcLine and
 * EvaluateCalcCall are called directly for their answers and error messages, and the built program
 * is run through a shell for its output and exit code. A line request is a JSON object and is
 * answered with one holding ok or error, while a command-line call is answered with bare text.
 * Answers are mostly compared as whole text, so a change of wording or number format fails here.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/cli/calc_evaluator.h"
#include "game/economy/calc_utils.h"
#include "support/temp_folder.h"

namespace bastivor::app {
namespace {

struct LineCase {
  std::string request;
  std::string answer;
};

// Uses EXPECT, not ASSERT, so one wrong case does not hide those after it; the printed request
// tells which case failed.
void ExpectAnswers(const std::vector<LineCase>& cases) {
  for (const LineCase& c : cases) EXPECT_EQ(EvaluateCalcLine(c.request), c.answer) << c.request;
}

// FormatNumber cuts instead of rounding: 1150 / 1000 is stored just under 1.15, hence 1.14K.
// GetTowerUpgradeCost with 100, 2, 3, 2 adds up two levels: 100 x 2^3 + 100 x 2^4 = 800 + 1600 =
// 2400. GetNewTowerCost gives the base price for 0 and stays at the last additional cost beyond
// the end of the list, so 3 with two entries gives 400. Results too large for a double come back
// as the text Infinity, since JSON has no such number.
TEST(CalcEvaluator, AnswersEveryFunctionWithTheGamesFormulas) {
  ExpectAnswers({
      {R"({"fn":"FormatNumber","args":[1150,false]})", R"({"ok":"1.14K"})"},
      {R"({"fn":"FormatNumber","args":[999999.9,true]})", R"({"ok":"999,999"})"},
      {R"({"fn":"FormatNumber","args":[1e300,false]})", R"({"ok":"1.00 DR"})"},
      {R"({"fn":"FormatNumber","args":["Infinity",true]})", R"({"ok":"Infinity"})"},
      {R"({"fn":"GetHumanReadableSeconds","args":[3725,43200]})", R"({"ok":"1h 2m 5s"})"},
      {R"({"fn":"GetHumanReadableSeconds","args":[0.54,5]})", R"({"ok":"0.5s"})"},
      {R"({"fn":"GetHumanReadableSeconds","args":[1,0.4]})", R"({"ok":"2.5/sec"})"},
      {R"({"fn":"GetMonsterHealthMultiplier","args":[20]})", R"({"ok":14000})"},
      {R"({"fn":"GetMonsterHealthMultiplier","args":[10]})", R"({"ok":158.48931924611142})"},
      {R"({"fn":"GetMonsterHealthMultiplier","args":[9223372036854775807]})", R"({"ok":"Infinity"})"},
      {R"({"fn":"GetPrestigeCurrency","args":[5.5e9]})", R"({"ok":10})"},
      {R"({"fn":"GetPrestigeGain","args":[100,299999999]})", R"({"ok":1})"},
      {R"({"fn":"GetPrestigeMultiplier","args":[4]})", R"({"ok":2})"},
      // The coefficient is narrowed to a 32-bit float: 1.07f is 1.0700000524520874.
      {R"({"fn":"GetTowerUpgradeCost","args":[1,1.07,1,1]})", R"({"ok":1.0700000524520874})"},
      {R"({"fn":"GetTowerUpgradeCost","args":[100,2,3,2]})", R"({"ok":2400})"},
      {R"({"fn":"GetTowerUpgradeCost","args":[1e300,1e30,1000,100]})", R"({"ok":"Infinity"})"},
      {R"({"fn":"GetNewTowerCost","args":[100,[150,400],3]})", R"({"ok":400})"},
      {R"({"fn":"GetNewTowerCost","args":[100,[150,400],0]})", R"({"ok":100})"},
      {R"({"fn":"GetSellPrice","args":[100,2,[150,300],3,1]})", R"({"ok":350})"},
      {R"({"fn":"GetSellPrice","args":[100,1.07,[150],1,1]})", R"({"ok":100})"},
      // Whole numbers may be written as floats; extra keys are ignored.
      {R"({"fn":"GetSellPrice","args":[100,2,[150,300],3.0,1e0],"id":7})", R"({"ok":350})"},
  });
}

// Two groups: text that cannot be read as JSON, where only the prefix and a telling fragment are
// fixed, and readable requests with a wrong shape, function name, argument count or argument type,
// where the full message is.
TEST(CalcEvaluator, BadRequestsNameWhatIsWrong) {
  // The parser's own words follow; they say where the text went wrong.
  const std::vector<LineCase> unreadable = {
      {R"({"fn":"FormatNumber","args":[1150,false])", "column 41"},
      {"", "column 1"},
      {"{fn:1}", "column 3"},
      {R"({"fn":"GetPrestigeCurrency","args":[1e400]})", "1e400"},
  };
  // Column 41 is one past the 40 characters of the first request, where the closing brace is
  // missing; 1e400 is well-formed but too large for a double.
  for (const LineCase& c : unreadable) {
    const std::string answer = EvaluateCalcLine(c.request);
    EXPECT_EQ(answer.rfind(R"({"error":"bad JSON: )", 0), 0u) << answer;
    EXPECT_NE(answer.find(c.answer), std::string::npos) << answer;
  }
  ExpectAnswers({
      {"[1,2]", R"({"error":"request must be a JSON object with \"fn\" and \"args\""})"},
      {R"({"args":[]})", R"({"error":"fn missing or not a string"})"},
      {R"({"fn":"FormatNumber","args":{}})", R"({"error":"args missing or not a list"})"},
      {R"({"fn":"GetGold","args":[]})",
       R"({"error":"unknown fn \"GetGold\"; known: FormatNumber, GetHumanReadableSeconds, GetMonsterHealthMultiplier, GetPrestigeCurrency, GetPrestigeGain, GetPrestigeMultiplier, GetTowerUpgradeCost, GetNewTowerCost, GetSellPrice"})"},
      {R"({"fn":"FormatNumber","args":[1150]})",
       R"({"error":"FormatNumber takes 2 arguments (value, showUpToOneMillionNormally), got 1"})"},
      {R"({"fn":"GetMonsterHealthMultiplier","args":[1,2]})",
       R"({"error":"GetMonsterHealthMultiplier takes 1 argument (level), got 2"})"},
      {R"({"fn":"FormatNumber","args":["1150",false]})", R"({"error":"value must be a number, got \"1150\""})"},
      {R"({"fn":"FormatNumber","args":[1150,0]})",
       R"({"error":"showUpToOneMillionNormally must be true or false, got 0"})"},
      {R"({"fn":"GetNewTowerCost","args":[100,150,1]})",
       R"({"error":"AdditionalCosts must be a list of numbers, got 150"})"},
      {R"({"fn":"GetNewTowerCost","args":[100,[150,true],1]})",
       R"({"error":"AdditionalCosts[1] must be a number, got true"})"},
  });
}

// A refusal names the argument, the rule and the value received. Some cases sit just past a limit:
// 9223372036854775808 is one more than the largest signed 64-bit number, 2147483648 one more than
// the largest 32-bit one. 1.00000001 becomes exactly 1 as a float, whose next value up is about
// 1.00000012, so it is refused like a plain 1. NaN and the infinities are quoted because JSON has
// no literals for them.
TEST(CalcEvaluator, ArgumentsOutsideTheDomainAreRefused) {
  ExpectAnswers({
      {R"({"fn":"FormatNumber","args":[-1,false]})", R"({"error":"value out of range: must be >= 0, got -1"})"},
      {R"({"fn":"FormatNumber","args":["NaN",false]})",
       R"({"error":"value out of range: must be finite or Infinity, got NaN"})"},
      {R"({"fn":"FormatNumber","args":["-Infinity",false]})",
       R"({"error":"value out of range: must be finite or Infinity, got -Infinity"})"},
      {R"({"fn":"GetHumanReadableSeconds","args":[-0.5,43200]})",
       R"({"error":"seconds out of range: must be >= 0, got -0.5"})"},
      {R"({"fn":"GetHumanReadableSeconds","args":[5,0]})",
       R"({"error":"totalSeconds out of range: must be > 0, got 0"})"},
      {R"({"fn":"GetPrestigeCurrency","args":["Infinity"]})",
       R"({"error":"worldValue out of range: must be finite, got Infinity"})"},
      {R"({"fn":"GetMonsterHealthMultiplier","args":[0]})", R"({"error":"level out of range: must be >= 1, got 0"})"},
      {R"({"fn":"GetMonsterHealthMultiplier","args":[2.5]})",
       R"({"error":"level out of range: must be a whole number within 64 bits, got 2.5"})"},
      {R"({"fn":"GetMonsterHealthMultiplier","args":[9223372036854775808]})",
       R"({"error":"level out of range: must be a whole number within 64 bits, got 9223372036854775808"})"},
      {R"({"fn":"GetMonsterHealthMultiplier","args":[9.3e18]})",
       R"({"error":"level out of range: must be a whole number within 64 bits, got 9.3e+18"})"},
      {R"({"fn":"GetTowerUpgradeCost","args":[100,1.00000001,1,1]})",
       R"({"error":"Coefficient out of range: must not be 1 as a 32-bit float (the price would divide by zero), got 1.00000001"})"},
      {R"({"fn":"GetTowerUpgradeCost","args":[100,1e39,1,1]})",
       R"({"error":"Coefficient out of range: must fit a 32-bit float, got 1e+39"})"},
      {R"({"fn":"GetTowerUpgradeCost","args":[100,1.07,1,2147483648]})",
       R"({"error":"amountWanted out of range: must be a whole number within 32 bits, got 2147483648"})"},
      {R"({"fn":"GetTowerUpgradeCost","args":[100,1.07,1,-1]})",
       R"({"error":"amountWanted out of range: must be >= 0, got -1"})"},
      {R"({"fn":"GetTowerUpgradeCost","args":[100,1.07,-1,1]})",
       R"({"error":"currentLevel out of range: must be >= 0, got -1"})"},
      {R"({"fn":"GetNewTowerCost","args":[100,[],1]})",
       R"({"error":"AdditionalCosts out of range: must have at least one entry, got []"})"},
      {R"({"fn":"GetNewTowerCost","args":[100,[150,"NaN"],1]})",
       R"({"error":"AdditionalCosts[1] out of range: must be finite, got NaN"})"},
      {R"({"fn":"GetSellPrice","args":[100,1.07,[150],1,0]})",
       R"({"error":"currentlyOwned out of range: must be >= 1, got 0"})"},
      {R"({"fn":"GetSellPrice","args":[100,1,[150],1,1]})",
       R"({"error":"UpgradeCoefficient out of range: must not be 1 as a 32-bit float (the price would divide by zero), got 1"})"},
  });
}

// An argument that parses as JSON is taken as such, so [150,400] becomes a list; one that does
// not, such as Infinity or lots, is taken as text. The usual checks follow: Infinity passes as a
// number, lots does not.
TEST(CalcEvaluator, CommandLineCallsReadEachArgumentAsJsonOrText) {
  struct Case {
    std::vector<std::string> call;
    bool ok;
    std::string text;
  };
  const std::vector<Case> cases = {
      {{"FormatNumber", "1150", "false"}, true, "1.14K"},
      {{"FormatNumber", "Infinity", "false"}, true, "Infinity"},
      {{"GetNewTowerCost", "100", "[150,400]", "5"}, true, "400"},
      {{"GetMonsterHealthMultiplier", "9223372036854775807"}, true, "Infinity"},
      {{"GetPrestigeMultiplier", "0.1"}, true, "1.025"},
      {{"FormatNumber", "lots", "false"}, false, "value must be a number, got \"lots\""},
      {{"FormatNumber", "1150"}, false, "FormatNumber takes 2 arguments (value, showUpToOneMillionNormally), got 1"},
      {{"Nope"},
       false,
       "unknown fn \"Nope\"; known: FormatNumber, GetHumanReadableSeconds, GetMonsterHealthMultiplier, "
       "GetPrestigeCurrency, GetPrestigeGain, GetPrestigeMultiplier, GetTowerUpgradeCost, "
       "GetNewTowerCost, GetSellPrice"},
      {{}, false, "no function named"},
      {{"FormatNumber", std::string(100, '[') + std::string(100, ']'), "false"},
       false,
       "argument 1: arrays and objects nest more than 64 deep"},
  };
  for (const Case& c : cases) {
    const CalcCallResult result = EvaluateCalcCall(c.call);
    EXPECT_EQ(result.ok, c.ok) << c.text;
    EXPECT_EQ(result.text, c.text);
  }
}

TEST(CalcEvaluator, NumbersReadBackExactly) {
  // The shortest text that parses to the same double, never a rounded one.
  EXPECT_EQ(EvaluateCalcLine(R"({"fn":"GetPrestigeMultiplier","args":[0.30000000000000004]})"), R"({"ok":1.075})");
  // The expected price comes from the formula itself, so this checks only that the request's
  // numbers and the printed answer lose nothing on the way. The prices must stay finite: Infinity
  // would be quoted text, which strtod reads as 0.
  for (double level : {1.0, 37.0, 250.5, 4999.0}) {
    const double expected = CalcUtils::GetTowerUpgradeCost(100, 1.15f, level, 25);
    const std::string answer =
        EvaluateCalcLine(R"({"fn":"GetTowerUpgradeCost","args":[100,1.15,)" + fmt::format("{}", level) + ",25]}");
    ASSERT_EQ(answer.rfind(R"({"ok":)", 0), 0u) << answer;
    // Skips the 6 characters of the prefix checked above; strtod stops at the closing brace.
    EXPECT_EQ(std::strtod(answer.c_str() + 6, nullptr), expected) << answer;
  }
}

// Runs the program and returns its standard output; error output is dropped. The arguments reach
// the shell as they are, so a caller quotes what the shell would split or expand. Input comes from
// a file, since a pipe opened for reading cannot also feed the program.
std::string RunCli(const std::string& args, const std::string& stdinText, int* exitCode) {
  testing_support::TempFolder folder;
  const auto in = folder.path() / "in.jsonl";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // program reads it.
  std::ofstream(in) << stdinText;
  const std::string command =
      std::string("'") + BASTIVOR_CLI_PATH + "' " + args + " < '" + in.string() + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "popen failed";
  std::string out;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  // pclose waits for the program and gives a wait status, not an exit code; a program ended by a
  // signal counts as -1.
  const int status = pclose(pipe);
  *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

// A bad line gets an error line of its own and leaves the exit code at 0. The parser stops at
// column 2 because n could still begin null, but o cannot follow it.
TEST(CalcCommand, TheProgramAnswersEachLineInOrderAndGoesOnAfterABadOne) {
  int code = -1;
  const std::string out = RunCli("calc",
                                 "{\"fn\":\"FormatNumber\",\"args\":[1150,false]}\n"
                                 "not json\r\n"
                                 "{\"fn\":\"GetPrestigeCurrency\",\"args\":[1e9]}\n",
                                 &code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(out,
            "{\"ok\":\"1.14K\"}\n"
            "{\"error\":\"bad JSON: parse error at line 1, column 2: syntax error while parsing value - invalid "
            "literal; last read: 'no'\"}\n"
            "{\"ok\":4}\n");
}

// Building the error message for a deeply nested argument used to take the stack and end the stream.
TEST(CalcCommand, ADeeplyNestedLineGetsAnErrorLineAndTheStreamGoesOn) {
  int code = -1;
  const std::string deep = std::string(90000, '[') + std::string(90000, ']');
  const std::string out = RunCli("calc",
                                 "{\"fn\":\"FormatNumber\",\"args\":[" + deep +
                                     ",false]}\n"
                                     "{\"fn\":\"FormatNumber\",\"args\":[1150,false]}\n",
                                 &code);
  EXPECT_EQ(code, 0);
  // The second answer shows that the program survived the first line and kept reading.
  EXPECT_EQ(out,
            "{\"error\":\"arrays and objects nest more than 64 deep\"}\n"
            "{\"ok\":\"1.14K\"}\n");
}

// A single call prints bare text and exits with 0; a refused one prints nothing to standard output
// and exits with 2, so scripts can tell them apart.
TEST(CalcCommand, TheProgramTakesOneCallFromTheCommandLine) {
  struct Case {
    std::string args;
    std::string out;
    int code;
  };
  // 2300000 / 1000000 is stored just under 2.3, hence 2.29M. The multiplier fits 1 + x / 4, so -2
  // gives 1 - 0.5 = 0.5.
  const std::vector<Case> cases = {
      {"calc FormatNumber 2300000 false", "2.29M\n", 0},
      {"calc GetNewTowerCost 100 '[150,300]' 2", "300\n", 0},  // a list, not two arguments
      {"calc GetPrestigeMultiplier -2", "0.5\n", 0},           // a value, not a flag
      {"calc GetPrestigeMultiplier -- -2", "0.5\n", 0},
      {"calc FormatNumber -1 false", "", 2},
      {"calc NoSuchFormula 1", "", 2},
  };
  for (const Case& c : cases) {
    int code = -1;
    EXPECT_EQ(RunCli(c.args, "", &code), c.out) << c.args;
    EXPECT_EQ(code, c.code) << c.args;
  }
}

}  // namespace
}  // namespace bastivor::app
