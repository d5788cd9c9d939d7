/*
 * Turns the end of a stage into a banner message and two tweens of one anchored x. Start moves the
 * banner out of view and subscribes to three spawn manager events: an escape adds to a counter, a
 * stage change clears it, and a completed stage runs OnPopIn. That fills the lines from the result
 * and the counter, lays them out, clears the counter and restarts the slides.
 */
#include "game/ui/hud/gold_per_seconds_ui.h"

#include <fmt/format.h>

#include "engine/scene/scene_object.h"
#include "engine/tween/motion.h"
#include "engine/tween/tweens.h"
#include "game/battle/spawn_manager.h"
#include "game/economy/calc_utils.h"

namespace bastivor {

void GoldPerSecondsUI::Start() {
  if (!rectTransform) {
    rectTransform = engine::BehaviourHandle<engine::RectTransform>(sceneObject().GetComponent<engine::RectTransform>());
  }
  // The banner is laid out where it is shown, so its rest position is one slide to the left: a
  // laid-out x of 0 rests at -500 and slides back to 0.
  SetAnchoredX(AnchoredX() - kSlide);
  restX_ = AnchoredX();
  completed_ = SpawnManager::OnCompletedStage.Subscribe(
      [this](double gps, std::int64_t stage, bool success) { OnPopIn(gps, stage, success); });
  escaped_ = SpawnManager::OnEnemyEscaped.Subscribe([this](Enemy&) { ++escapes_; });
  // Every stage start, the repeat of a failed one and a step on the stage display included.
  stageChanged_ = SpawnManager::OnChangeStage.Subscribe([this](std::int64_t, std::int64_t) { escapes_ = 0; });
  if (engine::Text* label = escapesText.Get()) label->sceneObject().SetActive(false);
}

std::string GoldPerSecondsUI::EscapesLine(std::int32_t escapes) {
  return fmt::format("{} {} got through", escapes, escapes == 1 ? "enemy" : "enemies");
}

// Writes the rows on every result, not only after a failure, so a success that follows one gets
// its taller two-line rows back.
void GoldPerSecondsUI::Arrange(bool withEscapes) {
  const auto place = [](const engine::BehaviourHandle<engine::Text>& label, Row row) {
    engine::Text* text = label.Get();
    auto* rect = text ? text->sceneObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    rect->anchoredPosition.y = row.top;
    rect->sizeDelta.y = row.height;
  };
  place(header, withEscapes ? kTightHeaderRow : kHeaderRow);
  place(updateText, withEscapes ? kTightRateRow : kRateRow);
  place(escapesText, kEscapesRow);
  if (engine::Text* label = escapesText.Get()) label->sceneObject().SetActive(withEscapes);
}

float GoldPerSecondsUI::AnchoredX() const {
  const engine::RectTransform* rect = rectTransform.Get();
  return rect ? rect->anchoredPosition.x : 0.f;
}

void GoldPerSecondsUI::SetAnchoredX(float x) {
  if (engine::RectTransform* rect = rectTransform.Get()) rect->anchoredPosition.x = x;
}

void GoldPerSecondsUI::OnPopIn(double gps, std::int64_t currentStage, bool isSuccess) {
  if (engine::Text* label = header.Get()) {
    label->SetText(fmt::format("Stage {} {}", currentStage, isSuccess ? "Complete!" : "Over"));
  }
  if (engine::Text* label = updateText.Get()) {
    // Small rates keep two decimals, so 0.25 does not lose its fraction.
    const std::string figure = gps < 10 ? fmt::format("{:.2f}", gps) : CalcUtils::FormatNumber(gps, false);
    label->SetText(figure + " gold per second");
  }
  const bool withEscapes = !isSuccess && escapes_ > 0;
  if (engine::Text* label = escapesText.Get(); label && withEscapes) label->SetText(EscapesLine(escapes_));
  Arrange(withEscapes);
  escapes_ = 0;
  // Results closer together than a whole pop-in would otherwise start from wherever the banner stands
  // while the earlier slide out is still pending, and leave it off its rest position.
  engine::Tweens::Kill(this);
  SetAnchoredX(restX_);
  const float x0 = restX_;
  const auto get = [this] { return AnchoredX(); };
  const auto set = [this](float x) { SetAnchoredX(x); };
  const float slide = engine::Motion::SlideSeconds(kSlideSeconds);
  // Both slides are created now and the delay alone puts them in order. Sharing this as their
  // target lets the Kill above stop the pair, including a slide out still waiting.
  engine::Tweens::To(get, set, x0 + kSlide, slide).SetTarget(this).SetLink(sceneObject());
  engine::Tweens::To(get, set, x0, slide).SetDelay(kHoldSeconds).SetTarget(this).SetLink(sceneObject());
}

}  // namespace bastivor
