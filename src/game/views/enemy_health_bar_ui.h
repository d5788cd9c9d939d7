// The small health bar over an enemy: a dark back and a fill that eases to the health left and pops on
// every hit. Its group alpha fades it in when the enemy appears and out, shrinking, when it goes.
#pragma once

#include <memory>

#include "engine/core/color.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_params.h"
#include "game/views/world_drawable.h"

namespace bastivor {

class EnemyHealthBarUI : public engine::Behaviour, public WorldDrawable {
 public:
  // Keys: width, height, color (the fill's, until the enemy view sets it), backColor.
  static std::unique_ptr<EnemyHealthBarUI> FromParams(const engine::BehaviourParams& params);

  void SetHealthBar(double current, double total);
  void FadeOut();

  void Emit(engine::DrawList& list, const engine::Camera& camera) const override;

  // The canvas group's alpha; the group's transform is this object's.
  float alpha = 1.f;
  // The progress bar: filled horizontally from the left, 0 to 1.
  float fillAmount = 1.f;
  engine::Color fillColor{0.35f, 0.85f, 0.3f, 1.f};
  engine::Color backColor{0.08f, 0.08f, 0.1f, 0.85f};
  float width = 0.7f;
  float height = 0.1f;

 protected:
  void Awake() override;
  void OnEnable() override { JoinDrawSet(); }
  void OnDisable() override { LeaveDrawSet(); }
};

}  // namespace bastivor
