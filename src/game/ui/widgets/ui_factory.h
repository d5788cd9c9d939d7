// Builds the interface's common pieces in the shared look (UiStyle): rectangles placed by anchors,
// panels, labels, raised buttons with a pressed tint, and modal message dialogs. The HUD and every
// panel use it, so a button looks and behaves the same wherever it is.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/color.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/ui/widgets/ui_style.h"

namespace bastivor {

class PopupDialogUI;

class UiFactory {
 public:
  // A child element filling its parent.
  static engine::SceneObject* Node(engine::SceneObject& parent, std::string name);
  static engine::RectTransform& RectOf(engine::SceneObject& object);

  // Placements inside the parent: a full-width strip from the top or bottom edge, the band between
  // two such strips, and a fixed box from the top-left corner.
  static void TopStrip(engine::SceneObject& object, float top, float height);
  static void BottomStrip(engine::SceneObject& object, float bottom, float height);
  static void Between(engine::SceneObject& object, float top, float bottom);
  static void Box(engine::SceneObject& object, float x, float y, float width, float height);

  static engine::UiImage* Panel(engine::SceneObject& parent, std::string name, engine::Color color);
  // Makes `view` (placed by the caller) a masked window onto a list that scrolls up and down, anchored
  // to the view's top, and brings the list back to its top each time `panel` opens. Returns the list.
  static engine::SceneObject* VerticalScroll(engine::SceneObject& panel, engine::SceneObject& view,
                                             std::string listName);
  static engine::Text* Label(engine::SceneObject& parent, std::string name, std::string_view text, int fontSize,
                             engine::Color color = UiStyle::text,
                             engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
  // A label for a number or a name that can outgrow its box: drawn smaller then, never below the
  // smallest readable size, so it is read whole.
  static engine::Text* Shrinking(engine::Text* label);

  // Gives an element the raised look: a darker lip under a face that takes the presses. Returns the
  // face, which a control on the element tints by its state.
  static engine::UiImage* RaisedFace(engine::SceneObject& object, engine::Color face, engine::Color lip);
  // Any control on an element made raised: pressed and disabled tints in the shared look.
  template <typename Control>
  static Control* AddPressable(engine::SceneObject& object, engine::Color face = UiStyle::buttonFace,
                               engine::Color lip = UiStyle::buttonLip) {
    engine::UiImage* faceImage = RaisedFace(object, face, lip);
    Control* control = object.AddComponent<Control>();
    StylePressable(*control, *faceImage);
    return control;
  }
  static void StylePressable(engine::Selectable& control, engine::UiImage& face);
  // A raised button with a caption, at its parent's full size (place it afterwards).
  static engine::Button* MakeButton(engine::SceneObject& parent, std::string name, std::string_view caption,
                                    engine::Color face = UiStyle::buttonFace, engine::Color lip = UiStyle::buttonLip);

  // A hidden modal dialog over the whole canvas: a dimmed fallback that closes it, a window with an
  // icon (the prestige star unless given), a title and a message, and a close button. The caller
  // shows it and calls Populate.
  static PopupDialogUI* MakeMessageDialog(engine::SceneObject& layer, std::string name, std::string_view title,
                                          std::string_view message, engine::ImageRef iconImage = nullptr);
  // The message every rewarded-video offer shows when no video is ready yet.
  static PopupDialogUI* MakeNoVideoDialog(engine::SceneObject& layer, std::string name);
};

}  // namespace bastivor
