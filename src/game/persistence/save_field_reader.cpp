#include "game/persistence/save_field_reader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace bastivor {
namespace {

using Json = nlohmann::ordered_json;

// A value as the document has it, cut short so one bad key cannot flood a line.
std::string Brief(const Json& v) {
  constexpr std::size_t kMax = 48;
  std::string text = v.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (text.size() > kMax) text = text.substr(0, kMax) + "...";
  return text;
}

std::string Found(const Json& v) {
  if (v.is_null()) return "null";
  if (v.is_number_integer()) return "integer " + Brief(v);
  return fmt::format("{} {}", v.type_name(), Brief(v));
}

std::string Kept(const std::string& what) { return fmt::format("default {} kept", what); }

std::string Expected(const char* expected, const Json& v, const std::string& fallback) {
  return fmt::format("expected {}, found {}; {}", expected, Found(v), fallback);
}

std::string Quoted(const std::string& s) { return Json(s).dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string Describe(const std::optional<std::string>& s) { return s ? Quoted(*s) : "none"; }

std::string Count(std::size_t n, const char* one, const char* many) {
  return fmt::format("{} {}", n, n == 1 ? one : many);
}

// The value as a 64-bit integer, or why it is not one.
std::optional<std::int64_t> AsInt64(const Json& v, std::int64_t min, std::int64_t max, std::string& why) {
  if (!v.is_number_integer()) {
    why = fmt::format("expected an integer, found {}", Found(v));
    return std::nullopt;
  }
  if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(max)) {
    why = fmt::format("{} is out of range ({} to {})", Brief(v), min, max);
    return std::nullopt;
  }
  const std::int64_t n = v.get<std::int64_t>();
  if (n < min || n > max) {
    why = fmt::format("{} is out of range ({} to {})", n, min, max);
    return std::nullopt;
  }
  return n;
}

std::optional<double> AsNumber(const Json& v, double min, double max, std::string& why) {
  if (!v.is_number()) {
    why = fmt::format("expected a number, found {}", Found(v));
    return std::nullopt;
  }
  const double x = v.get<double>();
  if (!std::isfinite(x) || x < min || x > max) {
    why = fmt::format("{} is out of range ({} to {})", Brief(v), min, max);
    return std::nullopt;
  }
  return x;
}

}  // namespace

SaveFieldReader::SaveFieldReader(const Json& document, std::vector<SaveFinding>& findings)
    : document_(document), findings_(findings) {}

const Json* SaveFieldReader::Find(const char* key) {
  known_.emplace_back(key);
  const auto it = document_.find(key);
  return it == document_.end() ? nullptr : &*it;
}

void SaveFieldReader::Keep(std::string key, std::string detail) {
  findings_.push_back({SaveFinding::Action::Keep, std::move(key), std::move(detail)});
}

void SaveFieldReader::Fix(std::string key, std::string detail) {
  findings_.push_back({SaveFinding::Action::Fix, std::move(key), std::move(detail)});
}

void SaveFieldReader::Integer(const char* key, std::int64_t& field, std::int64_t min) {
  const Json* v = Find(key);
  if (!v) return Fix(key, "missing; " + Kept(std::to_string(field)));
  std::string why;
  if (auto n = AsInt64(*v, min, std::numeric_limits<std::int64_t>::max(), why)) {
    field = *n;
    return Keep(key, std::to_string(field));
  }
  Fix(key, fmt::format("{}; {}", why, Kept(std::to_string(field))));
}

void SaveFieldReader::Integer32(const char* key, std::int32_t& field, std::int32_t min) {
  const Json* v = Find(key);
  if (!v) return Fix(key, "missing; " + Kept(std::to_string(field)));
  std::string why;
  // The range check is what makes the narrowing safe.
  if (auto n = AsInt64(*v, min, std::numeric_limits<std::int32_t>::max(), why)) {
    field = static_cast<std::int32_t>(*n);
    return Keep(key, std::to_string(field));
  }
  Fix(key, fmt::format("{}; {}", why, Kept(std::to_string(field))));
}

