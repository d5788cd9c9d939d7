/*
 * Keeps one exclusive set of toggles as handles that may go dead. Registering drops the dead ones
 * and skips a toggle already listed, so the list stays in joining order without duplicates, and
 * the search for an active toggle returns the earliest joined one that is on.
 */
#include "engine/ui/toggle_group.h"

#include "engine/ui/toggle.h"

namespace engine {

bool ToggleGroup::AnyTogglesOn() const { return FirstActiveToggle() != nullptr; }

Toggle* ToggleGroup::FirstActiveToggle() const {
  for (const auto& handle : toggles_) {
    if (Toggle* t = handle.Get(); t && t->isOn()) return t;
  }
  return nullptr;
}

void ToggleGroup::Register(Toggle& toggle) {
  std::erase_if(toggles_, [](const BehaviourHandle<Toggle>& h) { return !h; });
  for (const auto& h : toggles_) {
    if (h.Get() == &toggle) return;
  }
  toggles_.emplace_back(&toggle);
}

void ToggleGroup::Unregister(const Toggle& toggle) {
  std::erase_if(toggles_, [&](const BehaviourHandle<Toggle>& h) { return !h || h.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(const Toggle& on) {
  // A copy: a listener of a toggle switching off may join or leave the group.
  const std::vector<BehaviourHandle<Toggle>> toggles = toggles_;
  for (const auto& handle : toggles) {
    // Looked up anew on each turn, so a toggle destroyed by an earlier one's listener is skipped.
    Toggle* t = handle.Get();
    if (t && t != &on) t->SetIsOn(false);
  }
}

}  // namespace engine
