#include "game/ui/widgets/reset_scroll_rect_ui.h"

namespace bastivor {

void ResetScrollRectUI::OnEnable() {
  // Horizontally at the start, vertically at the top.
  if (engine::ScrollRect* scroll = scrollRect.Get()) scroll->SetNormalizedPosition({0.f, 1.f});
}

}  // namespace bastivor