void SaveFieldReader::Number(const char* key, double& field, double min) {
  const Json* v = Find(key);
  if (!v) return Fix(key, "missing; " + Kept(fmt::format("{}", field)));
  std::string why;
  if (auto x = AsNumber(*v, min, std::numeric_limits<double>::max(), why)) {
    field = *x;
    return Keep(key, fmt::format("{}", field));
  }
  Fix(key, fmt::format("{}; {}", why, Kept(fmt::format("{}", field))));
}

void SaveFieldReader::Float(const char* key, float& field, float min) {
  const Json* v = Find(key);
  if (!v) return Fix(key, "missing; " + Kept(fmt::format("{}", field)));
  std::string why;
  if (auto x = AsNumber(*v, min, std::numeric_limits<float>::max(), why)) {
    field = static_cast<float>(*x);
    return Keep(key, fmt::format("{}", field));
  }
  Fix(key, fmt::format("{}; {}", why, Kept(fmt::format("{}", field))));
}

void SaveFieldReader::Boolean(const char* key, bool& field) {
  const Json* v = Find(key);
  const char* fallback = field ? "true" : "false";
  if (!v) return Fix(key, "missing; " + Kept(fallback));
  if (!v->is_boolean()) return Fix(key, Expected("true or false", *v, Kept(fallback)));
  field = v->get<bool>();
  Keep(key, field ? "true" : "false");
}

void SaveFieldReader::Text(const char* key, std::string& field) {
  const Json* v = Find(key);
  if (!v) return Fix(key, "missing; " + Kept(Quoted(field)));
  if (!v->is_string()) return Fix(key, Expected("a string", *v, Kept(Quoted(field))));
  field = v->get<std::string>();
  Keep(key, Quoted(field));
}

void SaveFieldReader::Text(const char* key, std::optional<std::string>& field) {
  const Json* v = Find(key);
  if (!v) return Fix(key, "missing; " + Kept(Describe(field)));
  if (!v->is_string()) return Fix(key, Expected("a string", *v, Kept(Describe(field))));
  field = v->get<std::string>();
  Keep(key, Quoted(*field));
}

void SaveFieldReader::Currency(const char* key, CurrencyProfile& account) {
  const Json* v = Find(key);
  const std::string name = key;
  const auto amounts = [&] { return fmt::format("amount {}, totalGained {}", account.amount, account.totalGained); };
  if (!v) return Fix(name, "missing; " + Kept(amounts()));
  if (!v->is_object()) return Fix(name, Expected("an object", *v, Kept(amounts())));

  const double cap = account.maxValue();
  for (const char* part : {"amount", "totalGained"}) {
    double& field = std::string_view(part) == "amount" ? account.amount : account.totalGained;
    const std::string partKey = name + "." + part;
    const auto it = v->find(part);
    if (it == v->end()) {
      Fix(partKey, fmt::format("missing; {}", Kept(fmt::format("{}", field))));
      continue;
    }
    std::string why;
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
      AsNumber(*it, -cap, cap, why);
      Fix(partKey, fmt::format("{}; {}", why, Kept(fmt::format("{}", field))));
      continue;
    }
    const double x = it->get<double>();
    // Spending stops at nothing and nothing takes away what was earned: a debt is no saved state.
    if (x < 0) {
      Fix(partKey, fmt::format("{} is below 0; {}", Brief(*it), Kept(fmt::format("{}", field))));
      continue;
    }
    // No play reaches past the cap; a file that does is clipped the way AddCurrency would clip it.
    field = std::min(x, cap);
    if (x > cap) {
      Fix(partKey, fmt::format("{} is above the account's cap; {} used", Brief(*it), cap));
    } else {
      Keep(partKey, fmt::format("{}", field));
    }
  }
  for (const auto& [sub, value] : v->items()) {
    if (sub != "amount" && sub != "totalGained") {
      findings_.push_back({SaveFinding::Action::Ignore, name + "." + sub, "not a key of a currency account"});
    }
  }
}

