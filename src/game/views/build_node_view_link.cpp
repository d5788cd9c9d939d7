/*
 * Forwards the node's marker calls through a handle that is checked on each use, and destroys the
 * view's whole object when the link itself is destroyed.
 */
#include "game/views/build_node_view_link.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace bastivor {

BuildNodeViewLink::~BuildNodeViewLink() {
  if (BuildNodeView* v = view_.Get()) engine::Destroy(&v->sceneObject());
}

void BuildNodeViewLink::ShowFreeMarker(bool shown, float opacity) {
  if (BuildNodeView* v = view_.Get()) v->ShowFreeMarker(shown, opacity);
}

void BuildNodeViewLink::ShowSelectedMarker(bool shown, const glm::vec3& scale) {
  if (BuildNodeView* v = view_.Get()) v->ShowSelectedMarker(shown, scale);
}

}  // namespace bastivor
