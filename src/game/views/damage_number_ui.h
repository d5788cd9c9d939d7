// The floating number over a kill ("+12"): pops, rises half a unit over a second while it fades after
// half a second, and destroys itself when the rise ends. Its label is a child named "Number", on a
// "Canvas" turned to face the camera.
#pragma once

#include <string>

#include "engine/scene/behaviour.h"

namespace engine {
class Transform;
}

namespace bastivor {

class WorldLabel;

class DamageNumberUI : public engine::Behaviour {
 public:
  static constexpr const char* kNumber = "Number";
  static constexpr const char* kCanvas = "Canvas";

  void Populate(const std::string& damage);
  void CleanUp();

  WorldLabel* numberText = nullptr;
  engine::Transform* canvas = nullptr;

 protected:
  void Awake() override;
};

}  // namespace bastivor