void SaveFieldReader::TextList(const char* key, std::vector<std::string>& field) {
  const Json* v = Find(key);
  if (!v) return Fix(key, "missing; " + Kept(field.empty() ? "empty list" : Count(field.size(), "entry", "entries")));
  if (!v->is_array())
    return Fix(key, Expected("an array of strings", *v,
                             Kept(field.empty() ? "empty list" : Count(field.size(), "entry", "entries"))));
  std::vector<std::string> list;
  list.reserve(v->size());
  for (std::size_t i = 0; i < v->size(); ++i) {
    const Json& item = (*v)[i];
    if (item.is_string()) {
      list.push_back(item.get<std::string>());
    } else {
      Fix(fmt::format("{}[{}]", key, i), Expected("a string", item, "entry dropped"));
    }
  }
  field = std::move(list);
  Keep(key, Count(field.size(), "entry", "entries"));
}

void SaveFieldReader::Towers(const char* key, std::vector<TowerProfile>& field) {
  const Json* v = Find(key);
  if (!v) return Fix(key, "missing; " + Kept(field.empty() ? "empty list" : Count(field.size(), "tower", "towers")));
  if (!v->is_array())
    return Fix(key, Expected("an array of towers", *v,
                             Kept(field.empty() ? "empty list" : Count(field.size(), "tower", "towers"))));
  std::vector<TowerProfile> towers;
  towers.reserve(v->size());
  for (std::size_t i = 0; i < v->size(); ++i) {
    const Json& item = (*v)[i];
    const std::string at = fmt::format("{}[{}]", key, i);
    if (!item.is_object()) {
      Fix(at, Expected("an object", item, "tower dropped"));
      continue;
    }
    // A tower with any part unknown cannot be put back on the map, so it goes whole.
    const auto part = [&](const char* name) -> const Json* {
      const auto it = item.find(name);
      return it == item.end() ? nullptr : &*it;
    };
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    const Json* node = part("buildNodeIndex");
    const Json* id = part("towerTemplateUniqueID");
    const Json* level = part("level");
    std::optional<std::int64_t> nodeIndex;
    std::optional<std::int64_t> levelValue;
    std::string why;
    if (!node) {
      why = "buildNodeIndex missing";
    } else if (!(nodeIndex = AsInt64(*node, 0, kMax, why))) {
      why = "buildNodeIndex " + why;
    } else if (!id) {
      why = "towerTemplateUniqueID missing";
    } else if (!id->is_string()) {
      why = fmt::format("towerTemplateUniqueID expected a string, found {}", Found(*id));
    } else if (!level) {
      why = "level missing";
    } else if (!(levelValue = AsInt64(*level, 1, kMax, why))) {
      why = "level " + why;
    }
    if (!why.empty()) {
      Fix(at, why + "; tower dropped");
      continue;
    }
    TowerProfile tower;
    tower.buildNodeIndex = static_cast<std::int32_t>(*nodeIndex);
    tower.towerTemplateUniqueID = id->get<std::string>();
    tower.level = static_cast<std::int32_t>(*levelValue);
    towers.push_back(std::move(tower));
    for (const auto& [sub, value] : item.items()) {
      if (sub != "buildNodeIndex" && sub != "towerTemplateUniqueID" && sub != "level") {
        findings_.push_back({SaveFinding::Action::Ignore, at + "." + sub, "not a key of a tower"});
      }
    }
  }
  field = std::move(towers);
  Keep(key, Count(field.size(), "tower", "towers"));
}

void SaveFieldReader::Finish() {
  for (const auto& [key, value] : document_.items()) {
    if (std::find(known_.begin(), known_.end(), key) == known_.end()) {
      findings_.push_back({SaveFinding::Action::Ignore, key, "not a key of the save format"});
    }
  }
}

}  // namespace bastivor
