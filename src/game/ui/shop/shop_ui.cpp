/*
 * Publishes the shop as ShopUI::Instance on each enable and, the first time, fills the list before
 * showing it in the placeholder's stead.
 */
#include "game/ui/shop/shop_ui.h"

#include "engine/scene/scene_object.h"

namespace bastivor {

void ShopUI::OnEnable() {
  Instance = this;
  if (isPopulated) return;
  if (engine::VerticalLayoutGroup* list = verticalLayoutGroup.Get()) {
    engine::SceneObject& parent = list->sceneObject();
    if (goldBonusShopUI) goldBonusShopUI(parent);
    if (timeBoosters) timeBoosters(parent);
  }
  if (engine::SceneObject* o = offlineStore.Get()) o->SetActive(false);
  if (engine::SceneObject* o = onlineStore.Get()) o->SetActive(true);
  isPopulated = true;
}

void ShopUI::OnDestroy() {
  // If another shop has taken over Instance, it keeps it.
  if (Instance == this) Instance = nullptr;
}

}  // namespace bastivor
