// The game window's --autoplay: the simulator's auto-player driving the real interface, so a demo
// run shows the game playing itself — towers dragged out through the build manager, levels bought
// through the details panel's own purchase (which opens on the tower being upgraded).
#pragma once

#include <cstdint>

#include "app/sim/auto_player.h"

namespace engine {
class Scene;
}

namespace bastivor {
class Tower;
}

namespace bastivor::app {

class DemoAutoplay {
 public:
  DemoAutoplay(engine::Scene& interfaceScene, std::uint32_t seed);

  // After every frame step; looks at the game when its next look is due.
  void Update() { player_.Update(); }
  const AutoPlayer& player() const { return player_; }

 private:
  bool BuyLevel(Tower& tower);

  engine::Scene& interface_;
  AutoPlayer player_;
};

}  // namespace bastivor::app
