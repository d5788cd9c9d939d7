// The bastivor program: flags, data folder, logging, content, the frame loop and quitting.
#pragma once

namespace bastivor::app {

int RunGame(int argc, char** argv);

}  // namespace bastivor::app
