/*
 * Appends JSON text straight to out_, with filled_ as the stack of open containers and afterKey_
 * marking a key that waits for its value. Every value passes through BeginElement, which writes
 * the separator due before it. Value walks a finished tree with the same calls, and JsonText uses
 * it unless the tree holds something left to nlohmann. The caller must balance the brackets and
 * give each object value its key first.
 */
#include "engine/core/json_writer.h"

#include <charconv>
#include <utility>

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Printable ASCII without a quote or a backslash: nlohmann copies such a string unchanged.
bool IsPlain(std::string_view text) {
  for (const char c : text) {
    // As unsigned, the bytes of non-ASCII characters compare above 0x7E instead of below zero.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte > 0x7E || c == '"' || c == '\\') return false;
  }
  return true;
}

// Binary data and the parser's discarded marker are written only by nlohmann; no file of the game
// holds either.
bool HasOddValue(const Json& value) {
  if (value.is_binary() || value.is_discarded()) return true;
  if (!value.is_structured()) return false;
  // One odd value at any depth sends the whole tree to nlohmann.
  for (const Json& element : value) {
    if (HasOddValue(element)) return true;
  }
  return false;
}

}  // namespace

// An indent of 0 is not compact: it still breaks lines, but adds no spaces.
JsonWriter::JsonWriter(int indent) : indent_(indent < 0 ? -1 : indent) { out_.reserve(4096); }

JsonWriter& JsonWriter::Open(char bracket) {
  // Must run before the push: the comma belongs to the parent, and the new level starts without
  // elements.
  BeginElement();
  out_ += bracket;
  filled_.push_back(false);
  return *this;
}

JsonWriter& JsonWriter::Close(char bracket) {
  const bool filled = !filled_.empty() && filled_.back();
  // Popped before indenting, so the bracket lines up with its parent's elements: at indent 2,
  // closing the inner of two containers writes 2 spaces.
  if (!filled_.empty()) filled_.pop_back();
  // An empty container closes on its own line's bracket: "{}" and "[]".
  if (filled && indent_ >= 0) {
    out_ += '\n';
    out_.append(static_cast<std::size_t>(indent_) * filled_.size(), ' ');
  }
  out_ += bracket;
  return *this;
}

void JsonWriter::BeginElement() {
  // Key has already written the separator, so its value follows the colon directly.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  // A top-level value has nothing to be separated from.
  if (filled_.empty()) return;
  if (filled_.back()) out_ += ',';
  filled_.back() = true;
  if (indent_ >= 0) {
    out_ += '\n';
    out_.append(static_cast<std::size_t>(indent_) * filled_.size(), ' ');
  }
}

JsonWriter& JsonWriter::Key(std::string_view key) {
  BeginElement();
  QuotedText(key);
  out_ += indent_ >= 0 ? ": " : ":";
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::Null() {
  BeginElement();
  out_ += "null";
  return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
  BeginElement();
  out_ += value ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::Integer(std::int64_t value) {
  BeginElement();
  // The longest 64-bit integer takes 20 characters, sign included, so to_chars cannot run out of
  // room.
  char digits[24];
  out_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
  return *this;
}

JsonWriter& JsonWriter::Unsigned(std::uint64_t value) {
  BeginElement();
  char digits[24];
  out_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
  return *this;
}

JsonWriter& JsonWriter::Number(double value) {
  BeginElement();
  out_ += Json(value).dump();
  return *this;
}

JsonWriter& JsonWriter::String(std::string_view value) {
  BeginElement();
  QuotedText(value);
  return *this;
}

JsonWriter& JsonWriter::Strings(const std::vector<std::string>& values) {
  BeginArray();
  for (const std::string& value : values) String(value);
  return EndArray();
}

void JsonWriter::QuotedText(std::string_view text) {
  if (IsPlain(text)) {
    out_ += '"';
    out_ += text;
    out_ += '"';
  } else {
    // With the replace handler, invalid UTF-8 becomes the replacement character instead of
    // throwing.
    out_ += Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
  }
}

JsonWriter& JsonWriter::Value(const nlohmann::ordered_json& value) {
  switch (value.type()) {
    case Json::value_t::object:
      BeginObject();
      // Key leaves afterKey_ set, so the nested Value, container or not, adds no comma of its own.
      for (auto it = value.begin(); it != value.end(); ++it) Key(it.key()).Value(*it);
      return EndObject();
    case Json::value_t::array:
      BeginArray();
      for (const Json& element : value) Value(element);
      return EndArray();
    case Json::value_t::string:
      return String(value.get_ref<const std::string&>());
    case Json::value_t::boolean:
      return Bool(value.get<bool>());
    case Json::value_t::number_integer:
      return Integer(value.get<std::int64_t>());
    // Kept apart from the signed case, as values above the int64 maximum would turn negative
    // there.
    case Json::value_t::number_unsigned:
      return Unsigned(value.get<std::uint64_t>());
    case Json::value_t::number_float:
      return Number(value.get<double>());
    // Null lands here, and so would binary or discarded values, which JsonText diverts beforehand.
    default:
      return Null();
  }
}

std::string JsonWriter::Take() {
  // Forgetting open containers lets the next text start at the top level, even if this one was
  // left unfinished.
  filled_.clear();
  afterKey_ = false;
  return std::exchange(out_, {});
}

std::string JsonText(const nlohmann::ordered_json& value, int indent) {
  if (HasOddValue(value)) return value.dump(indent, ' ', false, Json::error_handler_t::replace);
  return JsonWriter(indent).Value(value).Take();
}

}  // namespace engine
