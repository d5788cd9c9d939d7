/*
 * Builds the tower info card on the dialog layer and returns its behaviour with the card hidden. A
 * window over a dimmer holds the picture, the name, the role, four rows of numbers and a close
 * button. The texts that depend on the tower start empty and are reached through the handles set
 * on TowerInfoCardUI, while a PopupDialogUI on the same object receives the dimmer and the close
 * button.
 */
#include "game/ui/tray/tower_info_card_builder.h"

#include "game/ui/tray/tower_info_card_ui.h"
#include "game/ui/widgets/close_on_escape_ui.h"
#include "game/ui/widgets/panel_widgets.h"
#include "game/ui/widgets/popup_dialog_ui.h"
#include "game/ui/widgets/ui_factory.h"
#include "game/ui/widgets/ui_style.h"

namespace bastivor {

namespace {

using F = UiFactory;

constexpr float kWidth = 460.f;
constexpr float kHeight = 476.f;
constexpr float kInset = 24.f;
// Counted from the top of the body, 6 below the role text, which ends at 198. Four rows of 40 end
// at 364, and the body is 476 - 8 - 92 = 376 high, so a fifth row needs a taller window.
constexpr float kStatsTop = 204.f;
constexpr float kStatHeight = 40.f;
// The caption's share of a row; "Attacks per second" is the longest.
constexpr float kCaptionShare = 0.6f;

template <typename T>
engine::BehaviourHandle<T> H(T* behaviour) {
  return engine::BehaviourHandle<T>(behaviour);
}

// One row of the numbers: the word on the left, the value on the right.
engine::Text* StatRow(engine::SceneObject& body, const char* name, const char* caption, int row) {
  engine::SceneObject* line = F::Node(body, name);
  // Rows count from 0: row 2 starts at 204 + 2 * 40 = 284.
  F::TopStrip(*line, kStatsTop + kStatHeight * static_cast<float>(row), kStatHeight);
  engine::Text* word = F::Shrinking(
      F::Label(*line, "Caption", caption, UiStyle::fontBody, UiStyle::textMuted, engine::TextAnchor::MiddleLeft));
  // Caption and value meet at the same share. The body is 460 - 2 * 24 = 412 wide, so the caption
  // gets about 247 and the value about 165.
  F::RectOf(word->sceneObject()).Stretch({0.f, 0.f}, {kCaptionShare, 1.f}, {0.f, 0.f}, {0.f, 0.f});
  engine::Text* value =
      F::Shrinking(F::Label(*line, "Value", "", UiStyle::fontBody, UiStyle::text, engine::TextAnchor::MiddleRight));
  value->SetBold(true);
  F::RectOf(value->sceneObject()).Stretch({kCaptionShare, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, 0.f});
  // Only the value is returned, because the caption is fixed once it is made.
  return value;
}

}  // namespace

TowerInfoCardUI* TowerInfoCardBuilder::Build(engine::SceneObject& dialogLayer) {
  engine::SceneObject* root = F::Node(dialogLayer, kCard);
  engine::UiImage* dim = F::Panel(*root, "Fallback", UiStyle::dimmer);
  engine::Button* fallback = dim->sceneObject().AddComponent<engine::Button>();
  fallback->pressedColor = fallback->normalColor;  // the dimmer does not flash when tapped

  engine::SceneObject* window = &F::Panel(*root, "Window", UiStyle::panelSolid)->sceneObject();
  F::RectOf(*window).Place({0.5f, 0.5f}, {0.f, 0.f}, {kWidth, kHeight});
  F::TopStrip(F::Panel(*window, "Edge", UiStyle::panelEdge)->sceneObject(), 0.f, 4.f);
  engine::SceneObject* body = F::Node(*window, "Body");
  // Between the edge strip and the close button.
  F::RectOf(*body).Stretch({0.f, 0.f}, {1.f, 1.f}, {kInset, 8.f}, {kInset, 92.f});

  engine::UiImage* picture = PanelWidgets::MakePicture(*body, "InfoPicture");
  F::Box(picture->sceneObject(), 0.f, 16.f, 76.f, 76.f);
  engine::Text* name =
      F::Shrinking(F::Label(*body, "InfoName", "", UiStyle::fontLarge, UiStyle::gold, engine::TextAnchor::MiddleLeft));
  name->SetBold(true);
  // Starts 16 to the right of the 76 wide picture. Both vertical insets count from the top edge,
  // so the name spans 16 to 54 and the role title 56 to 92, together as tall as the picture.
  F::RectOf(name->sceneObject()).Stretch({0.f, 0.f}, {1.f, 0.f}, {92.f, 16.f}, {0.f, -54.f});
  engine::Text* roleTitle = F::Shrinking(
      F::Label(*body, "InfoRole", "", UiStyle::fontBody, UiStyle::premium, engine::TextAnchor::MiddleLeft));
  F::RectOf(roleTitle->sceneObject()).Stretch({0.f, 0.f}, {1.f, 0.f}, {92.f, 56.f}, {0.f, -92.f});
  engine::Text* roleText =
      F::Label(*body, "InfoRoleText", "", UiStyle::fontSmall, UiStyle::text, engine::TextAnchor::UpperLeft);
  roleText->SetOverflow(engine::TextOverflow::Wrap);
  // Uses the full width below the picture, from 104 to 198; longer text wraps within it.
  F::RectOf(roleText->sceneObject()).Stretch({0.f, 0.f}, {1.f, 0.f}, {0.f, 104.f}, {0.f, -198.f});

  auto* card = root->AddComponent<TowerInfoCardUI>();
  card->damage = H(StatRow(*body, "DamageRow", "Damage", 0));
  card->speed = H(StatRow(*body, "SpeedRow", "Attacks per second", 1));
  card->range = H(StatRow(*body, "RangeRow", "Range", 2));
  card->price = H(StatRow(*body, "PriceRow", "Price", 3));

  engine::Button* close = F::MakeButton(*window, kClose, "Close", UiStyle::confirmFace);
  // The button's top is 20 + 56 = 76 above the window's bottom, which leaves 16 to the body's end
  // at 92.
  F::RectOf(close->sceneObject()).Place({0.5f, 1.f}, {0.f, -20.f}, {180.f, 56.f});

  PopupDialogUI* dialog = root->AddComponent<PopupDialogUI>();
  dialog->fallback = H(fallback);
  dialog->closeButton = H(close);
  dialog->icon = picture->sceneObject().Handle();
  CloseOnEscapeUI::Mark(*root, close);
  card->dialog = H(dialog);
  card->picture = H(picture);
  card->name = H(name);
  card->roleTitle = H(roleTitle);
  card->roleText = H(roleText);
  // Switched off only after both behaviours are wired, so the card has to be activated before it
  // can be seen.
  root->SetActive(false);
  return card;
}

}  // namespace bastivor
