#include "app/window/game_options.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/time.h"

namespace bastivor::app {

namespace {

// "1080x1920" as a window size; none for anything else, or sizes too small or too large to open.
std::optional<glm::ivec2> ParseWindowSize(const std::string& text) {
  int w = 0, h = 0;
  char x = 0, rest = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X')) return std::nullopt;
  if (w < 100 || h < 100 || w > 8192 || h > 8192) return std::nullopt;
  return glm::ivec2(w, h);
}

// A whole number of frames, 1 or more; none for anything else.
std::optional<std::int64_t> ParseFrameCount(const std::string& text) {
  char* end = nullptr;
  errno = 0;
  const long long n = std::strtoll(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || errno == ERANGE || n < 1) return std::nullopt;
  return n;
}

// Seconds a frame counts: above 0 and no more than the clock lets one frame advance, since a longer
// step would be cut to that quietly and the run would not be the one asked for.
std::optional<double> ParseFixedStep(const std::string& text) {
  char* end = nullptr;
  const double s = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !std::isfinite(s) || s <= 0) return std::nullopt;
  if (s > static_cast<double>(engine::Time::maximumDeltaTime())) return std::nullopt;
  return s;
}

// A whole number the random generator takes as it is, as the simulator's --seed does.
std::optional<std::int32_t> ParseSeed(const std::string& text) {
  char* end = nullptr;
  errno = 0;
  const long long n = std::strtoll(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || errno == ERANGE || n < INT32_MIN || n > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(n);
}

}  // namespace

std::optional<GameOptions> GameOptions::Parse(int argc, char** argv, int& exitCode) {
  GameOptions options;
  std::string window;
  std::string seed;
  CLI::App cli{"Bastivor - an idle tower-defence game"};
  cli.add_option("--data-dir", options.dataDir,
                 "folder for the save file, log and settings (default: per-user folder)");
  cli.add_option("--content", options.contentDir, "content folder to load instead of the game's data");
  cli.add_option("--frames", options.frames, "quit after this many frames")->check([](const std::string& text) {
    return ParseFrameCount(text) ? std::string() : "expected a whole number of frames, 1 or more, got " + text;
  });
  cli.add_option("--fixed-dt", options.fixedDt, "seconds every frame counts, for deterministic runs")
      ->check([](const std::string& text) {
        return ParseFixedStep(text) ? std::string()
                                    : fmt::format(
                                          "expected seconds above 0 and at most {:.3f} (the longest step "
                                          "a frame may take), got {}",
                                          engine::Time::maximumDeltaTime(), text);
      });
  cli.add_option("--seed", seed, "seed of the start-up random draws and of the demo (default: the clock)")
      ->check([](const std::string& text) {
        return ParseSeed(text) ? std::string() : "expected a whole number from -2147483648 to 2147483647, got " + text;
      });
  cli.add_flag("--headless", options.headless, "run without a window");
  cli.add_option("--screenshot", options.screenshot, "save the last frame as this PNG file (works without a display)");
  cli.add_flag("--autoplay", options.autoplay, "let the game play itself through its interface, as a demo");
  cli.add_option("--window", window, "open the window at WxH pixels (the layout follows its shape)")
      ->check([](const std::string& text) {
        return ParseWindowSize(text) ? std::string() : "expected WIDTHxHEIGHT, each 100 to 8192 pixels, got " + text;
      });
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    exitCode = cli.exit(e);
    return std::nullopt;
  }
  if (!window.empty()) options.windowSize = ParseWindowSize(window);
  if (!seed.empty()) options.seed = ParseSeed(seed);
  return options;
}

}  // namespace bastivor::app
