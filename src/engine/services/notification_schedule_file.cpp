/*
 * Converts the notification schedule to JSON text and back. Write builds one document holding the
 * version, the last id, the channels and the pending entries. Read checks the document as a whole
 * first, then converts the list entries one at a time. A fault in the outer structure rejects the
 * whole text through `problem`, while a bad entry is left out and described in `skipped`.
 */
#include "engine/services/notification_schedule_file.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/json_parse.h"
#include "engine/core/json_writer.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Read accepts exactly this number, so raising it makes files written earlier count as unreadable.
constexpr int kFormatVersion = 1;

// JSON cannot hold NaN or infinity; a colour channel that somehow is one is written as 0.
double Finite(float v) { return std::isfinite(v) ? v : 0.0; }

// The keys here must match those in ChannelFromJson. Importance is stored as its number, so
// renumbering the enum would change the meaning of saved files.
Json ChannelToJson(const NotificationChannel& c) {
  Json j;
  j["id"] = c.id;
  j["name"] = c.name;
  j["description"] = c.description;
  j["importance"] = static_cast<int>(c.importance);
  return j;
}

Json PendingToJson(const ScheduledNotification& p) {
  const Notification& n = p.notification;
  Json j;
  j["id"] = p.id;
  j["channel"] = p.channelId;
  j["title"] = n.title;
  j["text"] = n.text;
  j["smallIcon"] = n.smallIcon;
  // Stored as text that ParseUtcStamp has to accept on reading; an entry whose stamp does not
  // parse is skipped.
  j["fireTime"] = FormatIsoUtc(n.fireTime);
  j["color"] = Json::array({Finite(n.color.r), Finite(n.color.g), Finite(n.color.b), Finite(n.color.a)});
  return j;
}

// Reads `key` of `object` as a string into `out`; names the field in `problem` when it cannot.
bool ReadString(const Json& object, const char* key, std::string& out, std::string& problem) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string()) {
    problem = std::string(key) + ": expected a string";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

// Stops at the first bad field and gives the reason. A reason about the whole entry begins with
// "expected", one about a field begins with the field's name; Read relies on this when it joins
// the reason to the entry's position.
std::optional<NotificationChannel> ChannelFromJson(const Json& j, std::string& problem) {
  if (!j.is_object()) {
    problem = "expected an object";
    return std::nullopt;
  }
  NotificationChannel c;
  if (!ReadString(j, "id", c.id, problem)) return std::nullopt;
  if (!ReadString(j, "name", c.name, problem)) return std::nullopt;
  if (!ReadString(j, "description", c.description, problem)) return std::nullopt;
  const auto importance = j.find("importance");
  if (importance == j.end() || !importance->is_number_integer()) {
    problem = "importance: expected a whole number";
    return std::nullopt;
  }
  c.importance = static_cast<NotificationImportance>(importance->get<int>());
  return c;
}

// Follows the same rule for reasons as ChannelFromJson. Every field is required, so an entry
// lacking even its icon or colour is refused; an empty string is accepted.
std::optional<ScheduledNotification> PendingFromJson(const Json& j, std::string& problem) {
  if (!j.is_object()) {
    problem = "expected an object";
    return std::nullopt;
  }
  ScheduledNotification p;
  const auto id = j.find("id");
  if (id == j.end() || !id->is_number_integer()) {
    problem = "id: expected a whole number";
    return std::nullopt;
  }
  p.id = id->get<std::int32_t>();
  Notification& n = p.notification;
  if (!ReadString(j, "channel", p.channelId, problem)) return std::nullopt;
  if (!ReadString(j, "title", n.title, problem)) return std::nullopt;
  if (!ReadString(j, "text", n.text, problem)) return std::nullopt;
  if (!ReadString(j, "smallIcon", n.smallIcon, problem)) return std::nullopt;
  std::string stamp;
  if (!ReadString(j, "fireTime", stamp, problem)) return std::nullopt;
  const auto fireTime = ParseUtcStamp(stamp);
  if (!fireTime) {
    problem = "fireTime: \"" + stamp + "\" is not a UTC time stamp";
    return std::nullopt;
  }
  n.fireTime = *fireTime;
  const auto color = j.find("color");
  // The type is tested before the size, and the size before the elements are indexed below.
  if (color == j.end() || !color->is_array() || color->size() != 4) {
    problem = "color: expected four numbers";
    return std::nullopt;
  }
  float rgba[4];
  for (std::size_t i = 0; i < 4; ++i) {
    // Converting a JSON value that is not a number would throw, so each element is tested first
    // and a bad one refuses only this entry.
    if (!(*color)[i].is_number()) {
      problem = "color: expected four numbers";
      return std::nullopt;
    }
    rgba[i] = (*color)[i].get<float>();
  }
  n.color = Color{rgba[0], rgba[1], rgba[2], rgba[3]};
  return p;
}

}  // namespace

