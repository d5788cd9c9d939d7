// Writes JSON text as it goes, byte for byte what nlohmann's `dump(indent, ' ', false,
// error_handler_t::replace)` writes for the same values, without building a tree first. The game
// writes its save every minute: building nlohmann's tree and its serializer (each character through a
// virtual call, each string through its UTF-8 decoder) made most of a save's main-thread time. Plain
// strings are copied whole; only floating-point numbers and strings with escapes or non-ASCII bytes
// are left to nlohmann, so their digits and escapes are its own.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonWriter {
 public:
  // `indent` < 0: compact, as dump(-1); else that many spaces a level.
  explicit JsonWriter(int indent);

  // Inside an object every value follows its Key.
  JsonWriter& BeginObject() { return Open('{'); }
  JsonWriter& EndObject() { return Close('}'); }
  JsonWriter& BeginArray() { return Open('['); }
  JsonWriter& EndArray() { return Close(']'); }
  JsonWriter& Key(std::string_view key);

  JsonWriter& Null();
  JsonWriter& Bool(bool value);
  JsonWriter& Integer(std::int64_t value);
  JsonWriter& Unsigned(std::uint64_t value);
  // As nlohmann writes a double: shortest digits, "10.0", "1e+23"; NaN and infinities as null.
  JsonWriter& Number(double value);
  JsonWriter& String(std::string_view value);
  JsonWriter& Strings(const std::vector<std::string>& values);
  // A whole value from nlohmann's tree, at this place in the text.
  JsonWriter& Value(const nlohmann::ordered_json& value);

  // The text so far; the writer is then empty.
  std::string Take();

 private:
  JsonWriter& Open(char bracket);
  JsonWriter& Close(char bracket);
  // The comma, line break and indentation before an element of the open container.
  void BeginElement();
  void QuotedText(std::string_view text);

  std::string out_;
  int indent_;
  // One entry per open container: whether it has an element yet.
  std::vector<bool> filled_;
  bool afterKey_ = false;
};

// The same text as `value.dump(indent, ' ', false, error_handler_t::replace)`.
std::string JsonText(const nlohmann::ordered_json& value, int indent);

}  // namespace engine
