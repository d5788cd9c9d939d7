// A running 64-bit hash of plain values, for telling whether what a frame draws is what an earlier one
// drew. Fast rather than strong: a collision costs at worst one frame not redrawn, and the values hashed
// are the frame's own numbers, not anyone's input.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace engine {

class HashStream {
 public:
  HashStream& Add(std::uint64_t word) {
    hash_ = (hash_ ^ (word * 0x9e3779b97f4a7c15ull)) * 0xff51afd7ed558ccdull;
    hash_ ^= hash_ >> 29;
    return *this;
  }
  // By value bits: -0 and 0 differ, which only costs a redraw.
  HashStream& Add(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return Add(static_cast<std::uint64_t>(bits));
  }
  HashStream& Add(const void* pointer) {
    return Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pointer)));
  }
  HashStream& Add(std::string_view text) {
    Add(static_cast<std::uint64_t>(text.size()));
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, text.data() + i, 8);
      Add(word);
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, text.data() + i, text.size() - i);
    return Add(tail);
  }
  // Plain bytes by their value, eight at a time: a size known when compiling unrolls the loop.
  template <std::size_t kSize>
  HashStream& AddBytes(const void* data) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i + 8 <= kSize; i += 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, bytes + i, 8);
      Add(word);
    }
    if constexpr (kSize % 8 != 0) {
      std::uint64_t tail = 0;
      std::memcpy(&tail, bytes + kSize / 8 * 8, kSize % 8);
      Add(tail);
    }
    return *this;
  }
  // Plain bytes by their value, sixteen at a time, each two words mixed by one wide multiply: half the
  // work of AddBytes, for the bulk of a frame's vertices.
  template <std::size_t kSize>
  HashStream& AddBytesWide(const void* data) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i + 16 <= kSize; i += 16) {
      std::uint64_t words[2];
      std::memcpy(words, bytes + i, 16);
      Mix(words[0], words[1]);
    }
    if constexpr (kSize % 16 != 0) {
      std::uint64_t tail[2] = {0, 0};
      std::memcpy(tail, bytes + kSize / 16 * 16, kSize % 16);
      Mix(tail[0], tail[1]);
    }
    return *this;
  }
  std::uint64_t value() const { return hash_; }

 private:
  void Mix(std::uint64_t a, std::uint64_t b) {
    __extension__ typedef unsigned __int128 Wide;
    const Wide product = static_cast<Wide>(a ^ hash_ ^ 0xa0761d6478bd642full) * (b ^ 0xe7037ed1a0b428dbull);
    hash_ = static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
  }

  std::uint64_t hash_ = 0x243f6a8885a308d3ull;
};

}  // namespace engine
