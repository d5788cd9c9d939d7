/*
 * Assembles interface elements from a few small steps. Node makes a child that fills its parent,
 * the placement helpers then narrow its rectangle, and Panel and Label add a picture or text to
 * such a node. Buttons stack a caption on a raised face, and the message dialog combines all of
 * these with a PopupDialogUI that closes it. Vertical offsets are measured downward from the
 * parent's top, and children are added back to front, so the order of the calls matters.
 */
#include "game/ui/widgets/ui_factory.h"

#include "engine/scene/scene.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "game/ui/widgets/close_on_escape_ui.h"
#include "game/ui/widgets/currency_icon_art.h"
#include "game/ui/widgets/popup_dialog_ui.h"
#include "game/ui/widgets/reset_scroll_rect_ui.h"

namespace bastivor {

engine::SceneObject* UiFactory::Node(engine::SceneObject& parent, std::string name) {
  engine::SceneObject* object = parent.scene().CreateObject(std::move(name), &parent);
  object->AddComponent<engine::RectTransform>()->Stretch();
  return object;
}

// Adds the rectangle when the object has none, so the placement helpers also work on objects that
// Node did not make.
engine::RectTransform& UiFactory::RectOf(engine::SceneObject& object) {
  engine::RectTransform* rect = object.GetComponent<engine::RectTransform>();
  return rect ? *rect : *object.AddComponent<engine::RectTransform>();
}

// Both anchors sit on the top edge and span the width, so the zero in sizeDelta means as wide as
// the parent. With top 78 and height 36 the strip covers 78 to 114.
void UiFactory::TopStrip(engine::SceneObject& object, float top, float height) {
  engine::RectTransform& rect = RectOf(object);
  rect.anchorMin = {0.f, 0.f};
  rect.anchorMax = {1.f, 0.f};
  rect.pivot = {0.5f, 0.f};
  rect.anchoredPosition = {0.f, top};
  rect.sizeDelta = {0.f, height};
}

void UiFactory::BottomStrip(engine::SceneObject& object, float bottom, float height) {
  engine::RectTransform& rect = RectOf(object);
  rect.anchorMin = {0.f, 1.f};
  rect.anchorMax = {1.f, 1.f};
  rect.pivot = {0.5f, 1.f};
  // Negative because y grows downward: with bottom 10 and height 50 in a parent 300 high, the
  // strip covers 240 to 290.
  rect.anchoredPosition = {0.f, -bottom};
  rect.sizeDelta = {0.f, height};
}

void UiFactory::Between(engine::SceneObject& object, float top, float bottom) {
  // The last two pairs are insets from the parent's edges, so the height follows the parent's: top
  // 118 and bottom 88 in a height of 300 leave 118 to 212.
  RectOf(object).Stretch({0.f, 0.f}, {1.f, 1.f}, {0.f, top}, {0.f, bottom});
}

void UiFactory::Box(engine::SceneObject& object, float x, float y, float width, float height) {
  RectOf(object).Place({0.f, 0.f}, {x, y}, {width, height});
}

engine::SceneObject* UiFactory::VerticalScroll(engine::SceneObject& panel, engine::SceneObject& view,
                                               std::string listName) {
  view.AddComponent<engine::RectMask>();
  engine::SceneObject* list = Node(view, std::move(listName));
  TopStrip(*list, 0.f, 0.f);  // its height follows its rows
  // Must follow TopStrip, which sets a centred pivot.
  RectOf(*list).pivot = {0.f, 0.f};
  auto* scroll = view.AddComponent<engine::ScrollRect>();
  scroll->content = engine::BehaviourHandle<engine::RectTransform>(&RectOf(*list));
  scroll->horizontal = false;
  scroll->vertical = true;
  // Sits on the panel, not the view, because it is the panel's showing that should reset the list.
  panel.AddComponent<ResetScrollRectUI>()->scrollRect = engine::BehaviourHandle<engine::ScrollRect>(scroll);
  return list;
}

engine::UiImage* UiFactory::Panel(engine::SceneObject& parent, std::string name, engine::Color color) {
  engine::UiImage* image = Node(parent, std::move(name))->AddComponent<engine::UiImage>();
  image->color = color;
  return image;
}

engine::Text* UiFactory::Label(engine::SceneObject& parent, std::string name, std::string_view text, int fontSize,
                               engine::Color color, engine::TextAnchor alignment) {
  engine::Text* label = Node(parent, std::move(name))->AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  label->color = color;
  label->alignment = alignment;
  label->SetOverflow(engine::TextOverflow::Ellipsis);
  return label;
}

// Replaces the ellipsis that Label sets, and returns the same label so that a call to Label can be
// wrapped in this one.
engine::Text* UiFactory::Shrinking(engine::Text* label) {
  label->SetOverflow(engine::TextOverflow::Shrink);
  label->SetMinFontSize(UiStyle::fontSmallest);
  return label;
}

engine::UiImage* UiFactory::RaisedFace(engine::SceneObject& object, engine::Color face, engine::Color lip) {
  engine::UiImage* lipImage = Panel(object, "Lip", lip);
  // Presses belong to the face alone.
  lipImage->raycastTarget = false;
  // The control's tint darkens the face while pressed and greys it while disabled.
  engine::UiImage* faceImage = Panel(object, "Face", face);
  // Stops short of the bottom by the lip's height, which leaves that much of the lip image visible
  // below the face.
  RectOf(faceImage->sceneObject()).Stretch({0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, UiStyle::lip});
  return faceImage;
}

void UiFactory::StylePressable(engine::Selectable& control, engine::UiImage& face) {
  control.targetGraphic = engine::BehaviourHandle<engine::Graphic>(&face);
  // White is the neutral tint: the face keeps its own colour until it is pressed or disabled.
  control.normalColor = {1.f, 1.f, 1.f, 1.f};
  control.pressedColor = UiStyle::buttonPressed;
  control.disabledColor = UiStyle::buttonDisabled;
}

engine::Button* UiFactory::MakeButton(engine::SceneObject& parent, std::string name, std::string_view caption,
                                      engine::Color face, engine::Color lip) {
  engine::SceneObject* object = Node(parent, std::move(name));
  engine::Button* button = AddPressable<engine::Button>(*object, face, lip);
  engine::Text* label = Label(*object, "Label", caption, UiStyle::fontBody);
  label->SetBold(true);
  // Same bottom inset as the face, so the caption is centred on the face and not on the whole
  // button, with 4 units kept free at each side.
  RectOf(label->sceneObject()).Stretch({0.f, 0.f}, {1.f, 1.f}, {4.f, 0.f}, {4.f, UiStyle::lip});
  return button;
}

PopupDialogUI* UiFactory::MakeNoVideoDialog(engine::SceneObject& layer, std::string name) {
  // No icon is passed, so the dialog falls back to the prestige one.
  return MakeMessageDialog(layer, std::move(name), "No video right now",
                           "There is no video to watch yet.\nPlease try again in a moment.");
}

// The dimmer is added before the window, so the window lies over it. Everything hangs from one
// root, whose active state shows or hides the whole dialog.
PopupDialogUI* UiFactory::MakeMessageDialog(engine::SceneObject& layer, std::string name, std::string_view title,
                                            std::string_view message, engine::ImageRef iconImage) {
  engine::SceneObject* root = Node(layer, std::move(name));
  engine::UiImage* dim = Panel(*root, "Fallback", UiStyle::dimmer);
  engine::Button* fallback = dim->sceneObject().AddComponent<engine::Button>();
  fallback->pressedColor = fallback->normalColor;  // the dimmer does not flash when tapped

  engine::SceneObject* window = &Panel(*root, "Window", UiStyle::panelSolid)->sceneObject();
  engine::RectTransform& rect = RectOf(*window);
  rect.Place({0.5f, 0.5f}, {0.f, 0.f}, {440.f, 300.f});
  engine::UiImage* edge = Panel(*window, "Edge", UiStyle::panelEdge);
  UiFactory::TopStrip(edge->sceneObject(), 0.f, 4.f);

  engine::UiImage* icon = Panel(*window, "Icon", UiStyle::text);
  // The test reads the image before the move empties it; a null image takes the prestige icon.
  icon->sprite = iconImage ? std::move(iconImage) : CurrencyIconArt::For(CurrencyType::Prestige);
  icon->raycastTarget = false;
  RectOf(icon->sceneObject()).Place({0.5f, 0.f}, {0.f, 22.f}, {48.f, 48.f});
  // Set after Place, so that the icon hangs from its top edge, 22 below the window's top.
  RectOf(icon->sceneObject()).pivot = {0.5f, 0.f};

  engine::Text* heading = Label(*window, "Title", title, UiStyle::fontLarge, UiStyle::gold);
  heading->SetBold(true);
  TopStrip(heading->sceneObject(), 78.f, 36.f);
  engine::Text* body = Label(*window, "Message", message, UiStyle::fontBody, UiStyle::text);
  Between(body->sceneObject(), 118.f, 88.f);

  engine::Button* close = MakeButton(*window, "CloseButton", "OK", UiStyle::confirmFace);
  RectOf(close->sceneObject()).Place({0.5f, 1.f}, {0.f, -20.f}, {180.f, 56.f});

  PopupDialogUI* dialog = root->AddComponent<PopupDialogUI>();
  // These handles must be set before the dialog is first shown, as PopupDialogUI::Start subscribes
  // to the buttons once and skips an empty handle.
  dialog->fallback = engine::BehaviourHandle<engine::Button>(fallback);
  dialog->closeButton = engine::BehaviourHandle<engine::Button>(close);
  dialog->icon = icon->sceneObject().Handle();
  CloseOnEscapeUI::Mark(*root, close);
  // Hidden only once everything is built and wired.
  root->SetActive(false);
  return dialog;
}

}  // namespace bastivor
