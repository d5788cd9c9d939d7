/*
 * Reads one JSON object key by key into fields that already hold their defaults, and records what
 * became of each value as findings. A read method asks the engine's field reader for the value,
 * overwrites the field when the value is usable, and otherwise clamps it or leaves it alone, with
 * the reason worded by the helpers at the top. The findings list belongs to the caller and is
 * shared with the readers that Section hands out for nested objects, so findings stand in reading
 * order. AtMost looks its finding up by key and so needs that key read first; Finish comes last,
 * since a key counts as unknown until it has been asked for.
 */
#include "game/persistence/save_field_reader.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>

namespace bastivor {
namespace {

using Json = nlohmann::ordered_json;
using engine::FieldIssue;

// Save messages show values shorter than content messages: a check-save line also names the key.
constexpr engine::BriefLength kBrief{48, 48};
// Held in 64 bits to serve as the upper bound of rules that read 64-bit integers; a value that
// passes such a rule can be narrowed to int32 without loss.
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// The value found with its type, "string "37"", so a reader sees why a number in quotes is refused.
std::string Found(const FieldIssue& issue) {
  // For null the type already says everything, so the value is not added after it.
  return issue.foundType == "null" ? "null" : fmt::format("{} {}", issue.foundType, issue.found);
}

// The default is whatever the field held before the read, so callers must build this text before
// they assign to the field.
std::string Kept(const std::string& what) { return fmt::format("default {} kept", what); }

// A whole message reads: expected true or false, found string "yes"; default true kept.
std::string Expected(const char* expected, const FieldIssue& issue, const std::string& fallback) {
  return fmt::format("expected {}, found {}; {}", expected, Found(issue), fallback);
}

// Why a number was refused, in the save's words: the type it should have had, or the range it left.
template <typename Bound>
std::string Why(const FieldIssue& issue, const char* expected, Bound min, Bound max) {
  // These two kinds are numbers of an unusable size, so the range explains them; any other kind is
  // explained by its type. The range shown is the caller's, which can be narrower than the rule
  // that refused the value: Ranged passes its real maximum although its rules leave the top open.
  if (issue.kind == FieldIssue::Kind::OutOfRange || issue.kind == FieldIssue::Kind::NotFinite) {
    return fmt::format("{} is out of range ({} to {})", issue.found, min, max);
  }
  return fmt::format("expected {}, found {}", expected, Found(issue));
}

std::string WhyInteger(const FieldIssue& issue, const engine::IntegerRule& rule) {
  return Why(issue, "an integer", rule.min, rule.max);
}

// Dumping as JSON escapes quotes and line breaks, so a finding stays on one line. The replace
// handler matters: by default dump throws on invalid UTF-8, and a bad byte in a default would then
// stop the read.
std::string Quoted(const std::string& s) { return Json(s).dump(-1, ' ', false, Json::error_handler_t::replace); }

// The word none stands without quotes, which tells an absent text from one that reads "none".
std::string Describe(const std::optional<std::string>& s) { return s ? Quoted(*s) : "none"; }

std::string Count(std::size_t n, const char* one, const char* many) {
  return fmt::format("{} {}", n, n == 1 ? one : many);
}

}  // namespace

// The root path is empty, so top-level findings carry the bare key, which is what
// SaveDocument::Read compares against.
SaveFieldReader::SaveFieldReader(const Json& document, std::vector<SaveFinding>& findings)
    : reader_(document, "", kBrief), findings_(findings) {}

SaveFieldReader::SaveFieldReader(engine::FieldReader<Json> reader, std::vector<SaveFinding>& findings)
    : reader_(std::move(reader)), findings_(findings) {}

// For a single value the detail is just that value, because SaveDocument::Read may later append to
// it or turn the finding into a Fix.
void SaveFieldReader::Keep(std::string key, std::string detail) {
  findings_.push_back({SaveFinding::Action::Keep, std::move(key), std::move(detail)});
}

void SaveFieldReader::Fix(std::string key, std::string detail) {
  findings_.push_back({SaveFinding::Action::Fix, std::move(key), std::move(detail)});
}

// An ignored key changes no field, yet ReadResult::HasFixes counts it, as it counts everything but
// Keep.
void SaveFieldReader::Ignore(std::string key, std::string detail) {
  findings_.push_back({SaveFinding::Action::Ignore, std::move(key), std::move(detail)});
}

// Shared end of the number reads. The rule behind `read` has already refused wrong types and
// values below `min`, so only `max` is left to check. With `clampedTo` naming the limit, a value
// above it is cut down: 150 against a maximumStage of 100 gives 100. With null the default stays,
// as for currentWorld, where the highest world would be a worse guess than the default.
template <typename T>
void SaveFieldReader::Ranged(const char* key, T& field, const engine::FieldRead<T>& read, T min, T max,
                             const char* clampedTo) {
  const char* expected = std::is_integral_v<T> ? "an integer" : "a number";
  const std::string path = reader_.PathOf(key);
  if (!read.Present()) return Fix(path, "missing; " + Kept(fmt::format("{}", field)));
  if (read.issue)
    return Fix(path, fmt::format("{}; {}", Why(*read.issue, expected, min, max), Kept(fmt::format("{}", field))));
  const T value = *read.value;
  if (value > max) {
    if (clampedTo) {
      field = max;
      return Fix(path, fmt::format("{} is above {} ({}); {} used", value, clampedTo, max, max));
    }
    return Fix(path, fmt::format("{} is out of range ({} to {}); {}", value, min, max, Kept(fmt::format("{}", field))));
  }
  field = value;
  Keep(path, fmt::format("{}", field));
}

void SaveFieldReader::Integer(const char* key, std::int64_t& field, std::int64_t min, std::int64_t max,
                              const char* clampedTo) {
  // Read up to any size, so that a value above `max` can be told apart and clamped.
  const auto rule = engine::IntegerRule::Strict(min, std::numeric_limits<std::int64_t>::max());
  Ranged(key, field, reader_.Integer(key, rule), min, max, clampedTo);
}

// Goes through a 64-bit copy that starts as the field's value, so a refused read hands the default
// back unchanged. A currentMap of 3000000000 is thus seen whole and refused as above the limit,
// where a direct 32-bit read could have wrapped it.
void SaveFieldReader::Integer32(const char* key, std::int32_t& field, std::int32_t min, std::int32_t max) {
  std::int64_t wide = field;
  Integer(key, wide, min, max);
  // The range check is what makes the narrowing safe.
  field = static_cast<std::int32_t>(wide);
}

// The rule sets only the lower bound, so a value above `max` still arrives in Ranged and can be
// clamped there.
void SaveFieldReader::Number(const char* key, double& field, double min, double max, const char* clampedTo) {
  Ranged(key, field, reader_.Number(key, engine::NumberRule::AtLeast(min)), min, max, clampedTo);
}

void SaveFieldReader::Float(const char* key, float& field, float min, float max, const char* clampedTo) {
  Ranged(key, field, reader_.Float(key, engine::NumberRule::AtLeast(min)), min, max, clampedTo);
}

// Applies a limit known only once another key has been read. With currentLevel 40 and maximumLevel
// 30 the field becomes 30, and its finding is rewritten as a Fix instead of a second one being
// added, so the key keeps one line. The field is set after the loop because the message still
// needs the old value.
void SaveFieldReader::AtMost(const char* key, std::int64_t& field, std::int64_t max, const char* limit) {
  if (field <= max) return;
  for (SaveFinding& f : findings_) {
    if (f.key != key) continue;
    f.action = SaveFinding::Action::Fix;
    f.detail = fmt::format("{} is above {} ({}); {} used", field, limit, max, max);
  }
  field = max;
}

void SaveFieldReader::Boolean(const char* key, bool& field) {
  const auto read = reader_.Boolean(key);
  const char* fallback = field ? "true" : "false";
  if (!read.Present()) return Fix(key, "missing; " + Kept(fallback));
  if (read.issue) return Fix(key, Expected("true or false", *read.issue, Kept(fallback)));
  field = *read.value;
  Keep(key, field ? "true" : "false");
}

// Any string is taken as it is; whether a stamp can be read as a time is settled later, by
// FlagUnreadableStamp.
void SaveFieldReader::Text(const char* key, std::string& field) {
  const auto read = reader_.Text(key);
  if (!read.Present()) return Fix(key, "missing; " + Kept(Quoted(field)));
  if (read.issue) return Fix(key, Expected("a string", *read.issue, Kept(Quoted(field))));
  field = *read.value;
  Keep(key, Quoted(field));
}

// Once a string is read the optional holds a value, even for an empty text; it stays none only if
// it was none and the key is missing or refused.
void SaveFieldReader::Text(const char* key, std::optional<std::string>& field) {
  const auto read = reader_.Text(key);
  if (!read.Present()) return Fix(key, "missing; " + Kept(Describe(field)));
  if (read.issue) return Fix(key, Expected("a string", *read.issue, Kept(Describe(field))));
  field = *read.value;
  Keep(key, Quoted(*field));
}

// The two amounts are judged separately, so a damaged `amount` does not cost a good `totalGained`.
// An account that is missing or not an object gets one finding under its own key; otherwise the
// findings are per part.
void SaveFieldReader::Currency(const char* key, CurrencyProfile& account) {
  const auto read = reader_.Object(key);
  const auto amounts = [&] { return fmt::format("amount {}, totalGained {}", account.amount, account.totalGained); };
  if (!read.Present()) return Fix(key, "missing; " + Kept(amounts()));
  if (read.issue) return Fix(key, Expected("an object", *read.issue, Kept(amounts())));

  auto parts = reader_.At(key, **read.value);
  const double cap = account.maxValue();
  for (const char* part : {"amount", "totalGained"}) {
    // Compared as a string_view because == on two char pointers would compare addresses, not text.
    double& field = std::string_view(part) == "amount" ? account.amount : account.totalGained;
    const std::string partKey = parts.PathOf(part);
    // Never below 0 (a negative balance or total is no play's doing); the cap is applied below.
    const auto number = parts.Number(part, engine::NumberRule::AtLeast(0));
    if (!number.Present()) {
      Fix(partKey, fmt::format("missing; {}", Kept(fmt::format("{}", field))));
      continue;
    }
    if (number.issue) {
      Fix(partKey, fmt::format("{}; {}", Why(*number.issue, "a number", 0.0, cap), Kept(fmt::format("{}", field))));
      continue;
    }
    const double x = *number.value;
    // No play reaches past the cap; a file that does is clipped the way AddCurrency would clip it.
    field = std::min(x, cap);
    // Tests `x`, since `field` is already clipped and could never be above the cap. The message
    // quotes the value from the document itself.
    if (x > cap) {
      Fix(partKey,
          fmt::format("{} is above the account's cap; {} used", engine::Brief(*parts.Find(part), kBrief), cap));
    } else {
      Keep(partKey, fmt::format("{}", field));
    }
  }
  for (const auto& unknown : parts.UnknownKeys()) Ignore(unknown.path, "not a key of a currency account");
}

// Bad entries are dropped one by one and the rest kept: ["a", 5, "b"] leaves two entries, a Fix
// for the number and a Keep for the list. If every entry is refused the field becomes an empty
// list, not its default.
void SaveFieldReader::TextList(const char* key, std::vector<std::string>& field) {
  auto read = reader_.Texts(key);
  const auto kept = [&] { return Kept(field.empty() ? "empty list" : Count(field.size(), "entry", "entries")); };
  if (!read.present) return Fix(key, "missing; " + kept());
  if (read.issue) return Fix(key, Expected("an array of strings", *read.issue, kept()));
  for (const auto& entry : read.refused) Fix(entry.path, Expected("a string", entry, "entry dropped"));
  field = std::move(read.values);
  Keep(key, Count(field.size(), "entry", "entries"));
}

// Builds the new list aside and replaces the field only at the end; the default survives only when
// the key is missing or is no array. An array whose towers are all dropped gives an empty list.
void SaveFieldReader::Towers(const char* key, std::vector<TowerProfile>& field, const SaveLimits& limits) {
  const auto read = reader_.Array(key);
  const auto kept = [&] { return Kept(field.empty() ? "empty list" : Count(field.size(), "tower", "towers")); };
  if (!read.Present()) return Fix(key, "missing; " + kept());
  if (read.issue) return Fix(key, Expected("an array of towers", *read.issue, kept()));
  const Json& list = **read.value;
  std::vector<TowerProfile> towers;
  towers.reserve(list.size());
  const auto nodeRule = engine::IntegerRule::Strict(0, kInt32Max);
  const auto levelRule = engine::IntegerRule::Strict(1, kInt32Max);
  for (std::size_t i = 0; i < list.size(); ++i) {
    auto item = reader_.At(reader_.Element(key, i), list[i]);
    if (!item.IsObject()) {
      // Refuse makes an issue for the element itself, so a non-object is worded like any other
      // wrong type.
      Fix(item.Path(), Expected("an object", item.Refuse("", "an object", list[i]), "tower dropped"));
      continue;
    }
    // A tower with any part unknown cannot be put back on the map, so it goes whole.
    const auto node = item.Integer("buildNodeIndex", nodeRule);
    const auto id = item.Text("towerTemplateUniqueID");
    const auto level = item.Integer("level", levelRule);
    // The first fault found, in the order node, type, level, is the one reported, so a dropped
    // tower gets a single finding however many parts are bad.
    std::string why;
    if (!node.Present()) {
      why = "buildNodeIndex missing";
    } else if (node.issue) {
      why = "buildNodeIndex " + WhyInteger(*node.issue, nodeRule);
    } else if (!id.Present()) {
      why = "towerTemplateUniqueID missing";
    } else if (id.issue) {
      why = fmt::format("towerTemplateUniqueID expected a string, found {}", Found(*id.issue));
    } else if (!level.Present()) {
      why = "level missing";
    } else if (level.issue) {
      why = "level " + WhyInteger(*level.issue, levelRule);
    }
    if (!why.empty()) {
      Fix(item.Path(), why + "; tower dropped");
      continue;
    }
    TowerProfile tower;
    // Both casts hold because the rules above end at the largest int32.
    tower.buildNodeIndex = static_cast<std::int32_t>(*node.value);
    tower.towerTemplateUniqueID = *id.value;
    tower.level = static_cast<std::int32_t>(*level.value);
    // A type the configuration does not hold is the roster's to skip; a known one caps the level.
    if (const auto last = limits.TowerMaximumLevel(tower.towerTemplateUniqueID); last && tower.level > *last) {
      Fix(item.PathOf("level"),
          fmt::format("{} is above the tower's maximumLevel ({}); {} used", tower.level, *last, *last));
      tower.level = *last;
    }
    towers.push_back(std::move(tower));
    // Reached only by towers that are kept; stray keys of a dropped one are not reported.
    for (const auto& unknown : item.UnknownKeys()) Ignore(unknown.path, "not a key of a tower");
  }
  field = std::move(towers);
  Keep(key, Count(field.size(), "tower", "towers"));
}

// Keeps pairs whose worlds rise strictly and do not pass `lastWorld`. With lastWorld 5, the list
// [[1,10],[3,20],[2,15],[4,30]] loses [2,15], since 3 was already kept and the next world must be
// 4 or 5. A repeated world is dropped the same way, so the first entry for it stands.
void SaveFieldReader::WorldBests(const char* key, std::vector<LifetimeStats::WorldBest>& field, std::int64_t lastWorld,
                                 std::int64_t lastStage) {
  const std::string path = reader_.PathOf(key);
  const auto read = reader_.Array(key);
  const auto kept = [&] { return Kept(field.empty() ? "empty list" : Count(field.size(), "world", "worlds")); };
  if (!read.Present()) return Fix(path, "missing; " + kept());
  if (read.issue) return Fix(path, Expected("an array of [world, stage] pairs", *read.issue, kept()));
  const Json& list = **read.value;
  std::vector<LifetimeStats::WorldBest> bests;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Json& entry = list[i];
    const std::string entryPath = path + fmt::format("[{}]", i);
    const auto whole = [](const Json& j) { return j.is_number_integer(); };
    // The array and size tests must come first: indexing a const JSON array past its end is
    // undefined. A number written as 3.0 is stored as floating point and so is refused.
    if (!entry.is_array() || entry.size() != 2 || !whole(entry[0]) || !whole(entry[1])) {
      Fix(entryPath, fmt::format("expected a [world, stage] pair of integers, found {}; entry dropped",
                                 engine::Brief(entry, kBrief)));
      continue;
    }
    // Read as signed: a value past int64 reads as unsigned and wraps negative, which the checks refuse.
    const auto world = entry[0].get<std::int64_t>();
    auto stage = entry[1].get<std::int64_t>();
    // Compares with the last entry kept, not the last one seen, so a dropped entry does not raise
    // the bar for those after it.
    const std::int64_t previous = bests.empty() ? 0 : bests.back().world;
    if (world < 1 || world > lastWorld || world <= previous) {
      Fix(entryPath, fmt::format("world {} is out of range ({} to currentWorld {}, rising); entry dropped", world,
                                 previous + 1, lastWorld));
      continue;
    }
    if (stage < 1) {
      Fix(entryPath, fmt::format("stage {} is below 1; entry dropped", stage));
      continue;
    }
    if (stage > lastStage) {
      Fix(entryPath, fmt::format("stage {} is above maximumLevel ({}); {} used", stage, lastStage, lastStage));
      stage = lastStage;
    }
    bests.push_back({world, stage});
  }
  // Counted after the bad entries are gone. Worlds rise through the list, so erasing from the
  // front keeps the highest ones. The Fix already speaks for the whole key, hence the return
  // before Keep.
  if (bests.size() > LifetimeStats::kMostWorldsKept) {
    Fix(path, fmt::format("{} worlds, more than the {} kept; the earliest dropped", bests.size(),
                          LifetimeStats::kMostWorldsKept));
    bests.erase(bests.begin(), bests.end() - static_cast<std::ptrdiff_t>(LifetimeStats::kMostWorldsKept));
    field = std::move(bests);
    return;
  }
  field = std::move(bests);
  Keep(path, Count(field.size(), "world", "worlds"));
}

// Unlike the other reads, a missing section is a Keep, so a save without it is not reported as
// needing fixes. An empty result tells the caller to leave its defaults; otherwise the caller
// reads on with the returned reader and calls Finish on it too, because this reader's own Finish
// looks only at its own keys.
std::optional<SaveFieldReader> SaveFieldReader::Section(const char* key, const char* whenMissing) {
  const std::string path = reader_.PathOf(key);
  const auto read = reader_.Object(key);
  if (!read.Present()) {
    Keep(path, fmt::format("missing; {}", whenMissing));
    return std::nullopt;
  }
  if (read.issue) {
    Fix(path, Expected("an object", *read.issue, whenMissing));
    return std::nullopt;
  }
  return SaveFieldReader(reader_.At(key, **read.value), findings_);
}

void SaveFieldReader::Finish() {
  for (const auto& unknown : reader_.UnknownKeys()) Ignore(unknown.path, "not a key of the save format");
}

}  // namespace bastivor
