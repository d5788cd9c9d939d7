// The two markers of a build node while a tower is dragged: a ring that fades in where a tower may go,
// and a disc that pops under the node the tower would snap to. The node animates them; this shows them.
#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/behaviour.h"

namespace bastivor {

class MeshPart;

class BuildNodeView : public engine::Behaviour {
 public:
  static constexpr const char* kFreeMarker = "FreeMarker";
  static constexpr const char* kSelectedMarker = "SelectedMarker";

  void ShowFreeMarker(bool shown, float opacity);
  void ShowSelectedMarker(bool shown, glm::vec3 scale);

  MeshPart* freeMarker = nullptr;
  MeshPart* selectedMarker = nullptr;

 protected:
  void Awake() override;
};

}  // namespace bastivor
