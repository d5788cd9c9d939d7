#include "game/ui/tutorial/tutorial_builder.h"

#include "game/ui/widgets/close_on_escape_ui.h"
#include "game/ui/widgets/popup_dialog_ui.h"
#include "game/ui/tutorial/tutorial_art.h"
#include "game/ui/tutorial/tutorial_ui.h"
#include "game/ui/widgets/ui_factory.h"

namespace bastivor {

using F = UiFactory;

TutorialUI* BuildTutorial(engine::SceneObject& dialogLayer) {
  engine::SceneObject* root = F::Node(dialogLayer, "TutorialDialog");
  root->SetActive(false);
  engine::UiImage* dim = F::Panel(*root, "Fallback", UiStyle::dimmer);
  engine::Button* fallback = dim->sceneObject().AddComponent<engine::Button>();
  fallback->pressedColor = fallback->normalColor;  // the dimmer does not flash when tapped

  engine::SceneObject* window = &F::Panel(*root, "Window", UiStyle::panelSolid)->sceneObject();
  F::RectOf(*window).Place({0.5f, 0.5f}, {0.f, 0.f}, {460.f, 420.f});
  engine::UiImage* edge = F::Panel(*window, "Edge", UiStyle::panelEdge);
  F::TopStrip(edge->sceneObject(), 0.f, 4.f);
  engine::Text* heading = F::Label(*window, "Title", "Tip", UiStyle::fontLarge, UiStyle::gold);
  heading->SetBold(true);
  F::TopStrip(heading->sceneObject(), 16.f, 36.f);

  engine::UiImage* picture = F::Panel(*window, "TutorialImage", UiStyle::text);
  picture->raycastTarget = false;
  F::RectOf(picture->sceneObject())
      .Place({0.5f, 0.f}, {0.f, 60.f}, {float(TutorialArt::kWidth), float(TutorialArt::kHeight)});
  F::RectOf(picture->sceneObject()).pivot = {0.5f, 0.f};
  engine::Text* text = F::Label(*window, "TutorialText", "", UiStyle::fontBody, UiStyle::text);
  F::TopStrip(text->sceneObject(), 262.f, 64.f);
  F::RectOf(text->sceneObject()).sizeDelta.x = -48.f;  // inside the window's edges
  text->SetOverflow(engine::TextOverflow::Wrap);       // the review request takes two lines
  engine::Button* close = F::MakeButton(*window, "CloseButton", "OK", UiStyle::confirmFace);
  F::RectOf(close->sceneObject()).Place({0.5f, 1.f}, {0.f, -18.f}, {180.f, 56.f});
  F::RectOf(close->sceneObject()).pivot = {0.5f, 1.f};

  auto* dialog = root->AddComponent<PopupDialogUI>();
  dialog->fallback = engine::BehaviourHandle<engine::Button>(fallback);
  dialog->closeButton = engine::BehaviourHandle<engine::Button>(close);
  dialog->icon = picture->sceneObject().Handle();
  CloseOnEscapeUI::Mark(*root, close);

  // On the layer itself, which stays active: the tutorial hears its events while the dialog is closed.
  engine::SceneObject* holder = F::Node(dialogLayer, "Tutorial");
  holder->SetActive(false);
  auto* tutorial = holder->AddComponent<TutorialUI>();
  tutorial->popupDialogUI = engine::BehaviourHandle<PopupDialogUI>(dialog);
  tutorial->popupImage = engine::BehaviourHandle<engine::UiImage>(picture);
  tutorial->desc = engine::BehaviourHandle<engine::Text>(text);
  tutorial->tutorialImage = TutorialArt::Pictures();
  holder->SetActive(true);
  return tutorial;
}

}  // namespace bastivor
