#include "game/ui/tutorial/tutorial_builder.h"

#include "game/ui/interface_scene.h"
#include "game/ui/tutorial/tutorial_art.h"
#include "game/ui/tutorial/tutorial_ui.h"
#include "game/ui/widgets/close_on_escape_ui.h"
#include "game/ui/widgets/popup_dialog_ui.h"
#include "game/ui/widgets/ui_factory.h"

namespace bastivor {

using F = UiFactory;

namespace {

// The review request: a window in the middle of the dimmed screen, the picture at the size it is
// painted, the text under it and OK at the bottom.
void ArrangeModal(engine::SceneObject& window, engine::SceneObject& picture, engine::SceneObject& text,
                  engine::SceneObject& close) {
  F::RectOf(window).Place({0.5f, 0.5f}, {0.f, 0.f}, {460.f, 420.f});
  F::RectOf(picture).Place({0.5f, 0.f}, {0.f, 60.f}, {float(TutorialArt::kWidth), float(TutorialArt::kHeight)});
  F::RectOf(picture).pivot = {0.5f, 0.f};
  F::TopStrip(text, 262.f, 64.f);
  F::RectOf(text).sizeDelta.x = -48.f;  // inside the window's edges
  text.GetComponent<engine::Text>()->alignment = engine::TextAnchor::MiddleCenter;
  F::RectOf(close).Place({0.5f, 1.f}, {0.f, -18.f}, {180.f, 56.f});
  F::RectOf(close).pivot = {0.5f, 1.f};
}

// A play tip: a card over the stage display and the battlefield's overlay strip, where it hides
// neither the path nor the tray: the picture at half size, the text beside it and OK at the right.
void ArrangeTip(engine::SceneObject& window, engine::SceneObject& picture, engine::SceneObject& text,
                engine::SceneObject& close) {
  const float top = UiStyle::safeTop + InterfaceScene::kTopBarHeight + InterfaceScene::kBandGap;
  const float height = InterfaceScene::kStageHeight + InterfaceScene::kBandGap + InterfaceScene::kOverlayHeight;
  F::RectOf(window).Place({0.5f, 0.f}, {0.f, top}, {InterfaceScene::kColumnWidth - 2.f * UiStyle::safeSide, height});
  const glm::vec2 shown{TutorialArt::kWidth / 2.f, TutorialArt::kHeight / 2.f};
  F::RectOf(picture).Place({0.f, 0.5f}, {8.f, 0.f}, shown);
  F::RectOf(picture).pivot = {0.f, 0.5f};
  F::RectOf(text).Stretch({0.f, 0.f}, {1.f, 1.f}, {shown.x + 18.f, 6.f}, {96.f, 6.f});
  text.GetComponent<engine::Text>()->alignment = engine::TextAnchor::MiddleLeft;
  F::RectOf(close).Place({1.f, 0.5f}, {-10.f, 0.f}, {76.f, 56.f});
  F::RectOf(close).pivot = {1.f, 0.5f};
}

}  // namespace

TutorialUI* BuildTutorial(engine::SceneObject& dialogLayer) {
  engine::SceneObject* root = F::Node(dialogLayer, "TutorialDialog");
  root->SetActive(false);
  engine::UiImage* dim = F::Panel(*root, "Fallback", UiStyle::dimmer);
  engine::Button* fallback = dim->sceneObject().AddComponent<engine::Button>();
  fallback->pressedColor = fallback->normalColor;  // the dimmer does not flash when tapped

  engine::SceneObject* window = &F::Panel(*root, "Window", UiStyle::panelSolid)->sceneObject();
  engine::UiImage* edge = F::Panel(*window, "Edge", UiStyle::panelEdge);
  F::TopStrip(edge->sceneObject(), 0.f, 4.f);
  engine::Text* heading = F::Label(*window, "Title", "Tip", UiStyle::fontLarge, UiStyle::gold);
  heading->SetBold(true);
  F::TopStrip(heading->sceneObject(), 16.f, 36.f);

  engine::UiImage* picture = F::Panel(*window, "TutorialImage", UiStyle::text);
  picture->raycastTarget = false;
  engine::Text* text = F::Label(*window, "TutorialText", "", UiStyle::fontBody, UiStyle::text);
  text->SetOverflow(engine::TextOverflow::Wrap);  // the review request takes two lines
  engine::Button* close = F::MakeButton(*window, "CloseButton", "OK", UiStyle::confirmFace);
  ArrangeTip(*window, picture->sceneObject(), text->sceneObject(), close->sceneObject());
  heading->sceneObject().SetActive(false);  // a tip has no title
  dim->sceneObject().SetActive(false);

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
  tutorial->arrange = [dim = dim->sceneObject().Handle(), window = window->Handle(),
                       heading = heading->sceneObject().Handle(), picture = picture->sceneObject().Handle(),
                       text = text->sceneObject().Handle(), close = close->sceneObject().Handle()](bool modal) {
    engine::SceneObject* w = window.Get();
    if (!w || !picture.Get() || !text.Get() || !close.Get()) return;
    if (engine::SceneObject* d = dim.Get()) d->SetActive(modal);
    if (engine::SceneObject* h = heading.Get()) h->SetActive(modal);
    if (modal) {
      ArrangeModal(*w, *picture.Get(), *text.Get(), *close.Get());
    } else {
      ArrangeTip(*w, *picture.Get(), *text.Get(), *close.Get());
    }
  };
  holder->SetActive(true);
  return tutorial;
}

}  // namespace bastivor
