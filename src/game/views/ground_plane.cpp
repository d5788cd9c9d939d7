#include "game/views/ground_plane.h"

#include "game/ui/mobile_utils.h"
#include "game/views/tower_view.h"

namespace bastivor {

void GroundPlane::OnTapped(const engine::TapEventData&) {
  if (MobileUtils::IsPointerOverInterface()) return;
  TowerView::OnCloseTowerDetails.Raise();
}

}  // namespace bastivor
