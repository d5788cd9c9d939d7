// The bodies of the stb headers the engine uses. On the desktop they come in Debian's libstb; the
// web build has no such library for WebAssembly, so they are compiled here, once: the noise, the PNG
// writer (whose deflate the save codes use as well) and, of stb_image, only its zlib decoder.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Weverything"
#define STB_PERLIN_IMPLEMENTATION
#include <stb_perlin.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_ZLIB
#define STBI_SUPPORT_ZLIB
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#include <stb_image.h>
#pragma clang diagnostic pop
