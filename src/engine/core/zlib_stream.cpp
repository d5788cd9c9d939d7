#include "engine/core/zlib_stream.h"

#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

// Defined in the stb library beside its PNG writer, but declared in stb_image_write.h only for the
// file that compiles the implementation.
extern "C" unsigned char* stbi_zlib_compress(unsigned char* data, int data_len, int* out_len, int quality);

namespace engine {
namespace {

constexpr int kQuality = 8;  // stb's PNG default: a good ratio for text at little cost

std::uint32_t Adler32(std::string_view bytes) {
  constexpr std::uint32_t kMod = 65521;
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (const char c : bytes) {
    a = (a + static_cast<unsigned char>(c)) % kMod;
    b = (b + a) % kMod;
  }
  return b << 16 | a;
}

// The stream's own check, its last four bytes: stb's decoder does not look at it.
bool TrailerMatches(std::string_view stream, std::string_view out) {
  if (stream.size() < 6) return false;
  std::uint32_t stored = 0;
  for (std::size_t i = stream.size() - 4; i < stream.size(); ++i) {
    stored = stored << 8 | static_cast<unsigned char>(stream[i]);
  }
  return stored == Adler32(out);
}

}  // namespace

std::string ZlibStream::Compress(std::string_view bytes) {
  // stb leaves the empty input's one block out, which no decoder takes: the stream as zlib writes it.
  if (bytes.empty()) return std::string("\x78\x01\x03\x00\x00\x00\x00\x01", 8);
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return {};
  int length = 0;
  // stb reads the buffer only; its signature is older than const.
  unsigned char* packed = stbi_zlib_compress(reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.data())),
                                             static_cast<int>(bytes.size()), &length, kQuality);
  if (!packed) return {};
  std::string out(reinterpret_cast<const char*>(packed), static_cast<std::size_t>(length));
  std::free(packed);
  return out;
}

std::optional<std::string> ZlibStream::Decompress(std::string_view stream, std::size_t maxBytes) {
  if (stream.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
  maxBytes = std::min<std::size_t>(maxBytes, INT_MAX - 1);
  // The decoder writes into a buffer it may not grow: start near what text usually packs to and
  // double while it does not fit, up to the bound (one byte more, to tell "exactly the bound" from
  // "past it").
  std::size_t room = std::min(maxBytes + 1, std::max<std::size_t>(4096, stream.size() * 8));
  for (;;) {
    std::string out(room, '\0');
    const int written =
        stbi_zlib_decode_buffer(out.data(), static_cast<int>(room), stream.data(), static_cast<int>(stream.size()));
    if (written >= 0) {
      if (static_cast<std::size_t>(written) > maxBytes) return std::nullopt;
      out.resize(static_cast<std::size_t>(written));
      if (!TrailerMatches(stream, out)) return std::nullopt;
      return out;
    }
    if (room > maxBytes) return std::nullopt;  // damaged, or past the bound
    room = std::min(maxBytes + 1, room * 2);
  }
}

}  // namespace engine
