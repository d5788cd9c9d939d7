#include "game/ui/welcome/welcome_back_builder.h"

#include "game/ui/welcome/welcome_back_ui.h"
#include "game/ui/widgets/currency_icon_art.h"
#include "game/ui/widgets/popup_dialog_ui.h"
#include "game/ui/widgets/ui_factory.h"

namespace bastivor {

using F = UiFactory;

WelcomeBackUI* WelcomeBackBuilder::Build(engine::SceneObject& dialogLayer) {
  // The holder stays shown, and takes no presses, so its behaviour hears the payouts while the
  // dialog under it is hidden.
  engine::SceneObject* holder = F::Node(dialogLayer, kHolder);
  PopupDialogUI* dialog =
      F::MakeMessageDialog(*holder, kDialog, "Welcome back!", "", CurrencyIconArt::For(CurrencyType::Gold));
  engine::SceneObject& root = dialog->sceneObject();
  engine::SceneObject& window = *root.FindChild("Window");
  F::RectOf(window).Place({0.5f, 0.5f}, {0.f, 0.f}, {440.f, 372.f});
  // The summary in the message's place, the three lines of how it was made under it, smaller.
  engine::SceneObject& message = *window.FindChild("Message");
  F::TopStrip(message, 118.f, 58.f);
  engine::Text* breakdown =
      F::Label(window, "Breakdown", "", UiStyle::fontSmall, UiStyle::textMuted, engine::TextAnchor::MiddleCenter);
  F::TopStrip(breakdown->sceneObject(), 180.f, 86.f);

  auto* ui = holder->AddComponent<WelcomeBackUI>();
  ui->dialog = engine::BehaviourHandle<PopupDialogUI>(dialog);
  ui->summaryText = engine::BehaviourHandle<engine::Text>(message.GetComponent<engine::Text>());
  ui->breakdownText = engine::BehaviourHandle<engine::Text>(breakdown);
  return ui;
}

}  // namespace bastivor
