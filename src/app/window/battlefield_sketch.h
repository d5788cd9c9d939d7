// The battlefield as the window shows it before the views take over: the map's ground, its path as a
// flat strip, its build nodes as pads and markers where enemies enter and leave, in the standard camera.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/mesh.h"
#include "game/core/map_template.h"

namespace bastivor::app {

class BattlefieldSketch {
 public:
  explicit BattlefieldSketch(const MapTemplate& map);

  // Behind and above the near edge, looking down the field at about 60°.
  static engine::Camera StandardCamera();
  // Appends the battlefield; the meshes belong to this sketch, which must outlive the frame.
  void Draw(engine::DrawList& list) const;
  // A strip across the top with the stage and the gold, until the interface arrives.
  static void DrawStatus(engine::DrawList& list, std::int64_t stage, const std::string& gold);
  const std::string& mapName() const { return name_; }

 private:
  struct Palette {
    engine::Color surround, ground, path, pathEdge, pad, padTop, spawn, exit;
  };
  static Palette PaletteFor(const std::string& mapName);

  std::string name_;
  Palette palette_;
  engine::Mesh ground_;
  engine::Mesh pathEdge_;
  engine::Mesh path_;
  engine::Mesh pad_;
  engine::Mesh padTop_;
  engine::Mesh gate_;
  std::vector<glm::vec3> nodes_;
  glm::vec3 spawn_{0.f};
  glm::vec3 exit_{0.f};
  bool hasPath_ = false;
};

}  // namespace bastivor::app
