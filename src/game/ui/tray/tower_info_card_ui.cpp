/*
 * Writes one tower type into the card's handles and brings up the dialog around them. Open
 * remembers the type in shown, fills the picture and labels through Populate, then activates the
 * popup; TowerInfoText supplies the wording and TraySprites the picture. A handle that resolves to
 * nothing is skipped, so the rest of the card still fills.
 */
#include "game/ui/tray/tower_info_card_ui.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/ui/tray/tower_info_text.h"
#include "game/ui/tray/tray_sprites.h"
#include "game/ui/widgets/popup_dialog_ui.h"

namespace bastivor {

namespace {

void Write(const engine::BehaviourHandle<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.Get()) t->SetText(text);
}

}  // namespace

void TowerInfoCardUI::Open(const TowerTemplatePtr& type) {
  if (!type) return;
  shown = type;
  Populate(*type);
  PopupDialogUI* popup = dialog.Get();
  // The texts are already written by now; without a dialog only the showing is dropped.
  if (!popup) return;
  popup->sceneObject().SetActive(true);
  popup->Populate();
}

bool TowerInfoCardUI::IsOpen() const {
  const PopupDialogUI* popup = dialog.Get();
  return popup && popup->sceneObject().activeInHierarchy();
}

void TowerInfoCardUI::Populate(const TowerTemplate& type) {
  if (engine::UiImage* image = picture.Get()) {
    if (engine::ImageRef sprite = TraySprites::Find(type.TrayImage)) image->sprite = sprite;
  }
  const TowerInfoText::Role role = TowerInfoText::RoleOf(type);
  Write(name, type.TowerName);
  Write(roleTitle, role.title);
  Write(roleText, role.explanation);
  Write(damage, TowerInfoText::Damage(type));
  Write(speed, TowerInfoText::AttacksPerSecond(type));
  Write(range, TowerInfoText::Range(type));
  Write(price, TowerInfoText::Price(type));
}

}  // namespace bastivor
