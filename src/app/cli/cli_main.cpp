#include "app/cli/cli_main.h"

#include <cstdio>

namespace bastivor::app {

int RunCli(int, char**) {
  std::fprintf(stderr, "bastivor-cli: no commands yet\n");
  return 2;
}

}  // namespace bastivor::app
