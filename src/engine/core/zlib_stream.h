// Whole-buffer zlib (RFC 1950) compression and decompression, through stb's compressor and decoder,
// which the game already links for its PNG screenshots: nothing more for any build to bring.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class ZlibStream {
 public:
  static std::string Compress(std::string_view bytes);
  // The bytes, when `stream` is one whole zlib stream, its Adler-32 check matching, that inflates to
  // at most `maxBytes`; none for a damaged or cut-short stream and for one that would inflate past the
  // bound (a few hundred bytes can claim gigabytes).
  static std::optional<std::string> Decompress(std::string_view stream, std::size_t maxBytes);
};

}  // namespace engine
