// The research tab's alert badge: showing while any outstanding gold-priced upgrade is affordable,
// not only the ten listed. It looks twice a second.
#pragma once

#include "game/ui/widgets/rooster_ui.h"

namespace bastivor {

class UpgradeRoosterUI : public RoosterUI {
 public:
  static constexpr double kInterval = 0.5;

  UpgradeRoosterUI() : RoosterUI(kInterval, kInterval) {}
  void CheckRooster() override;
};

}  // namespace bastivor
