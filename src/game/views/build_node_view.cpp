/*
 * Finds the two marker parts by name on waking and hides both, then lets the node switch, fade and
 * scale them. Where a template lacks a marker, the calls for it do nothing.
 */
#include "game/views/build_node_view.h"

#include "engine/scene/scene_object.h"
#include "game/views/mesh_part.h"

namespace bastivor {

void BuildNodeView::Awake() {
  if (auto* o = sceneObject().FindDescendant(kFreeMarker)) freeMarker = o->GetComponent<MeshPart>();
  if (auto* o = sceneObject().FindDescendant(kSelectedMarker)) selectedMarker = o->GetComponent<MeshPart>();
  ShowFreeMarker(false, 0.f);
  ShowSelectedMarker(false, glm::vec3(1.f));
}

void BuildNodeView::ShowFreeMarker(bool shown, float opacity) {
  if (!freeMarker) return;
  engine::SceneObject& o = freeMarker->sceneObject();
  // The node may call this repeatedly while it animates the opacity, so the object is switched
  // only when its state really changes.
  if (o.activeSelf() != shown) o.SetActive(shown);
  freeMarker->tint.a = opacity;
}

void BuildNodeView::ShowSelectedMarker(bool shown, glm::vec3 scale) {
  if (!selectedMarker) return;
  engine::SceneObject& o = selectedMarker->sceneObject();
  if (o.activeSelf() != shown) o.SetActive(shown);
  o.transform().SetLocalScale(scale);
}

}  // namespace bastivor
