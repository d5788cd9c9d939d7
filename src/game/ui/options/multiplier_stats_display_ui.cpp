/*
 * Fills one statistics line: both Populate forms end in SetText, and an image that tests false
 * leaves the old sprite in place.
 */
#include "game/ui/options/multiplier_stats_display_ui.h"

#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/core/tower_template.h"
#include "game/ui/tray/tray_sprites.h"

namespace bastivor {

void MultiplierStatsDisplayUI::Populate(const engine::ImageRef& image, std::string_view text) {
  if (engine::UiImage* picture = displayImage.Get(); picture && image) picture->sprite = image;
  SetText(text);
}

void MultiplierStatsDisplayUI::Populate(const TowerTemplate& towerTemplate, std::string_view text) {
  // Only the picture lookup differs; the null checks are left to the other form.
  Populate(TraySprites::Find(towerTemplate.TrayImage), text);
}

void MultiplierStatsDisplayUI::SetText(std::string_view text) {
  if (text.empty()) return;
  if (engine::Text* label = displayText.Get()) label->SetText(text);
}

}  // namespace bastivor
