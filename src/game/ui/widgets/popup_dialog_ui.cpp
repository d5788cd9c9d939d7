/*
 * Runs a shown dialog until it closes: Populate punches the icon and raises the shared flag, then
 * either button goes through ClickClose to CloseDialog, which hides the object and lowers the
 * flag.
 */
#include "game/ui/widgets/popup_dialog_ui.h"

#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "game/ui/widgets/ui_sounds.h"

namespace bastivor {

void PopupDialogUI::Start() {
  // Wired once, when the dialog is first shown: the buttons are set by then.
  if (engine::Button* b = fallback.Get()) fallbackClick_ = b->onClick.Subscribe([this] { ClickClose(); });
  if (engine::Button* b = closeButton.Get()) closeClick_ = b->onClick.Subscribe([this] { ClickClose(); });
}

void PopupDialogUI::Populate() {
  if (engine::SceneObject* o = icon.Get()) {
    engine::Transform& t = o->transform();
    // Full size first, so a punch cut short by reopening leaves no odd scale.
    t.SetLocalScale(1.f);
    engine::Tweens::Kill(&t);
    engine::Tweens::PunchScale(t, 0.25f, 0.25f);
  }
  dialogShown = true;
}

void PopupDialogUI::ClickClose() {
  UiSounds::PlayClick();
  CloseDialog();
}

void PopupDialogUI::CloseDialog() {
  sceneObject().SetActive(false);
  dialogShown = false;
}

}  // namespace bastivor
