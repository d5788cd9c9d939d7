/*
 * Attaches the mark to a dialog and stores a handle to its close button, which DesktopKeysUI later
 * reads and presses.
 */
#include "game/ui/widgets/close_on_escape_ui.h"

#include "engine/scene/scene_object.h"

namespace bastivor {

CloseOnEscapeUI* CloseOnEscapeUI::Mark(engine::SceneObject& dialog, engine::Button* close) {
  auto* mark = dialog.AddComponent<CloseOnEscapeUI>();
  mark->closeButton = engine::BehaviourHandle<engine::Button>(close);
  return mark;
}

}  // namespace bastivor
