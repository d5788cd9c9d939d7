/*
 * Lays out the save code rows in the options list, builds the two dialogs that go with them and
 * gives SaveCodeUI handles to the parts it runs. The rows belong to the list, while the dialogs
 * hang from the dialog layer found further up the tree. Build keeps the section inactive until the
 * handles are filled in, because SaveCodeUI wires its buttons once, on its first enable. Without a
 * dialog layer the rows are still built and the dialog handles stay empty.
 */
#include "game/ui/options/save_code_section.h"

#include "game/ui/interface_scene.h"
#include "game/ui/options/save_code_ui.h"
#include "game/ui/widgets/close_on_escape_ui.h"
#include "game/ui/widgets/ui_factory.h"
#include "game/ui/widgets/ui_style.h"

namespace bastivor {
namespace {

using F = UiFactory;

constexpr float kSide = 12.f;  // the options rows' inset
// From the section's top the heading takes 0 to 34, the hint 34 to 64 and the buttons 68 to 124.
// kHeight is 138, which leaves 14 below them. It spells its figures out separately, so a change
// here has to be carried over there.
constexpr float kHeadingHeight = 34.f;
constexpr float kHintHeight = 30.f;
constexpr float kButtonHeight = 56.f;

// The dialog layer is a child of the canvas; the list is deep inside the canvas's column.
engine::SceneObject* DialogLayerAbove(engine::SceneObject& object) {
  // Starts with the object itself and climbs one parent at a time, so the nearest layer wins; null
  // once the root has been passed.
  for (engine::SceneObject* o = &object; o; o = o->parent()) {
    if (engine::SceneObject* layer = o->FindChild(InterfaceScene::kDialogLayer)) return layer;
  }
  return nullptr;
}

// Builds the question window with its dimmer and points `ui` at the parts it changes or listens
// to. The rows are placed by hand from the window's top: title 20 to 56, "The code holds:" 62 to
// 88, summary 90 to 202, note 208 to 260, replace button 272 to 332. A taller row means moving
// those below it.
void BuildConfirmation(engine::SceneObject& dialogLayer, SaveCodeUI& ui) {
  engine::SceneObject* root = F::Node(dialogLayer, "SaveCodeConfirm");
  // The dimmer takes the presses around the window, so nothing behind it is pressed.
  F::Panel(*root, "Dimmer", UiStyle::dimmer);
  engine::SceneObject& window = F::Panel(*root, "ConfirmWindow", UiStyle::panelSolid)->sceneObject();
  F::RectOf(window).Place({0.5f, 0.5f}, {0.f, 0.f}, {460.f, 430.f});
  engine::UiImage* edge = F::Panel(window, "Edge", UiStyle::dangerFace);
  F::TopStrip(edge->sceneObject(), 0.f, 4.f);
  engine::Text* title = F::Label(window, "ConfirmTitle", "Replace your game?", UiStyle::fontLarge, UiStyle::gold);
  title->SetBold(true);
  F::TopStrip(title->sceneObject(), 20.f, 36.f);
  engine::Text* holds = F::Label(window, "HoldsText", "The code holds:", UiStyle::fontSmall, UiStyle::textMuted);
  F::TopStrip(holds->sceneObject(), 62.f, 26.f);
  engine::Text* summary = F::Label(window, "SummaryText", "", UiStyle::fontSmall + 2, UiStyle::text);
  summary->SetOverflow(engine::TextOverflow::Wrap);
  // Both anchors lie on the window's top edge, so the bottom inset is negative: the lower edge
  // sits 90 + 112 = 202 below that line.
  F::RectOf(summary->sceneObject()).Stretch({0.f, 0.f}, {1.f, 0.f}, {20.f, 90.f}, {20.f, -(90.f + 112.f)});
  engine::Text* note =
      F::Label(window, "NoteText", "Your current game is kept as a backup.\nThe time since its save counts as away.",
               UiStyle::fontSmall, UiStyle::textMuted);
  F::RectOf(note->sceneObject()).Stretch({0.f, 0.f}, {1.f, 0.f}, {12.f, 208.f}, {12.f, -(208.f + 52.f)});
  engine::Button* replace = F::MakeButton(window, "ReplaceButton", "Replace my game", UiStyle::dangerFace);
  F::RectOf(replace->sceneObject()).Place({0.5f, 0.f}, {0.f, 272.f}, {320.f, 60.f});
  // With the pivot at the top middle, the offset of 272 is the button's upper edge.
  F::RectOf(replace->sceneObject()).pivot = {0.5f, 0.f};
  engine::Button* cancel = F::MakeButton(window, "CancelButton", "Cancel", UiStyle::tabFace);
  F::RectOf(cancel->sceneObject()).Place({0.5f, 1.f}, {0.f, -18.f}, {200.f, 56.f});

  ui.confirmation = root->Handle();
  ui.summaryText = engine::BehaviourHandle<engine::Text>(summary);
  ui.replaceButton = engine::BehaviourHandle<engine::Button>(replace);
  ui.cancelButton = engine::BehaviourHandle<engine::Button>(cancel);
  CloseOnEscapeUI::Mark(*root, cancel);
  // Stays hidden until SaveCodeUI::CheckGiven has an accepted code to ask about.
  root->SetActive(false);
}

}  // namespace

float SaveCodeSection::Build(engine::SceneObject& list, float top) {
  engine::SceneObject* section = F::Node(list, "SaveCode");
  // Anchored to the list's top and inset by kSide on both sides. For a `top` of 200 the section
  // runs from 200 to 338, and 338 is returned for the next row.
  F::RectOf(*section).Stretch({0.f, 0.f}, {1.f, 0.f}, {kSide, top}, {kSide, -(top + kHeight)});
  engine::Text* heading = F::Label(*section, "SaveCodeHeading", "Save code", UiStyle::fontBody, UiStyle::gold,
                                   engine::TextAnchor::MiddleLeft);
  heading->SetBold(true);
  F::TopStrip(heading->sceneObject(), 0.f, kHeadingHeight);
  engine::Text* hint = F::Label(*section, "SaveCodeHint", "Move your game to another device, or keep it",
                                UiStyle::fontSmall, UiStyle::textMuted, engine::TextAnchor::MiddleLeft);
  F::TopStrip(hint->sceneObject(), kHeadingHeight, kHintHeight);

  engine::Button* exportButton = F::MakeButton(*section, "ExportSaveButton", "Export save");
  // Each button takes half the width less 6 at the middle, which leaves a gap of 12 between the
  // two.
  F::RectOf(exportButton->sceneObject())
      .Stretch({0.f, 0.f}, {0.5f, 0.f}, {0.f, kHeadingHeight + kHintHeight + 4.f},
               {6.f, -(kHeadingHeight + kHintHeight + 4.f + kButtonHeight)});
  engine::Button* importButton = F::MakeButton(*section, "ImportSaveButton", "Import save");
  F::RectOf(importButton->sceneObject())
      .Stretch({0.5f, 0.f}, {1.f, 0.f}, {6.f, kHeadingHeight + kHintHeight + 4.f},
               {0.f, -(kHeadingHeight + kHintHeight + 4.f + kButtonHeight)});

  // Wired when first shown, its fields set.
  section->SetActive(false);
  auto* ui = section->AddComponent<SaveCodeUI>();
  ui->exportButton = engine::BehaviourHandle<engine::Button>(exportButton);
  ui->importButton = engine::BehaviourHandle<engine::Button>(importButton);
  // Has to come before the section is switched on: the replace and cancel buttons made here are
  // subscribed to in that same single OnEnable.
  if (engine::SceneObject* layer = DialogLayerAbove(list)) BuildDialogs(*layer, *ui);
  section->SetActive(true);
  return top + kHeight;
}

void SaveCodeSection::BuildDialogs(engine::SceneObject& dialogLayer, SaveCodeUI& ui) {
  engine::SceneObject* holder = F::Node(dialogLayer, "SaveCodeMessage");
  PopupDialogUI* dialog = F::MakeMessageDialog(*holder, "SaveCodeDialog", "Save code", "");
  ui.messageDialog = engine::BehaviourHandle<PopupDialogUI>(dialog);
  // "Window", "Title" and "Message" have to match the names MakeMessageDialog gives its parts.
  engine::SceneObject& window = *dialog->sceneObject().FindChild("Window");
  // Three or four lines of a sentence: taller than a short message's window, in smaller type.
  F::RectOf(window).sizeDelta = {460.f, 330.f};
  if (engine::SceneObject* heading = window.FindChild("Title")) {
    ui.messageTitle = engine::BehaviourHandle<engine::Text>(heading->GetComponent<engine::Text>());
  }
  if (engine::SceneObject* body = window.FindChild("Message")) {
    auto* text = body->GetComponent<engine::Text>();
    text->SetFontSize(UiStyle::fontSmall + 1);
    text->SetOverflow(engine::TextOverflow::Wrap);
    // The insets leave room for the title above and the button below: 330 - 118 - 88 = 124 high
    // and 460 - 48 = 412 wide for the wrapped text.
    F::RectOf(*body).Stretch({0.f, 0.f}, {1.f, 1.f}, {24.f, 118.f}, {24.f, 88.f});
    ui.messageText = engine::BehaviourHandle<engine::Text>(text);
  }
  BuildConfirmation(dialogLayer, ui);
}

}  // namespace bastivor
