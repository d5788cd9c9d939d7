/*
 * Assembles the boost bar and its dialogs from UiFactory parts, then hands handles to the finished
 * parts to the two components that run them. The dialog comes first because the bar keeps handles
 * to it. Layout and starting texts are settled here, while BoostBarUI and BoostAdDialogUI later
 * change the visibility, fill and texts through those handles, so a part that is replaced here
 * must also be rewired.
 */
#include "game/ui/boost/boost_bar_builder.h"

#include "game/ui/boost/boost_ad_dialog_ui.h"
#include "game/ui/boost/boost_bar_ui.h"
#include "game/ui/interface_scene.h"
#include "game/ui/tray/tray_sprites.h"
#include "game/ui/widgets/close_on_escape_ui.h"
#include "game/ui/widgets/popup_dialog_ui.h"
#include "game/ui/widgets/ui_factory.h"

namespace bastivor {
namespace {

using F = UiFactory;

constexpr float kBarWidth = InterfaceScene::kBoostSlotWidth;
// Text placed at x = 8 ends at kBarWidth - 48, two units short of the button container, which
// starts at kBarWidth - 46.
constexpr float kTextWidth = kBarWidth - 56.f;  // left of the button

// The screen of a little television: what the ad offers look like wherever they appear.
engine::UiImage* TvImage(engine::SceneObject& parent, const char* name) {
  // Made on the first call and shared afterwards, so the dialog and the bar's button show the same
  // badge.
  static const engine::ImageRef tv = TraySprites::MakeBadge(48, 0x7e57c2);
  engine::UiImage* image = F::Panel(parent, name, UiStyle::text);
  image->sprite = tv;
  // The picture also lies on top of the boost button, where it must not take the press meant for
  // the button.
  image->raycastTarget = false;
  engine::Text* play = F::Label(image->sceneObject(), "Play", ">", UiStyle::fontSmall, UiStyle::text);
  play->SetBold(true);
  return image;
}

// Builds the failure dialog beside the boost dialog rather than inside it, so that it can be shown
// after the boost dialog has been hidden.
BoostAdDialogUI* BuildBoostDialog(engine::SceneObject& layer) {
  PopupDialogUI* fail = F::MakeNoVideoDialog(layer, "BoostFailDialog");
  engine::SceneObject* root = F::Node(layer, "BoostDialog");
  root->SetActive(false);  // wired when first shown, its fields set
  engine::UiImage* dim = F::Panel(*root, "Fallback", UiStyle::dimmer);
  engine::Button* fallback = dim->sceneObject().AddComponent<engine::Button>();
  // The dimmer works as a close button, but with both colours equal it does not flash when
  // pressed.
  fallback->pressedColor = fallback->normalColor;

  // A sibling of the dimmer, not its child, so the window is no part of the button that closes the
  // dialog.
  engine::SceneObject& window = F::Panel(*root, "Window", UiStyle::panelSolid)->sceneObject();
  F::RectOf(window).Place({0.5f, 0.5f}, {0.f, 0.f}, {440.f, 360.f});
  engine::UiImage* edge = F::Panel(window, "Edge", UiStyle::gold);
  F::TopStrip(edge->sceneObject(), 0.f, 4.f);
  engine::UiImage* tv = TvImage(window, "TV");
  F::RectOf(tv->sceneObject()).Place({0.5f, 0.f}, {0.f, 22.f}, {64.f, 64.f});
  engine::Text* title = F::Label(window, "Title", "2x gold boost", UiStyle::fontLarge, UiStyle::gold);
  title->SetBold(true);
  // The strips run down the 360-high window without overlapping: picture 22 to 86, title 96 to
  // 132, message 138 to 198, value 200 to 226; the buttons take 280 to 340.
  F::TopStrip(title->sceneObject(), 96.f, 36.f);
  engine::Text* message = F::Label(window, "Message", "Watch a short video for\n4 more hours of double gold",
                                   UiStyle::fontBody, UiStyle::text);
  message->SetOverflow(engine::TextOverflow::Overflow);
  F::TopStrip(message->sceneObject(), 138.f, 60.f);
  engine::Text* value = F::Label(window, "ValueText", "", UiStyle::fontSmall, UiStyle::textMuted);
  F::TopStrip(value->sceneObject(), 200.f, 26.f);

  engine::Button* video = F::MakeButton(window, "VideoButton", "Watch video", UiStyle::confirmFace);
  F::RectOf(video->sceneObject()).Place({0.f, 1.f}, {24.f, -20.f}, {220.f, 60.f});
  engine::Button* close = F::MakeButton(window, "CloseButton", "Later", UiStyle::tabFace);
  // Across the 440 width, margins of 24 on both sides and buttons of 220 and 150 leave a gap of
  // 22.
  F::RectOf(close->sceneObject()).Place({1.f, 1.f}, {-24.f, -20.f}, {150.f, 60.f});

  // The root must still be inactive here: OnEnable subscribes once, and if it ran before the
  // handles below were set it would find no buttons and never try again.
  auto* dialog = root->AddComponent<BoostAdDialogUI>();
  dialog->fallback = engine::BehaviourHandle<engine::Button>(fallback);
  dialog->closeButton = engine::BehaviourHandle<engine::Button>(close);
  dialog->videoButton = engine::BehaviourHandle<engine::Button>(video);
  CloseOnEscapeUI::Mark(*root, close);
  dialog->tv = tv->sceneObject().Handle();
  dialog->valueText = engine::BehaviourHandle<engine::Text>(value);
  dialog->failDialog = engine::BehaviourHandle<PopupDialogUI>(fail);
  return dialog;
}

}  // namespace

BoostBarUI* BuildBoostBar(engine::SceneObject& parent, engine::SceneObject& dialogLayer) {
  BoostAdDialogUI* dialog = BuildBoostDialog(dialogLayer);

  // The strip's right-hand slot: caption, bar and time on the left, the button at the right end.
  engine::SceneObject& bar = F::Panel(parent, "BoostBar", UiStyle::panel)->sceneObject();
  // Both anchors lie on the parent's right edge and the left side is set kBarWidth inward, so the
  // bar keeps its width whatever the parent's.
  F::RectOf(bar).Stretch({1.f, 0.f}, {1.f, 1.f}, {-kBarWidth, 0.f}, {0.f, 0.f});
  engine::Text* caption =
      F::Label(bar, "BoostCaption", "2x GOLD", UiStyle::fontTiny, UiStyle::gold, engine::TextAnchor::MiddleLeft);
  caption->SetBold(true);
  F::Box(caption->sceneObject(), 8.f, 1.f, kTextWidth, 19.f);
  engine::UiImage* track = F::Panel(bar, "BoostTrack", UiStyle::track);
  track->raycastTarget = false;
  F::Box(track->sceneObject(), 8.f, 22.f, kTextWidth - 4.f, 7.f);
  engine::UiImage* fill = F::Panel(track->sceneObject(), "BoostProgress", UiStyle::gold);
  fill->raycastTarget = false;
  // With a horizontal fill, RefreshBoostBar can show the share of boost left by setting the fill
  // amount, without resizing the image.
  fill->type = engine::ImageType::Filled;
  fill->fillMethod = engine::FillMethod::Horizontal;
  // Up to "11h 59m 59s" under the bar.
  engine::Text* time =
      F::Label(bar, "RemainingTimeText", "", UiStyle::fontTiny - 1, UiStyle::text, engine::TextAnchor::MiddleLeft);
  // Starts at 6 and is kTextWidth + 4 wide, so it ends at kBarWidth - 46, exactly where the button
  // container begins; a wider box would run under the button.
  F::Box(time->sceneObject(), 6.f, 31.f, kTextWidth + 4.f, 21.f);

  // RefreshBoostBar hides and punches this container, which takes the button and both its pictures
  // along.
  engine::SceneObject* container = F::Node(bar, "BoostButtonContainer");
  F::Box(*container, kBarWidth - 46.f, 3.f, 42.f, 50.f);
  engine::Button* button = F::MakeButton(*container, "BoostButton", "", UiStyle::buttonFace);
  engine::UiImage* notPurchased = TvImage(button->sceneObject(), "NotPurchasedImage");
  // The bottom margin is larger by UiStyle::lip, which lifts the picture above the button's
  // middle; the "+4h" text below is raised the same way.
  F::RectOf(notPurchased->sceneObject()).Stretch({0.f, 0.f}, {1.f, 1.f}, {6.f, 8.f}, {6.f, UiStyle::lip + 8.f});
  // Occupies the same button as the television picture; RefreshBoostBar shows one of the two,
  // depending on whether ads are removed.
  engine::SceneObject* purchased = F::Node(button->sceneObject(), "PurchasedImage");
  engine::Text* plus = F::Label(*purchased, "Plus", "+4h", UiStyle::fontTiny, UiStyle::gold);
  plus->SetBold(true);
  F::RectOf(plus->sceneObject()).Stretch({0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, UiStyle::lip});

  // The handles are filled in after the component is added, so BoostBarUI::OnEnable must not rely
  // on them; it subscribes to a static event, and Start does the work that needs them.
  auto* ui = bar.AddComponent<BoostBarUI>();
  ui->progressBar = engine::BehaviourHandle<engine::UiImage>(fill);
  ui->boostButtonContainer = container->Handle();
  ui->boostButton = engine::BehaviourHandle<engine::Button>(button);
  ui->boostDialog = dialog->sceneObject().Handle();
  ui->boostAdDialogUI = engine::BehaviourHandle<BoostAdDialogUI>(dialog);
  ui->remainingTimeText = engine::BehaviourHandle<engine::Text>(time);
  ui->purchasedImage = purchased->Handle();
  ui->notPurchasedImage = notPurchased->sceneObject().Handle();
  return ui;
}

}  // namespace bastivor
