// Platform facts that come from SDL, behind a header that does not include SDL.
#pragma once

#include <filesystem>
#include <optional>

namespace engine::sdl {

// The per-user preference folder for the game, created if needed; nothing when SDL cannot name one.
std::optional<std::filesystem::path> PreferenceFolder();

}  // namespace engine::sdl
