/*
 * Works out one of the game's formulas by name, for a JSON line or for the words of a command
 * line. Both ways meet in Evaluate, which finds the function in a table, checks the argument
 * count, has ReadArg turn each JSON value into an Arg under the rules of its Param, and only then
 * calls the formula. Bad requests come back as messages, and standard exceptions are caught at the
 * two public functions, so one failing request does not end a stream of them.
 */
#include "app/cli/calc_evaluator.h"

#include <fmt/format.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <variant>

#include "engine/core/json_parse.h"
#include "game/core/tower_template.h"
#include "game/economy/calc_utils.h"

namespace bastivor::app {
namespace {

using nlohmann::json;

constexpr double kInf = std::numeric_limits<double>::infinity();

// ---- Values in and out

// Shortest text that reads back as the same double; non-finite values by name.
std::string NumberText(double x) {
  // These names match the strings ReadNumber recognises, so the two have to change together.
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x > 0 ? "Infinity" : "-Infinity";
  return fmt::format("{}", x);
}

// Invalid UTF-8 is replaced, since the default handler would throw on it. Newlines come out
// escaped, which keeps each answer on one line.
std::string JsonText(const std::string& s) { return json(s).dump(-1, ' ', false, json::error_handler_t::replace); }

// A request value as the user wrote it, cut short for messages.
std::string Describe(const json& j) {
  std::string text = engine::JsonBrief(j, 41);
  // 37 bytes and three dots make 40, so a text of 40 stays whole and one of 41 is cut.
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

// A JSON number, or one of the strings that stand for non-finite numbers.
std::optional<double> ReadNumber(const json& j) {
  if (j.is_number()) return j.get<double>();
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    if (s == "Infinity") return kInf;
    if (s == "-Infinity") return -kInf;
    // NaN is read although no parameter accepts it: the callers can then refuse it as out of range
    // instead of as something that is not a number.
    if (s == "NaN") return std::numeric_limits<double>::quiet_NaN();
  }
  return std::nullopt;
}

// ---- Parameters

enum class Kind { Number, Flag, Int32, Int64, Coefficient, List };

// The table fills these fields by position, so their order matters. The minimum is checked for
// Number, Int32 and Int64 only; the default of minus infinity lets every finite value through.
struct Param {
  const char* name;
  Kind kind;
  double min = -kInf;  // lowest accepted value of a number or count
  bool minExclusive = false;
  bool allowInfinity = false;  // +Infinity is a valid value (it formats as "Infinity")
};

// ReadArg fills the field that belongs to the parameter's kind (a Coefficient sets number as well)
// and leaves the others at their defaults. A formula that reads the wrong field would get a silent
// zero.
struct Arg {
  double number = 0;
  bool flag = false;
  std::int64_t whole = 0;
  float coefficient = 0;
  std::vector<double> list;
};

using Answer = std::variant<std::string, double>;

// The call reads its arguments by index without checking, relying on Evaluate to pass exactly as
// many as params lists, in that order.
struct Function {
  const char* name;
  std::vector<Param> params;
  Answer (*call)(const std::vector<Arg>&);
};

std::string OutOfRange(const Param& p, const std::string& rule, const std::string& got) {
  return fmt::format("{} out of range: {}, got {}", p.name, rule, got);
}

std::optional<std::string> CheckMinimum(const Param& p, double x) {
  // With a minimum of 0, totalSeconds refuses 0 because its bound is exclusive, while seconds
  // accepts it.
  if (p.minExclusive ? x > p.min : x >= p.min) return std::nullopt;
  return OutOfRange(p, fmt::format("must be {} {}", p.minExclusive ? ">" : ">=", NumberText(p.min)), NumberText(x));
}

std::optional<std::string> ReadWhole(const Param& p, const json& j, Arg& out) {
  const bool wide = p.kind == Kind::Int64;
  const std::int64_t lo = wide ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int32_t>::min();
  const std::int64_t hi = wide ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int32_t>::max();
  const std::string rule = wide ? "must be a whole number within 64 bits" : "must be a whole number within 32 bits";
  // Integers are not passed through double, which would round 9007199254740993 to an even
  // neighbour. The unsigned test has to come first, because is_number_integer is also true for
  // unsigned values and reading one above the signed range as int64 would change it.
  if (j.is_number_unsigned()) {
    const std::uint64_t u = j.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(hi)) return OutOfRange(p, rule, Describe(j));
    out.whole = static_cast<std::int64_t>(u);
  } else if (j.is_number_integer()) {
    out.whole = j.get<std::int64_t>();
    if (out.whole < lo || out.whole > hi) return OutOfRange(p, rule, Describe(j));
  } else {
    // Numbers written with a fraction or exponent arrive here: 5.0 and 1e3 count as whole, 2.5
    // does not.
    const std::optional<double> x = ReadNumber(j);
    if (!x) return fmt::format("{} must be a whole number, got {}", p.name, Describe(j));
    // 2^63 is the first double past the 64-bit range; every double below it converts exactly.
    const bool inRange =
        *x >= static_cast<double>(lo) && *x < -static_cast<double>(lo) && (wide || *x <= static_cast<double>(hi));
    // NaN fails the range comparisons and is refused here. The range has to be settled before the
    // cast below, as converting a double outside the integer's range is undefined.
    if (!inRange || std::floor(*x) != *x) return OutOfRange(p, rule, NumberText(*x));
    out.whole = static_cast<std::int64_t>(*x);
  }
  return CheckMinimum(p, static_cast<double>(out.whole));
}

std::optional<std::string> ReadArg(const Param& p, const json& j, Arg& out) {
  switch (p.kind) {
    case Kind::Flag:
      if (!j.is_boolean()) return fmt::format("{} must be true or false, got {}", p.name, Describe(j));
      out.flag = j.get<bool>();
      return std::nullopt;
    case Kind::Int32:
    case Kind::Int64:
      return ReadWhole(p, j, out);
    case Kind::Number:
    case Kind::Coefficient: {
      const std::optional<double> x = ReadNumber(j);
      if (!x) return fmt::format("{} must be a number, got {}", p.name, Describe(j));
      // Only positive infinity can be allowed; negative infinity and NaN are refused for every
      // parameter.
      const bool infinityOk = p.allowInfinity && *x == kInf;
      if (!std::isfinite(*x) && !infinityOk) {
        return OutOfRange(p, p.allowInfinity ? "must be finite or Infinity" : "must be finite", NumberText(*x));
      }
      out.number = *x;
      if (p.kind == Kind::Number) return CheckMinimum(p, *x);
      // Checked before narrowing, because converting a double beyond the float range is undefined.
      if (std::fabs(*x) > FLT_MAX) return OutOfRange(p, "must fit a 32-bit float", NumberText(*x));
      out.coefficient = static_cast<float>(*x);
      // Tested after narrowing, since a double close to 1 can become exactly 1: 1.00000001 is
      // nearer to 1 than to the next float, about 1.00000012.
      if (out.coefficient == 1.0f) {
        return OutOfRange(p, "must not be 1 as a 32-bit float (the price would divide by zero)", NumberText(*x));
      }
      return std::nullopt;
    }
    case Kind::List: {
      if (!j.is_array()) return fmt::format("{} must be a list of numbers, got {}", p.name, Describe(j));
      if (j.empty()) return OutOfRange(p, "must have at least one entry", "[]");
      out.list.clear();
      for (std::size_t i = 0; i < j.size(); ++i) {
        const std::optional<double> x = ReadNumber(j[i]);
        // The index in the message counts from 0, as in the JSON list.
        if (!x) return fmt::format("{}[{}] must be a number, got {}", p.name, i, Describe(j[i]));
        if (!std::isfinite(*x))
          return fmt::format("{}[{}] out of range: must be finite, got {}", p.name, i, NumberText(*x));
        out.list.push_back(*x);
      }
      return std::nullopt;
    }
  }
  // Reached only if a kind has no case above; a new Kind needs one there and a matching field in
  // Arg.
  return fmt::format("{}: unknown parameter kind", p.name);
}

// ---- The functions, each calling the game's own formula

TowerTemplate Tower(double initialCost, float coefficient, std::vector<double> additionalCosts) {
  TowerTemplate t;
  t.InitialCost = initialCost;
  t.UpgradeCoefficient = coefficient;
  t.AdditionalCosts = std::move(additionalCosts);
  return t;
}

// Loses nothing only for parameters of Kind::Int32, whose range ReadWhole has checked. An Int64
// parameter has to use whole directly, as the health multiplier does.
std::int32_t Int32(const Arg& a) { return static_cast<std::int32_t>(a.whole); }

// Each parameter reads as name, kind, minimum, exclusive, infinity allowed, so "value" takes 0 and
// up, Infinity included. The order of params is the order of the request's arguments and of the
// indexes in the lambda, so all three move together. The names also appear in error messages.
const std::vector<Function>& Functions() {
  static const std::vector<Function> functions = {
      {"FormatNumber",
       {{"value", Kind::Number, 0, false, true}, {"showUpToOneMillionNormally", Kind::Flag}},
       [](const std::vector<Arg>& a) -> Answer { return CalcUtils::FormatLetters(a[0].number, a[1].flag); }},
      {"GetHumanReadableSeconds",
       {{"seconds", Kind::Number, 0}, {"totalSeconds", Kind::Number, 0, true}},
       [](const std::vector<Arg>& a) -> Answer {
         return CalcUtils::GetHumanReadableSeconds(a[0].number, a[1].number);
       }},
      {"GetMonsterHealthMultiplier",
       {{"level", Kind::Int64, 1}},
       [](const std::vector<Arg>& a) -> Answer { return CalcUtils::GetMonsterHealthMultiplier(a[0].whole); }},
      {"GetPrestigeCurrency",
       {{"worldValue", Kind::Number}},
       [](const std::vector<Arg>& a) -> Answer { return CalcUtils::GetPrestigeCurrency(a[0].number); }},
      {"GetPrestigeGain",
       {{"oldPoints", Kind::Number}, {"newGold", Kind::Number}},
       [](const std::vector<Arg>& a) -> Answer { return CalcUtils::GetPrestigeGain(a[0].number, a[1].number); }},
      {"GetPrestigeMultiplier",
       {{"prestigeAmount", Kind::Number}},
       [](const std::vector<Arg>& a) -> Answer { return CalcUtils::GetPrestigeMultiplier(a[0].number); }},
      {"GetTowerUpgradeCost",
       {{"baseCost", Kind::Number},
        {"Coefficient", Kind::Coefficient},
        {"currentLevel", Kind::Number, 0},
        {"amountWanted", Kind::Int32, 0}},
       [](const std::vector<Arg>& a) -> Answer {
         return CalcUtils::GetTowerUpgradeCost(a[0].number, a[1].coefficient, a[2].number, Int32(a[3]));
       }},
      {"GetNewTowerCost",
       {{"InitialCost", Kind::Number}, {"AdditionalCosts", Kind::List}, {"currentlyOwned", Kind::Int32, 0}},
       [](const std::vector<Arg>& a) -> Answer {
         // The request carries no coefficient for this function, so the template gets a fixed
         // 1.07.
         return CalcUtils::GetNewTowerCost(Tower(a[0].number, 1.07f, a[1].list), Int32(a[2]));
       }},
      {"GetSellPrice",
       {{"InitialCost", Kind::Number},
        {"UpgradeCoefficient", Kind::Coefficient},
        {"AdditionalCosts", Kind::List},
        {"Level", Kind::Int32, 1},
        {"currentlyOwned", Kind::Int32, 1}},
       [](const std::vector<Arg>& a) -> Answer {
         return CalcUtils::GetSellPrice(Tower(a[0].number, a[1].coefficient, a[2].list), Int32(a[3]), Int32(a[4]));
       }},
  };
  return functions;
}

// The error counts only when the answer is empty; callers test the answer first.
struct Outcome {
  std::optional<Answer> answer;
  std::string error;
};

Outcome Fail(std::string message) { return {std::nullopt, std::move(message)}; }

Outcome Evaluate(const std::string& fn, const json& args) {
  const Function* function = nullptr;
  for (const Function& f : Functions()) {
    if (fn == f.name) function = &f;
  }
  if (!function) {
    std::string known;
    for (const Function& f : Functions()) known += (known.empty() ? "" : ", ") + std::string(f.name);
    return Fail(fmt::format("unknown fn {}; known: {}", JsonText(fn), known));
  }
  // There are no optional arguments. This check also keeps the indexing of params below, and of
  // the values inside the formula, within bounds.
  if (args.size() != function->params.size()) {
    std::string names;
    for (const Param& p : function->params) names += (names.empty() ? "" : ", ") + std::string(p.name);
    return Fail(fmt::format("{} takes {} argument{} ({}), got {}", function->name, function->params.size(),
                            function->params.size() == 1 ? "" : "s", names, args.size()));
  }
  std::vector<Arg> values(args.size());
  for (std::size_t i = 0; i < args.size(); ++i) {
    // The first argument that fails ends the request, so its message is the only one given and the
    // formula does not run.
    if (auto error = ReadArg(function->params[i], args[i], values[i])) return Fail(std::move(*error));
  }
  return {function->call(values), {}};
}

std::string ErrorLine(const std::string& message) { return "{\"error\":" + JsonText(message) + "}"; }

std::string ParseMessage(const std::string& text) {
  // Drop the library's "[json.exception.parse_error.101] " prefix; the rest says where and what.
  const std::size_t end = text.find("] ");
  return end == std::string::npos ? text : text.substr(end + 2);
}

}  // namespace

