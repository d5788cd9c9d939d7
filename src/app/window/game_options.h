// The bastivor program's command line: what each flag asks for, checked as it is read, so that a run
// that starts is the run that was asked for.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <string>

namespace bastivor::app {

struct GameOptions {
  std::string dataDir;      // empty: the per-user folder
  std::string contentDir;   // empty: the game's own content
  std::int64_t frames = 0;  // 0: a window plays until closed, a headless run stops after 300
  double fixedDt = 0;       // 0: frames count the real time they took
  bool headless = false;
  std::string screenshot;
  bool autoplay = false;
  std::optional<glm::ivec2> windowSize;
  // Seeds the start-up random draws and the demo; none: the clock does.
  std::optional<std::int32_t> seed;

  // The options, or none with `exitCode` set when the program should stop here (help asked for, or
  // a flag that does not parse, with the message already printed).
  static std::optional<GameOptions> Parse(int argc, char** argv, int& exitCode);
};

}  // namespace bastivor::app
