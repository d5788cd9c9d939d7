/*
 * Checks Crc32 against known CRC-32 values, 0 for empty input included, and that one changed byte
 * shows.
 */
#include "engine/core/crc32.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Crc32Test, MatchesZlibsChecksum) {
  EXPECT_EQ(Crc32(""), 0u);
  EXPECT_EQ(Crc32("123456789"), 0xcbf43926u);
  EXPECT_EQ(Crc32("The quick brown fox jumps over the lazy dog"), 0x414fa339u);
  EXPECT_NE(Crc32("123456789"), Crc32("123456788"));
}

}  // namespace
}  // namespace engine
