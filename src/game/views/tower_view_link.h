// What the simulated tower holds of its view: forwards the tower's calls to the TowerView while it
// exists and destroys the view's object when the tower lets go of it.
#pragma once

#include "engine/scene/behaviour_handle.h"
#include "game/battle/tower_view_hook.h"
#include "game/views/tower_view.h"

namespace bastivor {

class TowerViewLink : public TowerViewHook {
 public:
  explicit TowerViewLink(TowerView* view) : view_(view) {}
  ~TowerViewLink() override;

  void SetOwner(Tower* tower) override;
  void Populate(float radius, bool isDraggedOut) override;
  void TrackTarget(const Enemy* currentTarget) override;
  void OnLevelUp() override;
  void HideRadius() override;
  void OnDrop() override;
  void MoveTo(const glm::vec3& position) override;
  void ShowPlacement(bool overFreeNode) override;
  std::optional<glm::vec3> MuzzlePosition() const override;

  TowerView* view() const { return view_.Get(); }

 private:
  engine::BehaviourHandle<TowerView> view_;
};

}  // namespace bastivor
