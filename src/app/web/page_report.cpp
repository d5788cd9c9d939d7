/*
 * Each call walks the live scene and the game's global objects afresh and builds its JSON by hand,
 * keeping nothing between calls. Screen positions go through the given mapping before they are
 * written. A missing object or control is written as the bare word null, so a result can stand as
 * a document or be set inside a larger one.
 */
#include "app/web/page_report.h"

#include <fmt/format.h>

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "app/session/interface_host.h"
#include "engine/core/store_sync.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/battle/build_manager.h"
#include "game/battle/build_node.h"
#include "game/battle/spawn_manager.h"
#include "game/core/game_main.h"
#include "game/persistence/player_profile.h"
#include "game/ui/interface_scene.h"
#include "game/ui/tray/tower_tray_item_ui.h"
#include "game/ui/widgets/currency_sensitive_button_ui.h"
#include "game/ui/widgets/popup_dialog_ui.h"
#include "game/views/main_camera.h"

namespace bastivor::app {
namespace {

// Both corners are mapped and then subtracted, so the letterbox's offset cancels out of the width
// and height and only the scale remains. With a scale of 3 and a ratio of 2, a logical width of
// 100 comes out as 150.
std::string Rect(const engine::SceneObject& o, const PageMapping& toPage) {
  const engine::RectTransform* rect = o.GetComponent<engine::RectTransform>();
  if (!rect) return "null";
  const engine::ScreenRect r = rect->screenRect();
  const glm::vec2 a = toPage.ToPage({r.x, r.y});
  const glm::vec2 b = toPage.ToPage({r.x + r.width, r.y + r.height});
  return fmt::format(R"({{"x":{:.1f},"y":{:.1f},"w":{:.1f},"h":{:.1f}}})", a.x, a.y, b.x - a.x, b.y - a.y);
}

// Appends to one string shared by the whole walk, across roots too, so an empty string is what
// marks the first card and leaves out its comma. An inactive object ends the walk for everything
// under it. A card without a price button reports a cost of 0.
void TrayCards(const engine::SceneObject& under, const PageMapping& toPage, std::string& out) {
  if (!under.activeInHierarchy()) return;
  if (std::string_view(under.name()).starts_with("TrayItem_")) {
    const TowerTrayItemUI* item = under.GetComponent<TowerTrayItemUI>();
    const CurrencySensitiveButtonUI* price = item ? item->currencyButton.Get() : nullptr;
    out += fmt::format(R"({}{{"name":"{}","cost":{},"rect":{}}})", out.empty() ? "" : ",", under.name(),
                       price ? price->cost : 0.0, Rect(under, toPage));
  }
  for (std::size_t i = 0; i < under.childCount(); ++i) TrayCards(*under.GetChild(i), toPage, out);
}

// Returns the first match, root by root, whether or not it is shown, so callers that need a
// visible object check activeInHierarchy themselves.
const engine::SceneObject* FindNamed(InterfaceHost& interface, std::string_view name) {
  for (const engine::SceneObject* root : interface.scene().roots()) {
    if (root->name() == name) return root;
    if (const engine::SceneObject* found = root->FindDescendant(name)) return found;
  }
  return nullptr;
}

// The dialog drawn on top: the last one shown in hierarchy order.
const PopupDialogUI* TopDialog(const engine::SceneObject& under) {
  if (!under.activeInHierarchy() || under.IsDestroying()) return nullptr;
  // Later siblings draw over earlier ones, so children are tried last to first, and the object's
  // own dialog only after them. The test reads i before lowering it, so three children give 2, 1,
  // 0 and the unsigned index never wraps inside the loop.
  for (std::size_t i = under.childCount(); i-- > 0;) {
    if (const PopupDialogUI* found = TopDialog(*under.GetChild(i))) return found;
  }
  return under.GetComponent<PopupDialogUI>();
}

}  // namespace

std::string PageReport::Status(std::int64_t frames) {
  const PlayerProfile* profile = GameMain::PlayerProfile;
  if (!profile) return R"({"ready":false})";
  int towers = 0;
  if (const BuildManager* builder = GameMain::BuildManager) {
    // A node stays active while it is free to build on, so the inactive ones are the towers: five
    // nodes with two inactive count as 2.
    for (const auto& node : builder->nodes()) towers += node->isActive ? 0 : 1;
  }
  // The spawner's level wins over the profile's whenever a spawner exists.
  const int stage = GameMain::SpawnManager ? GameMain::SpawnManager->currentLevel : profile->currentLevel;
  const std::optional<std::string> notSaved = GameMain::Instance ? GameMain::Instance->LastSaveFailure() : std::nullopt;
  return fmt::format(
      R"({{"ready":true,"gold":{},"towers":{},"stage":{},"savesKept":{},"savesAsked":{},"notSaved":{},"frames":{}}})",
      profile->Gold.Amount(), towers, stage, engine::StoreSync::Kept(), engine::StoreSync::Requested(),
      notSaved ? nlohmann::json(*notSaved).dump() : "null", frames);
}

std::string PageReport::Layout(InterfaceHost& interface, const PageMapping& toPage) {
  std::string cards;
  for (const engine::SceneObject* root : interface.scene().roots()) TrayCards(*root, toPage, cards);
  std::string nodes;
  MainCamera* camera = MainCamera::GetMainCamera();
  // Without a builder or a camera the list stays empty and the page gets "nodes":[].
  if (const BuildManager* builder = GameMain::BuildManager; builder && camera) {
    for (const auto& node : builder->nodes()) {
      const glm::vec3 s = camera->camera().WorldToScreen(node->position());
      const glm::vec2 p = toPage.ToPage({s.x, s.y});
      nodes += fmt::format(R"({}{{"x":{:.1f},"y":{:.1f},"free":{}}})", nodes.empty() ? "" : ",", p.x, p.y,
                           node->isActive ? "true" : "false");
    }
  }
  std::string close = "null";
  const PopupDialogUI* dialog = nullptr;
  if (const engine::SceneObject* layer = FindNamed(interface, InterfaceScene::kDialogLayer)) {
    dialog = TopDialog(*layer);
  }
  if (dialog) {
    // A dialog with no close button reports its fallback button instead; with neither, dialogClose
    // stays null.
    const engine::Button* button = dialog->closeButton.Get();
    if (!button) button = dialog->fallback.Get();
    if (button) close = Rect(button->sceneObject(), toPage);
  }
  return fmt::format(R"({{"tray":[{}],"nodes":[{}],"dialogClose":{}}})", cards, nodes, close);
}

std::string PageReport::RectOf(InterfaceHost& interface, const PageMapping& toPage, const std::string& name) {
  const engine::SceneObject* found = FindNamed(interface, name);
  if (!found || !found->activeInHierarchy()) return "null";
  return Rect(*found, toPage);
}

std::string PageReport::TextOf(InterfaceHost& interface, const std::string& name) {
  const std::size_t slash = name.find('/');
  // Only the part before the first slash is searched for throughout the scene; the rest is a path
  // from there, so "A/B/C" finds "A" and then asks it for "B/C". Without a slash, find gives npos
  // and substr keeps the whole name.
  const engine::SceneObject* found = FindNamed(interface, std::string_view(name).substr(0, slash));
  if (found && slash != std::string::npos) found = found->FindChild(std::string_view(name).substr(slash + 1));
  if (!found || !found->activeInHierarchy()) return "null";
  const engine::Text* text = found->GetComponent<engine::Text>();
  // The JSON library adds the quotes and escapes, so an empty label gives a quoted empty string,
  // distinct from null.
  return text ? nlohmann::json(text->text()).dump() : "null";
}

}  // namespace bastivor::app
