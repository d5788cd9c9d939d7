/*
 * Routes key presses to existing buttons, so a key does what a press on the button does. The
 * subscription lives from OnEnable to OnDisable. For each key the tree under this object is
 * searched for the top-most marked dialog, which decides where Escape goes and whether a digit may
 * reach the tabs.
 */
#include "game/ui/widgets/desktop_keys_ui.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "game/ui/widgets/close_on_escape_ui.h"
#include "game/ui/widgets/tabbed_ui.h"

namespace bastivor {

namespace {
constexpr int kTabKeys = 5;  // Battle, Research, Prestige, Shop, Options
}  // namespace

void DesktopKeysUI::OnEnable() {
  keys_ = engine::EventSystem::OnKeyPressed.Subscribe([this](const engine::KeyEvent& key) { OnKey(key); });
}

CloseOnEscapeUI* DesktopKeysUI::TopDialog(engine::SceneObject& root) {
  // A hidden or dying object rules out its whole subtree.
  if (!root.activeInHierarchy() || root.IsDestroying()) return nullptr;
  // Last child first, and children before the object's own mark, so a dialog nested in another is
  // found before the outer one.
  for (std::size_t i = root.childCount(); i-- > 0;) {
    if (CloseOnEscapeUI* found = TopDialog(*root.GetChild(i))) return found;
  }
  CloseOnEscapeUI* mark = root.GetComponent<CloseOnEscapeUI>();
  return mark && mark->isActiveAndEnabled() ? mark : nullptr;
}

void DesktopKeysUI::OnKey(const engine::KeyEvent& key) {
  CloseOnEscapeUI* dialog = TopDialog(sceneObject());
  if (key.key == engine::Key::Escape) {
    engine::Button* close = dialog ? dialog->closeButton.Get() : nullptr;
    if (close) close->Press();
    return;
  }
  const int digit = engine::DigitOf(key.key);
  TabbedUI* row = tabs.Get();
  // Digits count from 1 and the row from 0: key 3 presses tabs[2], and with three tabs key 4 does
  // nothing. A page that is not modal lets the digit through.
  if ((dialog && dialog->modal) || !row || digit < 1 || digit > kTabKeys ||
      static_cast<std::size_t>(digit) > row->tabs.size())
    return;
  if (engine::Button* tab = row->tabs[static_cast<std::size_t>(digit - 1)].Get()) tab->Press();
}

}  // namespace bastivor
