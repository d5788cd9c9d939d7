// The save code: a whole save document as one line of text, to carry a game to another machine or
// keep it by hand. "BSTV1." (the game and the code's version), the document zlib-compressed in
// URL-safe base64, "." and the CRC-32 of all before that last dot in eight lower-case hex digits, so
// that any one character changed is caught before anything is unpacked; zlib's own check covers the
// document. Only the format lives here; what a code's save must be to be imported is SaveCodeImport's.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace bastivor {

class SaveCode {
 public:
  static constexpr std::string_view kGame = "BSTV";
  static constexpr int kVersion = 1;
  // A save document of this size is far past any real one; a code that claims more is refused before
  // it costs the memory.
  static constexpr std::size_t kMostTextBytes = 16u << 20;

  struct Decoded {
    std::optional<std::string> text;  // the document, when the code is whole
    std::string error;                // why not, for the player: "the code is damaged or cut short"
  };

  static std::string Encode(std::string_view saveText);
  // White space anywhere in the code (a line break from a mail, a space from a copy) is ignored.
  static Decoded Decode(std::string_view code);
};

}  // namespace bastivor
