// The ground under the battlefield: a tap on it (not through the interface) closes the tower details,
// which also hides the selected tower's range circle. Its colour is the land's: the frame is cleared
// in it, since a ground mesh reaching the screen's corners would cost the software rasteriser a full
// screen of triangles every frame for the same picture.
#pragma once

#include <memory>

#include "engine/core/color.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_params.h"
#include "engine/ui/pointer_handlers.h"

namespace bastivor {

class GroundPlane : public engine::Behaviour, public engine::ITapHandler {
 public:
  // Key: color.
  static std::unique_ptr<GroundPlane> FromParams(const engine::BehaviourParams& params);

  void OnTapped(const engine::TapEventData& data) override;

  // The ground shown now (the newest enabled one), or null.
  static GroundPlane* Current() { return current_; }

  engine::Color color{0.42f, 0.62f, 0.3f, 1.f};

 protected:
  void OnEnable() override { current_ = this; }
  void OnDisable() override {
    if (current_ == this) current_ = nullptr;
  }

 private:
  static inline GroundPlane* current_ = nullptr;
};

}  // namespace bastivor
