// Placeholder; replaced by the command's implementation.
#include "app/cli/commands.h"

namespace bastivor::app {
int RunCalc(const std::vector<std::string>&) { return 2; }
}  // namespace bastivor::app
