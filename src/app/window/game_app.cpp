/*
 * Runs the game as a blocking loop on the caller's thread and turns the outcome into the process's
 * exit code.
 */
#include "app/window/game_app.h"

#include <memory>
#include <optional>

#include "app/window/game_options.h"
#include "app/window/game_platform.h"
#include "app/window/game_run.h"

namespace bastivor::app {

int RunGame(int argc, char** argv) {
  const auto launched = GameRun::SteadyClock::now();
  int exitCode = 0;
  const std::optional<GameOptions> options = GameOptions::Parse(argc, argv, exitCode);
  if (!options) return exitCode;
  std::unique_ptr<GamePlatform> platform = GamePlatform::Open(*options);
  if (!platform) return 1;
  // Declared after the options and platform it is given, so it is destroyed before them.
  GameRun run(*options, *platform, launched);
  while (run.Frame()) {
  }
  return run.Finish();
}

}  // namespace bastivor::app
