// bastivor-cli: the game's code headless, as designers' and maintainers' tools.
#pragma once

namespace bastivor::app {

int RunCli(int argc, char** argv);

}  // namespace bastivor::app
