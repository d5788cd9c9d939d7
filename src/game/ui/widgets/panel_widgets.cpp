/*
 * Builds the pieces panels share: price buttons, cost displays, plain pictures and alert badges.
 * The two price builders create the track, bar, icon and label, then hand them to a
 * CurrencySensitiveButtonUI, which draws nothing new until its Populate is called. Decorations are
 * taken out of raycasts so that presses reach the button or tab beneath them.
 */
#include "game/ui/widgets/panel_widgets.h"

#include "game/ui/tray/tray_sprites.h"
#include "game/ui/widgets/currency_icon_art.h"
#include "game/ui/widgets/currency_sensitive_button_ui.h"
#include "game/ui/widgets/greyscale_image_ui.h"
#include "game/ui/widgets/ui_factory.h"

namespace bastivor {

using F = UiFactory;

// The object itself becomes the button and also carries the cost component. The caller still has
// to call Populate on `cost` and subscribe to `button`.
PanelWidgets::PriceButton PanelWidgets::MakePriceButton(engine::SceneObject& object, engine::Color face) {
  PriceButton made;
  made.button = F::AddPressable<engine::Button>(object, face, UiStyle::buttonLip);

  engine::UiImage* track = F::Panel(object, "CostTrack", UiStyle::track);
  track->raycastTarget = false;
  // Both vertical anchors sit on the bottom edge, so the offsets alone set the height: from lip +
  // 10 up to lip + 4 is a strip 6 units tall, just above the lip.
  F::RectOf(track->sceneObject())
      .Stretch({0.f, 1.f}, {1.f, 1.f}, {8.f, -UiStyle::lip - 10.f}, {8.f, UiStyle::lip + 4.f});
  engine::UiImage* bar = F::Panel(track->sceneObject(), "CostBar", UiStyle::barFilling);
  bar->raycastTarget = false;
  // Update shows the share held through the fill amount, so the bar's rectangle stays the same
  // while its filled part grows sideways.
  bar->type = engine::ImageType::Filled;
  bar->fillMethod = engine::FillMethod::Horizontal;

  engine::UiImage* icon = F::Panel(object, "CostIcon", UiStyle::text);
  icon->raycastTarget = false;
  F::RectOf(icon->sceneObject()).Place({0.f, 0.5f}, {8.f, -6.f}, {26.f, 26.f});
  engine::Text* price = F::Shrinking(F::Label(object, "CostText", "", UiStyle::fontBody, UiStyle::priceReady));
  price->SetBold(true);
  // The icon ends at 8 + 26 = 34, so the price starts at 36; the bottom inset of lip + 12 keeps it
  // clear of the track, whose top is at lip + 10.
  F::RectOf(price->sceneObject()).Stretch({0.f, 0.f}, {1.f, 1.f}, {36.f, 0.f}, {6.f, UiStyle::lip + 12.f});

  made.cost = object.AddComponent<CurrencySensitiveButtonUI>();
  made.cost->progressBar = engine::BehaviourHandle<engine::UiImage>(bar);
  made.cost->currencyText = engine::BehaviourHandle<engine::Text>(price);
  made.cost->currencyIcon = engine::BehaviourHandle<engine::UiImage>(icon);
  made.cost->punchScaleTransform = object.Handle();
  // Comes after AddPressable and the cost component, as it looks up the raised parts and adds them
  // to the component's list.
  GreyWhenUnpayable(*made.cost, object);
  return made;
}

// Call it once for a raised object: a second call would put another GreyscaleImageUI on the same
// images, and each would darken the colour in turn.
void PanelWidgets::GreyWhenUnpayable(CurrencySensitiveButtonUI& cost, engine::SceneObject& raised) {
  for (const char* part : {"Lip", "Face"}) {
    engine::SceneObject* object = raised.FindChild(part);
    engine::UiImage* image = object ? object->GetComponent<engine::UiImage>() : nullptr;
    // A missing part, or one without an image, is passed over, so an object with just one of the
    // two still greys.
    if (!image) continue;
    auto* grey = object->AddComponent<GreyscaleImageUI>();
    grey->image = engine::BehaviourHandle<engine::UiImage>(image);
    grey->greyLightness = UiStyle::greyedLightness;
    cost.greyscaleImages.emplace_back(grey);
  }
}

// The price is written over the bar here, and the component sits on the track, whose placement is
// left to the caller. `punched` is what jumps when the price becomes payable or stops being so,
// and may be a larger object than the track. Nothing greys unless the caller adds images, for
// example through GreyWhenUnpayable.
CurrencySensitiveButtonUI* PanelWidgets::MakeCostDisplay(engine::SceneObject& parent, engine::SceneObject& punched,
                                                         int fontSize, float iconSize, float pad) {
  engine::UiImage* track = F::Panel(parent, "CostTrack", UiStyle::track);
  track->raycastTarget = false;
  engine::UiImage* bar = F::Panel(track->sceneObject(), "CostBar", UiStyle::barFilling);
  bar->raycastTarget = false;
  bar->type = engine::ImageType::Filled;
  bar->fillMethod = engine::FillMethod::Horizontal;
  engine::UiImage* icon = MakePicture(track->sceneObject(), "CostIcon");
  // Gold stands in until Populate sets the icon of the real currency.
  icon->sprite = CurrencyIconArt::For(CurrencyType::Gold);
  F::RectOf(icon->sceneObject()).Place({0.f, 0.5f}, {pad, 0.f}, {iconSize, iconSize});
  engine::Text* text = F::Shrinking(
      F::Label(track->sceneObject(), "CostText", "", fontSize, UiStyle::priceReady, engine::TextAnchor::MiddleCenter));
  text->SetBold(true);
  // The left inset clears the icon: a pad of 4 and an icon of 20 start the text at 24.
  F::RectOf(text->sceneObject()).Stretch({0.f, 0.f}, {1.f, 1.f}, {pad + iconSize, 0.f}, {pad, 0.f});
  auto* cost = track->sceneObject().AddComponent<CurrencySensitiveButtonUI>();
  cost->progressBar = engine::BehaviourHandle<engine::UiImage>(bar);
  cost->currencyText = engine::BehaviourHandle<engine::Text>(text);
  cost->currencyIcon = engine::BehaviourHandle<engine::UiImage>(icon);
  cost->punchScaleTransform = punched.Handle();
  return cost;
}

engine::UiImage* PanelWidgets::MakePicture(engine::SceneObject& parent, const char* name) {
  // White leaves a sprite's own colours untinted.
  engine::UiImage* image = F::Panel(parent, name, engine::Color{1.f, 1.f, 1.f, 1.f});
  image->raycastTarget = false;
  return image;
}

engine::UiImage* PanelWidgets::MakeAlertImage(engine::SceneObject& tab, std::string name) {
  // Drawn at the first call and shared by the later badges.
  static const engine::ImageRef badge = TraySprites::MakeBadge(32, 0xe53935);
  engine::UiImage* image = F::Panel(tab, std::move(name), UiStyle::text);
  image->sprite = badge;
  image->raycastTarget = false;  // the tab under it still takes the press
  // Above the tab's caption, half over its top edge, so the badge never hides a letter.
  F::RectOf(image->sceneObject()).Place({1.f, 0.f}, {-1.f, -11.f}, {22.f, 22.f});
  engine::Text* mark = F::Label(image->sceneObject(), "Mark", "!", UiStyle::fontTiny, UiStyle::text);
  mark->SetBold(true);
  // Starts hidden; the caller shows it when there is something to announce.
  image->sceneObject().SetActive(false);
  return image;
}

}  // namespace bastivor