std::string NotificationScheduleFile::Write(const Contents& contents) {
  Json doc;
  doc["version"] = kFormatVersion;
  doc["lastId"] = contents.lastId;
  // Set before the loop so that an empty list is written as [] instead of the key being absent.
  doc["channels"] = Json::array();
  for (const auto& c : contents.channels) doc["channels"].push_back(ChannelToJson(c));
  doc["pending"] = Json::array();
  for (const auto& p : contents.pending) doc["pending"].push_back(PendingToJson(p));
  return JsonText(doc, 2) + "\n";
}

std::optional<NotificationScheduleFile::Contents> NotificationScheduleFile::Read(std::string_view text,
                                                                                 std::string& problem,
                                                                                 std::vector<std::string>& skipped) {
  const JsonParse<Json> parsed = ParseJsonLimited<Json>(text);
  if (!parsed.Ok()) {
    // Text nested too deeply keeps the parser's own message; other parse failures share one fixed
    // wording.
    problem = parsed.tooDeep ? parsed.error : "not valid JSON";
    return std::nullopt;
  }
  const Json& doc = parsed.value;
  if (!doc.is_object()) {
    problem = "expected a JSON object";
    return std::nullopt;
  }
  const auto version = doc.find("version");
  // The order matters: the value is read only after it is known to exist and to be an integer.
  if (version == doc.end() || !version->is_number_integer() || version->get<int>() != kFormatVersion) {
    problem = "version: expected " + std::to_string(kFormatVersion);
    return std::nullopt;
  }
  Contents contents;
  // A missing or non-integer lastId is tolerated: the default stays and the pending ids below may
  // raise it. With lastId 3 and pending ids 5 and 4 the result is 5, so the service's next id is
  // 6.
  const auto lastId = doc.find("lastId");
  if (lastId != doc.end() && lastId->is_number_integer()) contents.lastId = lastId->get<std::int32_t>();

  for (const char* list : {"channels", "pending"}) {
    const auto it = doc.find(list);
    // A missing list counts as empty, but one of the wrong type rejects the file, including
    // channels already read.
    if (it == doc.end()) continue;
    if (!it->is_array()) {
      problem = std::string(list) + ": expected a list";
      return std::nullopt;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
      std::string why;
      const std::string where = std::string(list) + "[" + std::to_string(i) + "]";
      // Compared as a string_view because == on two char pointers would compare addresses, not
      // text.
      if (std::string_view(list) == "channels") {
        if (auto c = ChannelFromJson((*it)[i], why)) {
          contents.channels.push_back(std::move(*c));
          // Skips the report at the end of the loop body, which is reached only when the
          // conversion failed.
          continue;
        }
      } else if (auto p = PendingFromJson((*it)[i], why)) {
        // Ids handed out later must not repeat one still pending, whatever lastId says.
        if (p->id > contents.lastId) contents.lastId = p->id;
        contents.pending.push_back(std::move(*p));
        continue;
      }
      // Gives "channels[2]: expected an object" for a whole entry and "pending[0].title: expected
      // a string" for a field.
      skipped.push_back(where + (why.starts_with("expected") ? ": " : ".") + why);
    }
  }
  return contents;
}

}  // namespace engine
