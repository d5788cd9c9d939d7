/*
 * Polls its members for a change in box, text or scale, then gives them all the smallest size that
 * any of them could grow to as their cap.
 */
#include "engine/ui/text_size_group.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "engine/scene/scene_object.h"

namespace engine {

void TextSizeGroup::Add(Text* label) {
  if (!label) return;
  Member member;
  member.label = label;
  member.box = label->sceneObject().GetComponent<RectTransform>();
  members_.push_back(std::move(member));
  settled_ = false;
}

void TextSizeGroup::Refresh() {
  bool changed = !settled_ || scaleSeen_ != Text::textScaleGeneration();
  for (Member& m : members_) {
    const ScreenRect box = m.box ? m.box->screenRect() : ScreenRect{};
    if (box.width != m.width || box.height != m.height || m.label->text() != m.text) {
      m.width = box.width;
      m.height = box.height;
      m.text = m.label->text();
      changed = true;
    }
  }
  if (!changed) return;
  scaleSeen_ = Text::textScaleGeneration();
  settled_ = true;
  int shared = INT_MAX;
  // GrowableSize ignores the current cap, so an earlier result cannot hold the group down. If the
  // members could reach 36, 30 and 26, all are capped at 26, though one designed at 28 stays at
  // 28.
  for (const Member& m : members_) shared = std::min(shared, m.label->GrowableSize(m.width, m.height));
  for (Member& m : members_) m.label->SetGrowthCap(shared == INT_MAX ? 0 : shared);
}

}  // namespace engine
