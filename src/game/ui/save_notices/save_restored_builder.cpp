/*
 * Builds the start-up notice about an unreadable save: a message dialog with an empty body and, on
 * the node above it, the behaviour that gets handles to its title and text.
 */
#include "game/ui/save_notices/save_restored_builder.h"

#include "game/ui/save_notices/save_restored_ui.h"
#include "game/ui/widgets/ui_factory.h"
#include "game/ui/widgets/ui_style.h"

namespace bastivor {

using F = UiFactory;

SaveRestoredUI* BuildSaveRestored(engine::SceneObject& dialogLayer) {
  engine::SceneObject* holder = F::Node(dialogLayer, "SaveRestored");
  // The body is empty because SaveRestoredUI::Start writes both title and text before it opens the
  // dialog.
  PopupDialogUI* dialog = F::MakeMessageDialog(*holder, "SaveRestoredDialog", "Save restored", "");
  auto* ui = holder->AddComponent<SaveRestoredUI>();
  ui->dialog = engine::BehaviourHandle<PopupDialogUI>(dialog);
  // MakeMessageDialog must provide a child named "Window"; Title and Message are looked up inside
  // it.
  engine::SceneObject& window = *dialog->sceneObject().FindChild("Window");
  if (engine::SceneObject* heading = window.FindChild("Title")) {
    ui->title = engine::BehaviourHandle<engine::Text>(heading->GetComponent<engine::Text>());
  }
  if (engine::SceneObject* body = window.FindChild("Message")) {
    // Four lines, a file name among them: smaller than a short message's type.
    auto* text = body->GetComponent<engine::Text>();
    text->SetFontSize(UiStyle::fontSmall);
    ui->message = engine::BehaviourHandle<engine::Text>(text);
  }
  return ui;
}

}  // namespace bastivor
