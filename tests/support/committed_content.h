// The game's own content (data/), loaded once per test run through the loader the game uses, for tests
// that need the real sound effects and music rather than records made up in the test.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/content/content_loader.h"

namespace testing_support {

inline const bastivor::GameConfigTemplate& CommittedContent() {
  static const std::shared_ptr<const bastivor::GameConfigTemplate> config = [] {
    bastivor::app::ContentResult result = bastivor::app::LoadContent(BASTIVOR_SOURCE_DATA_DIR);
    if (!result.config) {
      // Nothing a test could check means anything without it; content_check names the problems.
      std::fprintf(stderr, "data/ does not load: %zu problem(s)\n", result.problems.size());
      std::abort();
    }
    return result.config;
  }();
  return *config;
}

}  // namespace testing_support
