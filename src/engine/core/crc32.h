// The CRC-32 of zlib, PNG and gzip (polynomial 0xEDB88320, reflected, inverted), so a checksum can be
// checked with any common tool: the CRC-32 of "123456789" is cbf43926.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

std::uint32_t Crc32(std::string_view bytes);

}  // namespace engine
