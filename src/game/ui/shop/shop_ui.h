// The shop screen: the gold bonus offer on top, then the block of time warps. The list is built once,
// the first time the shop is shown, from the two templates, and kept for good. The shop also holds the
// dialogs the offers show, reached through ShopUI::Instance.
#pragma once

#include <functional>

#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_handle.h"
#include "engine/scene/scene_handle.h"
#include "engine/ui/layout_group.h"

namespace bastivor {

class PopupDialogUI;

class ShopUI : public engine::Behaviour {
 public:
  // Makes one copy of a block under the list and returns its object.
  using BlockTemplate = std::function<engine::SceneObject*(engine::SceneObject& list)>;

  // The shop; set whenever it is enabled, cleared when it goes.
  static inline ShopUI* Instance = nullptr;

  engine::SceneHandle offlineStore;  // placeholder, hidden once the list is built
  engine::SceneHandle onlineStore;   // the list, shown once built
  engine::BehaviourHandle<engine::VerticalLayoutGroup> verticalLayoutGroup;
  BlockTemplate goldBonusShopUI;
  BlockTemplate timeBoosters;
  engine::BehaviourHandle<PopupDialogUI> failDialog;      // a gold bonus video could not be played
  engine::BehaviourHandle<PopupDialogUI> timeWarpDialog;  // after a time warp
  bool isPopulated = false;

 protected:
  void OnEnable() override;
  void OnDestroy() override;
};

}  // namespace bastivor