std::string EvaluateCalcLine(const std::string& line) {
  try {
    engine::JsonParse<json> parsed = engine::ParseJsonLimited<json>(line);
    // This error is passed on as it stands, while other parse errors lose the library's prefix and
    // gain "bad JSON".
    if (parsed.tooDeep) return ErrorLine(parsed.error);
    if (!parsed.Ok()) return ErrorLine("bad JSON: " + ParseMessage(parsed.error));
    const json request = std::move(parsed.value);
    if (!request.is_object()) return ErrorLine("request must be a JSON object with \"fn\" and \"args\"");
    const auto fn = request.find("fn");
    // Keys other than fn and args are ignored, so a request may carry more than these two.
    if (fn == request.end() || !fn->is_string()) return ErrorLine("fn missing or not a string");
    const auto args = request.find("args");
    if (args == request.end() || !args->is_array()) return ErrorLine("args missing or not a list");

    const Outcome outcome = Evaluate(fn->get<std::string>(), *args);
    if (!outcome.answer) return ErrorLine(outcome.error);
    if (const auto* text = std::get_if<std::string>(&*outcome.answer)) return "{\"ok\":" + JsonText(*text) + "}";
    const double number = std::get<double>(*outcome.answer);
    // JSON has no literal for non-finite numbers, so these go out as strings: 1.5 gives
    // {"ok":1.5}, infinity gives {"ok":"Infinity"}.
    const std::string value = std::isfinite(number) ? NumberText(number) : "\"" + NumberText(number) + "\"";
    return "{\"ok\":" + value + "}";
  } catch (const std::exception& e) {
    return ErrorLine(std::string("internal error: ") + e.what());
  }
}

