// Placeholder; replaced by the command's implementation.
#include "app/cli/commands.h"

namespace bastivor::app {
int RunCheckSave(const std::string&) { return 2; }
}  // namespace bastivor::app
