// A line of text floating in the battlefield (an enemy's health, a gold number), facing the camera and
// as tall as `height` world units times its object's scale, so a punch of the object pops the text.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_params.h"
#include "game/views/world_drawable.h"

namespace bastivor {

class WorldLabel : public engine::Behaviour, public WorldDrawable {
 public:
  // Keys: text, height, color, fontSize, bold.
  static std::unique_ptr<WorldLabel> FromParams(const engine::BehaviourParams& params);

  void Emit(engine::DrawList& list, const engine::Camera& camera) const override;

  std::string text;
  float height = 0.3f;
  engine::Color color{1.f, 1.f, 1.f, 1.f};
  float alpha = 1.f;  // multiplies the colour's alpha; what fades tween
  int fontSize = 28;
  bool bold = true;
  // Labels that give way fade out where a nearer one that also gives way covers them (enemies'
  // health in a bunch); `spacingAlpha` is that fade, kept by LabelSpacing.
  bool givesWay = false;
  float spacingAlpha = 1.f;

  // Every enabled label, in no particular order.
  static const std::vector<WorldLabel*>& Enabled() { return enabled_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static inline std::vector<WorldLabel*> enabled_;
};

}  // namespace bastivor
