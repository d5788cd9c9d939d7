/*
 * Turns a save document into one line of text and back, keeping no state between calls. Encoding
 * compresses, then converts to base64, then appends a checksum; decoding undoes this in reverse.
 * Decoding returns at the first check that fails, with the reason in `error` and `text` left
 * unset. Its checks run from cheap to costly, so nothing is decompressed until the checksum has
 * matched.
 */
#include "game/persistence/save_code.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdint>
#include <vector>

#include "engine/core/base64_url.h"
#include "engine/core/crc32.h"
#include "engine/core/zlib_stream.h"

namespace bastivor {
namespace {

constexpr const char* kDamaged = "the code is damaged or cut short";

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// Keeps empty pieces, so the result has at least one element even for empty text. The pieces are
// views into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char by) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t at = text.find(by, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

std::optional<std::uint32_t> ParseChecksum(std::string_view hex) {
  // Lower case only, as written: a letter's case changed is a character changed.
  if (hex.size() != 8 || hex.find_first_not_of("0123456789abcdef") != std::string_view::npos) return std::nullopt;
  std::uint32_t value = 0;
  const auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
  if (ec != std::errc() || end != hex.data() + hex.size()) return std::nullopt;
  return value;
}

}  // namespace

std::string SaveCode::Encode(std::string_view saveText) {
  const std::string body =
      fmt::format("{}{}.{}", kGame, kVersion, engine::Base64Url::Encode(engine::ZlibStream::Compress(saveText)));
  // Zero padding matters: a checksum of 0x1a2b is written 00001a2b, and ParseChecksum refuses
  // anything but eight digits.
  return fmt::format("{}.{:08x}", body, engine::Crc32(body));
}

SaveCode::Decoded SaveCode::Decode(std::string_view raw) {
  Decoded result;
  std::string code;
  code.reserve(raw.size());
  for (const char c : raw) {
    if (!IsSpace(c)) code += c;
  }
  if (code.empty()) {
    result.error = "the code is empty";
    return result;
  }
  const std::vector<std::string_view> parts = Split(code, '.');
  const std::string_view head = parts[0];
  if (!head.starts_with(kGame)) {
    result.error = "this is not a Bastivor save code";
    return result;
  }
  int version = 0;
  const std::string_view number = head.substr(kGame.size());
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), version);
  // from_chars stops at the first non-digit, so the `end` test is what refuses a head such as
  // "BSTV1x".
  if (number.empty() || ec != std::errc() || end != number.data() + number.size() || version < 1) {
    result.error = "this is not a Bastivor save code";
    return result;
  }
  // Tested before the part count, so a newer code with a different layout is still reported as
  // newer, not as damaged.
  if (version > kVersion) {
    result.error = fmt::format("the code is of a newer kind ({}); a later version of the game reads it", head);
    return result;
  }
  if (parts.size() != 3) {
    result.error = kDamaged;
    return result;
  }
  const std::optional<std::uint32_t> checksum = ParseChecksum(parts[2]);
  if (!checksum) {
    result.error = kDamaged;
    return result;
  }
  // Drops the checksum and its dot: "BSTV1.abcd.0123abcd" has 19 characters, and 19 - 8 - 1 leaves
  // the 10 of "BSTV1.abcd".
  const std::string_view body = std::string_view(code).substr(0, code.size() - parts[2].size() - 1);
  if (engine::Crc32(body) != *checksum) {
    result.error = "the checksum does not match: the code was changed or damaged";
    return result;
  }
  // Base64 of at most the bound's worth of zlib: anything longer cannot hold an allowed document.
  const bool tooLong = parts[1].size() > kMostTextBytes / 3 * 4 + 1024;
  const std::optional<std::string> packed = tooLong ? std::nullopt : engine::Base64Url::Decode(parts[1]);
  // The output needs its own bound, since a short packed text can expand enormously.
  std::optional<std::string> text = packed ? engine::ZlibStream::Decompress(*packed, kMostTextBytes) : std::nullopt;
  if (!text) {
    // The checksum matched: a code made wrongly, not one damaged on the way.
    result.error = "the code's contents do not unpack";
    return result;
  }
  result.text = std::move(*text);
  return result;
}

}  // namespace bastivor
