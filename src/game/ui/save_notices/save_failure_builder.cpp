/*
 * Builds the failed-save dialog under a holder node and puts the behaviour that opens it on that
 * holder, with handles to the dialog and its text.
 */
#include "game/ui/save_notices/save_failure_builder.h"

#include "game/ui/save_notices/save_failure_ui.h"
#include "game/ui/widgets/ui_factory.h"

namespace bastivor {

using F = UiFactory;

SaveFailureUI* BuildSaveFailure(engine::SceneObject& dialogLayer) {
  // The watcher stays active while the dialog it opens is hidden.
  engine::SceneObject* holder = F::Node(dialogLayer, "SaveFailure");
  PopupDialogUI* dialog =
      F::MakeMessageDialog(*holder, "SaveFailureDialog", "Progress not saved", SaveFailureUI::MessageFor("the reason"));
  auto* ui = holder->AddComponent<SaveFailureUI>();
  ui->dialog = engine::BehaviourHandle<PopupDialogUI>(dialog);
  // The path has to match the names MakeMessageDialog gives; if nothing is found, the placeholder
  // reason stays in the text.
  engine::SceneObject* body = dialog->sceneObject().FindChild("Window/Message");
  if (body) ui->message = engine::BehaviourHandle<engine::Text>(body->GetComponent<engine::Text>());
  return ui;
}

}  // namespace bastivor
