// Placeholder until the frame loop lands.
#include "app/game_app.h"

namespace bastivor::app {

int RunGame(int, char**) { return 0; }

}  // namespace bastivor::app
