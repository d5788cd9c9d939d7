// What a build node holds of its markers' view; the view goes with the node.
#pragma once

#include "engine/scene/behaviour_handle.h"
#include "game/battle/build_node_view_hook.h"
#include "game/views/build_node_view.h"

namespace bastivor {

class BuildNodeViewLink : public BuildNodeViewHook {
 public:
  explicit BuildNodeViewLink(BuildNodeView* view) : view_(view) {}
  ~BuildNodeViewLink() override;

  void ShowFreeMarker(bool shown, float opacity) override;
  void ShowSelectedMarker(bool shown, const glm::vec3& scale) override;

 private:
  engine::BehaviourHandle<BuildNodeView> view_;
};

}  // namespace bastivor
