/*
 * Compresses generated text and unpacks it again, then checks that damaged input and output larger
 * than the caller's bound give an empty result.
 */
#include "engine/core/zlib_stream.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

std::string Repetitive(std::size_t size) {
  std::string text;
  // Whole lines are added until the size is reached, then the surplus is cut: for 100, eight lines
  // of 14 characters make 112. Size 0 adds none.
  for (std::size_t i = 0; text.size() < size; ++i) text += "{\"level\": " + std::to_string(i % 97) + "},\n";
  text.resize(size);
  return text;
}

TEST(ZlibStreamTest, RoundTripsAndPacksText) {
  for (const std::size_t size : {0u, 1u, 100u, 5000u, 300000u}) {
    const std::string text = Repetitive(size);
    const std::string packed = ZlibStream::Compress(text);
    ASSERT_FALSE(packed.empty()) << size;
    EXPECT_EQ(ZlibStream::Decompress(packed, 1u << 20), text) << size;
    // Short texts are left out because the stream's fixed header and trailer weigh too much there;
    // even empty text packs to a non-empty stream.
    if (size >= 5000) {
      EXPECT_LT(packed.size(), text.size() / 4) << size;
    }
  }
}

TEST(ZlibStreamTest, RefusesDamagedStreamsAndThosePastTheBound) {
  const std::string text = Repetitive(20000);
  const std::string packed = ZlibStream::Compress(text);
  EXPECT_FALSE(ZlibStream::Decompress(packed.substr(0, packed.size() / 2), 1u << 20)) << "cut short";
  EXPECT_FALSE(ZlibStream::Decompress("", 1u << 20));
  EXPECT_FALSE(ZlibStream::Decompress("not zlib at all", 1u << 20));
  std::string wrongCheck = packed;
  // One flipped bit in the last byte leaves the compressed data intact, so only the checksum can
  // reveal it.
  wrongCheck.back() = static_cast<char>(wrongCheck.back() ^ 1);
  EXPECT_FALSE(ZlibStream::Decompress(wrongCheck, 1u << 20)) << "the Adler-32 trailer is checked";
  EXPECT_FALSE(ZlibStream::Decompress(packed, text.size() - 1)) << "one byte past the bound";
  EXPECT_EQ(ZlibStream::Decompress(packed, text.size()), text) << "exactly the bound";
  // A few kilobytes that claim ten megabytes are refused at a bound of one.
  const std::string bomb = ZlibStream::Compress(std::string(10u << 20, 'a'));
  EXPECT_LT(bomb.size(), 250000u);
  EXPECT_FALSE(ZlibStream::Decompress(bomb, 1u << 20));
}

}  // namespace
}  // namespace engine
