// The bastivor program: its options, the platform around the game, and the frames until it quits.
#pragma once

namespace bastivor::app {

int RunGame(int argc, char** argv);

}  // namespace bastivor::app
