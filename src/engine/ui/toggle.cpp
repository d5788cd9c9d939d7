#include "engine/ui/toggle.h"

#include "engine/ui/toggle_group.h"

namespace engine {

void Toggle::SetIsOn(bool on) { Set(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::SetGraphic(Graphic* graphic) {
  graphic_ = BehaviourHandle<Graphic>(graphic);
  ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) old->Unregister(*this);
  group_ = BehaviourHandle<ToggleGroup>(group);
  if (group) {
    group->Register(*this);
    if (isOn_) group->NotifyToggleOn(*this);
  }
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  if (isOn_ && group() && !group()->allowSwitchOff) return;  // the group keeps one on
  SetIsOn(!isOn_);
}

void Toggle::Awake() {
  Selectable::Awake();
  ShowGraphic();
}

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  isOn_ = on;
  ShowGraphic();
  // Switch the others off first, so a listener that reads the group sees one toggle on.
  if (on) {
    if (ToggleGroup* g = group()) g->NotifyToggleOn(*this);
  }
  if (notify) onValueChanged.Raise(on);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic_.Get()) g->SetEnabled(isOn_);
}

}  // namespace engine
