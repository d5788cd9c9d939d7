// Stands the camera rig where the current map's path and build nodes, with room for the towers on
// them, fill the part of the screen the interface leaves open to the battlefield (its battlefield
// view: the "Battlefield" area under the overlays along its top), keeping the rig's rotation. It fits again when the
// map changes (a prestige into a new world), when the screen takes another shape and when that area moves. It sits on
// the rig, above the shake.
#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_handle.h"
#include "engine/scene/behaviour_params.h"
#include "engine/ui/rect_transform.h"

namespace bastivor {

struct MapTemplate;
class MainCamera;

class BattlefieldFraming : public engine::Behaviour {
 public:
  // Keys: nodeMargin, towerHeight, towerTopMargin, pathMargin.
  static std::unique_ptr<BattlefieldFraming> FromParams(const engine::BehaviourParams& params);

  float nodeMargin = 0.9f;      // around a node's centre: its pad, its marker ring, a tower's foot
  float towerHeight = 2.4f;     // a tower's top, with the upgrade arrow over it
  float towerTopMargin = 0.5f;  // round that top: a tower narrows upwards
  float pathMargin = 0.6f;      // the path strip's half width with its kerb

  // The screen area to fill; while empty it is looked for by name among the screen canvases, and
  // without an interface the whole screen is filled.
  engine::BehaviourHandle<engine::RectTransform> playArea;

  // What must stay in view on a map: rings around the nodes at the ground and at a tower's top, and
  // around the waypoints.
  std::vector<glm::vec3> FramedPoints(const MapTemplate& map) const;
  // The area filled now, in logical pixels.
  engine::ScreenRect TargetArea();
  // Fits now; false (and the rig left where it is) with no map, no camera or no position that fits.
  bool Fit();
  // Fits again if the map, the screen or the area changed since the last fit.
  void Follow();
  // The framing in the scene, if any: the battlefield's drawing follows it once more just before
  // drawing, so the interface made in the same frame is already taken into account.
  static BattlefieldFraming* Current() { return current_; }

 protected:
  void Awake() override { current_ = this; }
  void Update() override { Follow(); }
  void OnDestroy() override;

 private:
  MainCamera* FindCamera() const;

  static inline BattlefieldFraming* current_ = nullptr;
  const MapTemplate* framedMap_ = nullptr;
  glm::vec2 framedScreen_{0.f};
  engine::ScreenRect framedArea_;
  // While there is no interface area, it is looked for again only when the canvases change.
  std::size_t canvasesSearched_ = static_cast<std::size_t>(-1);
};

}  // namespace bastivor
