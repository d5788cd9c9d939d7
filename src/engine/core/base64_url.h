// Base64 with the URL- and file-name-safe alphabet ('-' and '_' for '+' and '/') and no padding or
// line breaks, so that an encoded text is one word that survives a chat message, an address bar or a
// file name unchanged.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Base64Url {
 public:
  static std::string Encode(std::string_view bytes);
  // The bytes; none for a character outside the alphabet, a padding '=' or a length no encoding has
  // (a lone character past a multiple of four), or bits left over that an encoder would have zeroed.
  static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace engine
