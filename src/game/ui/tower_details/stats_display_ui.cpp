/*
 * Writes three strings into a stat line's labels, passing over a label whose handle is empty;
 * formatting is the caller's job.
 */
#include "game/ui/tower_details/stats_display_ui.h"

#include "engine/ui/text.h"

namespace bastivor {

void StatsDisplayUI::Populate(std::string_view header, std::string_view value, std::string_view upgrade) {
  if (engine::Text* t = headerText.Get()) t->SetText(header);
  if (engine::Text* t = valueText.Get()) t->SetText(value);
  if (engine::Text* t = upgradeText.Get()) t->SetText(upgrade);
}

}  // namespace bastivor
