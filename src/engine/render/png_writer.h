// Saves RGBA pixels as a PNG file, atomically, with every pixel made opaque first: a screenshot should
// look the same in any viewer whatever alpha the backend left behind.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class PngWriter {
 public:
  // `rgba` holds width × height × 4 bytes, rows top to bottom. False with `error` set when the size does
  // not match, encoding fails or the file cannot be written (an existing file is then left as it was).
  static bool Write(const std::filesystem::path& path, int width, int height, std::vector<std::uint8_t> rgba,
                    std::string& error);
  // The encoded bytes, for tests and for callers that store them elsewhere.
  static bool Encode(int width, int height, std::vector<std::uint8_t> rgba, std::string& png, std::string& error);
};

}  // namespace engine
