#include "engine/core/base64_url.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(Base64UrlTest, EncodesTheStandardVectorsWithoutPaddingInTheUrlAlphabet) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"f", "Zg"},
      {"fo", "Zm8"},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg"},
      {"fooba", "Zm9vYmE"},
      {"foobar", "Zm9vYmFy"},
      // 0xfb 0xff: '+' and '/' in the standard alphabet.
      {std::string("\xfb\xff", 2), "-_8"},
  };
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(Base64Url::Encode(bytes), text);
    EXPECT_EQ(Base64Url::Decode(text), bytes) << text;
  }
}

TEST(Base64UrlTest, EveryByteValueRoundTrips) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Base64Url::Decode(Base64Url::Encode(all)), all);
}

TEST(Base64UrlTest, RefusesWhatNoEncoderWrites) {
  for (const char* text : {"Zm9v+A", "Zm9v/A", "Zm9=", "Zm9vY", "Zm 9v", "Zh", "Zm9", "Zm9vYmF\n"}) {
    EXPECT_FALSE(Base64Url::Decode(text).has_value()) << text;
  }
  // "Zh" would be "f" with a spare bit set, and "Zm9" differs from "Zm8" only there.
}

}  // namespace
}  // namespace engine
