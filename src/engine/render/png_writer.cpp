/*
 * Encodes an RGBA buffer into PNG bytes in memory and only then hands them to the atomic file
 * write, so a failed encoding never reaches the disk.
 */
#include "engine/render/png_writer.h"

#include <fmt/format.h>
#include <stb_image_write.h>

#include "engine/core/storage.h"

namespace engine {
namespace {

extern "C" void AppendToString(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

bool PngWriter::Encode(int width, int height, std::vector<std::uint8_t> rgba, std::string& png, std::string& error) {
  // The signs are tested before the cast, as a negative int would turn into a huge size_t. A 2x2
  // image must bring exactly 16 bytes.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
    error = fmt::format("PNG of {}x{} needs {} bytes of RGBA, got {}", width, height,
                        static_cast<long long>(width) * height * 4, rgba.size());
    return false;
  }
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  // The callback only appends, so bytes left in the caller's string would end up ahead of the PNG.
  png.clear();
  if (!stbi_write_png_to_func(AppendToString, &png, width, height, 4, rgba.data(), width * 4)) {
    error = fmt::format("PNG encoding of {}x{} pixels failed", width, height);
    return false;
  }
  return true;
}

bool PngWriter::Write(const std::filesystem::path& path, int width, int height, std::vector<std::uint8_t> rgba,
                      std::string& error) {
  std::string png;
  if (!Encode(width, height, std::move(rgba), png, error)) return false;
  if (!Storage::WriteAllTextAtomic(path, png)) {
    error = fmt::format("cannot write the PNG file {}", path.string());
    return false;
  }
  return true;
}

}  // namespace engine
