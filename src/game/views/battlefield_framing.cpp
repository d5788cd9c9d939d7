/*
 * Solves for a camera position at which points around the map's nodes and waypoints fit the target
 * area, then moves the rig so the camera lands there. Follow runs on every update and once more
 * before drawing, but refits only when the map, screen size or area differs from what the last Fit
 * recorded. Fit records those three before it can fail, so a failed fit is not tried again until
 * one of them changes.
 */
#include "game/views/battlefield_framing.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/log.h"
#include "engine/render/camera_fit.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_screen.h"
#include "game/battle/build_manager.h"
#include "game/core/game_main.h"
#include "game/core/map_template.h"
#include "game/ui/interface_scene.h"
#include "game/views/camera_shake.h"
#include "game/views/main_camera.h"

namespace bastivor {

namespace {

constexpr int kRingPoints = 8;

// Appends points 45 degrees apart on a level circle: with radius 0.9 the first lies 0.9 along x
// from the centre, the third 0.9 along z.
void Ring(std::vector<glm::vec3>& out, glm::vec3 centre, float radius) {
  for (int i = 0; i < kRingPoints; ++i) {
    const float angle = glm::two_pi<float>() * static_cast<float>(i) / kRingPoints;
    out.push_back(centre + glm::vec3(radius * std::cos(angle), 0.f, radius * std::sin(angle)));
  }
}

// World-space canvases are passed over, since only screen canvases give a screen area. A namesake
// without a RectTransform does not end the search; later canvases are still tried.
engine::RectTransform* FindNamed(const char* name) {
  std::vector<engine::Canvas*> canvases;
  engine::Canvas::Sorted(canvases);
  for (engine::Canvas* canvas : canvases) {
    if (canvas->worldSpace()) continue;
    engine::SceneObject& root = canvas->sceneObject();
    engine::SceneObject* field = root.name() == name ? &root : root.FindDescendant(name);
    if (field) {
      if (auto* rect = field->GetComponent<engine::RectTransform>()) return rect;
    }
  }
  return nullptr;
}

// The part under the battlefield's overlays where there is one, else the whole battlefield.
engine::RectTransform* FindPlayArea() {
  engine::RectTransform* view = FindNamed(InterfaceScene::kBattlefieldView);
  return view ? view : FindNamed(InterfaceScene::kBattlefield);
}

}  // namespace

// A key left out of the parameters keeps the member's default.
std::unique_ptr<BattlefieldFraming> BattlefieldFraming::FromParams(const engine::BehaviourParams& params) {
  auto framing = std::make_unique<BattlefieldFraming>();
  framing->nodeMargin = params.GetFloat("nodeMargin", framing->nodeMargin);
  framing->towerHeight = params.GetFloat("towerHeight", framing->towerHeight);
  framing->towerTopMargin = params.GetFloat("towerTopMargin", framing->towerTopMargin);
  framing->pathMargin = params.GetFloat("pathMargin", framing->pathMargin);
  return framing;
}

std::vector<glm::vec3> BattlefieldFraming::FramedPoints(const MapTemplate& map) const {
  std::vector<glm::vec3> points;
  // A node gives two rings and a waypoint one: 10 nodes and 6 waypoints need (20 + 6) × 8 = 208
  // points.
  points.reserve((map.BuildNodesParent.size() * 2 + map.Waypoints.size()) * kRingPoints);
  for (const glm::vec3& node : map.BuildNodesParent) {
    Ring(points, node, nodeMargin);
    Ring(points, node + glm::vec3(0.f, towerHeight, 0.f), towerTopMargin);
  }
  for (const glm::vec3& waypoint : map.Waypoints) Ring(points, waypoint, pathMargin);
  return points;
}

engine::ScreenRect BattlefieldFraming::TargetArea() {
  // A fruitless search is repeated only when the number of enabled canvases changes. Once the area
  // is found the stored count becomes the largest size_t, which no real count equals, so if the
  // handle empties later the very next call searches again.
  if (!playArea && engine::Canvas::EnabledCount() != canvasesSearched_) {
    playArea = engine::BehaviourHandle<engine::RectTransform>(FindPlayArea());
    canvasesSearched_ = playArea ? static_cast<std::size_t>(-1) : engine::Canvas::EnabledCount();
  }
  if (const engine::RectTransform* area = playArea.Get()) return area->screenRect();
  const glm::vec2 screen = engine::UiScreen::size();
  return {0.f, 0.f, screen.x, screen.y};
}

MainCamera* BattlefieldFraming::FindCamera() const { return sceneObject().GetComponentInChildren<MainCamera>(true); }

bool BattlefieldFraming::Fit() {
  const MapTemplate* map = GameMain::BuildManager ? GameMain::BuildManager->currentMap() : nullptr;
  MainCamera* main = FindCamera();
  framedMap_ = map;
  framedScreen_ = engine::UiScreen::size();
  framedArea_ = TargetArea();
  if (!map || !main) return false;

  engine::Transform& rig = transform();
  engine::Transform& eye = main->transform();
  // Where the camera stands relative to the rig at rest: the shake's passing offset left out.
  glm::vec3 offset = eye.position() - rig.position();
  // Left in, a momentary shake would be built into the rig's position and stay there after the
  // shake died down. With the camera 10 above the rig and a shake of 0.2 in x, the raw offset
  // (0.2, 10, 0) becomes (0, 10, 0).
  if (const CameraShake* shake = sceneObject().GetComponentInChildren<CameraShake>(true)) {
    const engine::Transform& shaken = shake->transform();
    if (const engine::Transform* parent = shaken.parent()) {
      offset -= shaken.position() - parent->TransformPoint(glm::vec3(0.f));
    }
  }
  // The solve works on a copy, so the real camera is untouched when no position fits. The copy
  // takes the eye's current rotation and the screen size just recorded.
  engine::Camera camera = main->camera();
  camera.SetRotation(eye.rotation());
  camera.SetViewportSize(framedScreen_);
  const std::vector<glm::vec3> points = FramedPoints(*map);
  const std::optional<glm::vec3> position = engine::CameraFit::Position(camera, points, framedArea_);
  if (!position) return false;
  // The solved position is the camera's, not the rig's: for a camera wanted at height 14 and
  // standing 10 above the rig, the rig goes to 4.
  rig.SetPosition(*position - offset);
  // The camera is brought in line at once, because the log below reads its position and Follow may
  // be running just before the frame is drawn.
  main->SyncCamera();
  const glm::vec3 at = main->camera().position();
  engine::Log::Info(
      "Battlefield framed: map {0} into {1:.0f},{2:.0f} {3:.0f}x{4:.0f} of {5:.0f}x{6:.0f}; camera at ({7:.3f}, "
      "{8:.3f}, {9:.3f}), looking down {10:.2f} degrees, lens {11:.1f} degrees",
      map->name, framedArea_.x, framedArea_.y, framedArea_.width, framedArea_.height, framedScreen_.x, framedScreen_.y,
      at.x, at.y, at.z, glm::degrees(std::asin(-main->camera().forward().y)), main->camera().verticalFov());
  return true;
}

void BattlefieldFraming::Follow() {
  const MapTemplate* map = GameMain::BuildManager ? GameMain::BuildManager->currentMap() : nullptr;
  // Maps are compared by address, so changing a map's contents in place does not bring on a new
  // fit.
  if (map != framedMap_ || engine::UiScreen::size() != framedScreen_ || !(TargetArea() == framedArea_)) Fit();
}

void BattlefieldFraming::OnDestroy() {
  // A newer framing may have taken over in its Awake, and must stay current.
  if (current_ == this) current_ = nullptr;
}

}  // namespace bastivor
