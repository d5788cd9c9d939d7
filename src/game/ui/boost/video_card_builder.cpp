/*
 * Lays out the video card on its own canvas and connects it to VideoCardUI, which fills in the
 * texts and the countdown while a video plays. The canvas object stays active and carries the
 * component, while the card beneath it is what gets switched on and off. Most positions are
 * measured from the middle of the screen, but the close button and its hint hang from the top
 * right corner.
 */
#include "game/ui/boost/video_card_builder.h"

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "game/ui/boost/video_card_ui.h"
#include "game/ui/tray/tray_sprites.h"
#include "game/ui/widgets/close_on_escape_ui.h"
#include "game/ui/widgets/ui_factory.h"

namespace bastivor {
namespace {

using F = UiFactory;

constexpr int kCardSortOrder = 1000;  // over the interface and its dialogs

}  // namespace

VideoCardUI* BuildVideoCard(engine::SceneObject& root) {
  engine::SceneObject* holder = root.scene().CreateObject("VideoCardCanvas", &root);
  holder->AddComponent<engine::RectTransform>()->Stretch();
  holder->AddComponent<engine::Canvas>()->sortOrder = kCardSortOrder;

  // Opaque, so nothing of the interface shows through while a video plays.
  engine::SceneObject& card = F::Panel(*holder, "VideoCard", engine::Color{0.02f, 0.02f, 0.04f, 1.f})->sceneObject();
  // Placed from the middle and short enough to clear the close button on a 3:4 screen (720 high).
  engine::UiImage* screen = F::Panel(card, "Screen", engine::Color{0.16f, 0.12f, 0.30f, 1.f});
  screen->raycastTarget = false;
  // On a 720-high screen the middle is 360, so the picture spans 130 to 390; the hint under the
  // close button ends at 110.
  F::RectOf(screen->sceneObject()).Place({0.5f, 0.5f}, {0.f, -100.f}, {460.f, 260.f});
  // Static, so building the card again reuses the badge.
  static const engine::ImageRef play = TraySprites::MakeBadge(96, 0x7e57c2);
  engine::UiImage* playImage = F::Panel(screen->sceneObject(), "PlayImage", UiStyle::text);
  playImage->sprite = play;
  playImage->raycastTarget = false;
  F::RectOf(playImage->sceneObject()).Place({0.5f, 0.5f}, {0.f, 0.f}, {96.f, 96.f});
  engine::Text* playMark = F::Label(playImage->sceneObject(), "Mark", ">", UiStyle::fontTitle, UiStyle::text);
  playMark->SetBold(true);
  engine::Text* sponsor =
      F::Label(screen->sceneObject(), "Sponsor", "A word from our sponsors", UiStyle::fontSmall, UiStyle::textMuted);
  F::TopStrip(sponsor->sceneObject(), 14.f, 26.f);

  engine::Text* purpose = F::Label(card, "PurposeText", "", UiStyle::fontLarge, UiStyle::gold);
  purpose->SetBold(true);
  purpose->SetOverflow(engine::TextOverflow::Wrap);  // two lines at most
  // Spans 394 to 466 on the same screen, between the picture's end at 390 and the countdown
  // track's start at 482; moving one of them means checking the others.
  F::RectOf(purpose->sceneObject()).Place({0.5f, 0.5f}, {0.f, 70.f}, {500.f, 72.f});

  engine::UiImage* track = F::Panel(card, "CountdownTrack", UiStyle::track);
  track->raycastTarget = false;
  F::RectOf(track->sceneObject()).Place({0.5f, 0.5f}, {0.f, 130.f}, {400.f, 16.f});
  engine::UiImage* bar = F::Panel(track->sceneObject(), "CountdownBar", UiStyle::gold);
  bar->raycastTarget = false;
  // VideoCardUI sets the fill amount as the video advances, so the bar grows inside its track
  // without being resized.
  bar->type = engine::ImageType::Filled;
  bar->fillMethod = engine::FillMethod::Horizontal;
  engine::Text* countdown = F::Label(card, "CountdownText", "", UiStyle::fontBody, UiStyle::text);
  F::RectOf(countdown->sceneObject()).Place({0.5f, 0.5f}, {0.f, 166.f}, {400.f, 32.f});

  engine::Button* close = F::MakeButton(card, "CloseVideoButton", "Close", UiStyle::tabFace);
  F::RectOf(close->sceneObject()).Place({1.f, 0.f}, {-20.f, 28.f}, {130.f, 52.f});
  engine::Text* warning = F::Label(card, "CloseHint", "Closing early gives no reward", UiStyle::fontSmall,
                                   UiStyle::textMuted, engine::TextAnchor::MiddleRight);
  // Starts at 86, six units below the close button, which ends at 28 + 52 = 80.
  F::RectOf(warning->sceneObject()).Place({1.f, 0.f}, {-20.f, 86.f}, {320.f, 24.f});

  // Placed on the holder, not on the card: Update hides the card between videos and has to keep
  // running to show it again.
  auto* ui = holder->AddComponent<VideoCardUI>();
  ui->card = card.Handle();
  ui->purposeText = engine::BehaviourHandle<engine::Text>(purpose);
  ui->countdownText = engine::BehaviourHandle<engine::Text>(countdown);
  ui->countdownBar = engine::BehaviourHandle<engine::UiImage>(bar);
  ui->closeButton = engine::BehaviourHandle<engine::Button>(close);
  CloseOnEscapeUI::Mark(card, close);  // closing early, which pays nothing
  // Hidden until Update finds a video playing.
  card.SetActive(false);
  return ui;
}

}  // namespace bastivor
