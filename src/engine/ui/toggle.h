// An on/off switch: a click flips it (unless it is the one switched-on toggle of a group that must keep
// one on), its check graphic shows while it is on, and onValueChanged is raised on every change, not
// when the value is set to what it already was.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/behaviour_handle.h"
#include "engine/ui/selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  // For code that mirrors a stored value without hearing its own change back.
  void SetIsOnWithoutNotify(bool on);
  // The check mark, enabled while the toggle is on.
  Graphic* graphic() const { return graphic_.Get(); }
  void SetGraphic(Graphic* graphic);
  ToggleGroup* group() const { return group_.Get(); }
  // Joins a group (or none); joining while on switches the group's other toggles off.
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& data) override;

 protected:
  void Awake() override;

 private:
  void Set(bool on, bool notify);
  void ShowGraphic();

  bool isOn_ = false;
  BehaviourHandle<Graphic> graphic_;
  BehaviourHandle<ToggleGroup> group_;
};

}  // namespace engine
