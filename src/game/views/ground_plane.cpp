/*
 * Raises the event that closes the tower details when the ground is tapped, ignoring taps over the
 * interface so that pressing a button leaves them open.
 */
#include "game/views/ground_plane.h"

#include "game/ui/widgets/mobile_utils.h"
#include "game/views/tower_view.h"

namespace bastivor {

std::unique_ptr<GroundPlane> GroundPlane::FromParams(const engine::BehaviourParams& params) {
  auto ground = std::make_unique<GroundPlane>();
  ground->color = params.GetColor("color", ground->color);
  return ground;
}

void GroundPlane::OnTapped(const engine::TapEventData&) {
  if (MobileUtils::IsPointerOverInterface()) return;
  TowerView::OnCloseTowerDetails.Raise();
}

}  // namespace bastivor
