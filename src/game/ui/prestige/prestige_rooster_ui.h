// The prestige tab's alert badge: showing while a prestige would at least double the points, until the
// player has looked at the prestige panel. It looks about twice a second.
#pragma once

#include "game/ui/widgets/rooster_ui.h"

namespace bastivor {

class PrestigeRoosterUI : public RoosterUI {
 public:
  static constexpr double kFirstCheck = 0.25;
  static constexpr double kInterval = 0.52;

  PrestigeRoosterUI() : RoosterUI(kFirstCheck, kInterval) {}
  void CheckRooster() override;
};

}  // namespace bastivor