// The first word is the function's name and the rest are its arguments, so the index in the
// message below counts arguments from 1. Results are plain text here, without the quotes and
// escapes of the JSON answers.
CalcCallResult EvaluateCalcCall(const std::vector<std::string>& call) {
  if (call.empty()) return {false, "no function named"};
  try {
    json args = json::array();
    for (std::size_t i = 1; i < call.size(); ++i) {
      engine::JsonParse<json> value = engine::ParseJsonLimited<json>(call[i]);
      if (value.tooDeep) return {false, fmt::format("argument {}: {}", i, value.error)};
      // A word that is not JSON is taken as a string, so Infinity can be typed without quotes and
      // still reach ReadNumber, while 5, true and [1,2] keep their JSON types. Text nested too
      // deeply is refused above instead of becoming a string.
      args.push_back(value.Ok() ? std::move(value.value) : json(call[i]));
    }
    const Outcome outcome = Evaluate(call[0], args);
    if (!outcome.answer) return {false, outcome.error};
    if (const auto* text = std::get_if<std::string>(&*outcome.answer)) return {true, *text};
    return {true, NumberText(std::get<double>(*outcome.answer))};
  } catch (const std::exception& e) {
    return {false, std::string("internal error: ") + e.what()};
  }
}

}  // namespace bastivor::app
