// Placeholder; replaced by the command's implementation.
#include "app/cli/commands.h"

namespace bastivor::app {
int RunCheckConfig(const std::string&) { return 2; }
}  // namespace bastivor::app
