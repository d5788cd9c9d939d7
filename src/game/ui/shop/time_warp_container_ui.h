// Around the time warps: they are offered only while the best gold-per-second record is above 100,
// and the block shows its withheld look otherwise. Checked every frame, as the record changes.
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/scene_handle.h"

namespace bastivor {

class TimeWarpContainerUI : public engine::Behaviour {
 public:
  static constexpr double kMinimumBestRate = 100;  // the offer needs a record above this

  engine::SceneHandle activeGO;    // shown while time warps are offered
  engine::SceneHandle inactiveGO;  // shown otherwise
  // The block's own height in each look, so a withheld offer takes a short notice's room, not the
  // rows'; 0 leaves the height alone.
  float offeredHeight = 0.f;
  float withheldHeight = 0.f;

  static bool Offered();

 protected:
  void Update() override;
};

}  // namespace bastivor
