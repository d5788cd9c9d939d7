// The bodies of the stb headers the engine uses. On the desktop they come in Debian's libstb; the
// web build has no such library for WebAssembly, so they are compiled here, once.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Weverything"
#define STB_PERLIN_IMPLEMENTATION
#include <stb_perlin.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma clang diagnostic pop
