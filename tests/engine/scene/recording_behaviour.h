// A behaviour that writes each engine callback it gets into a shared list ("name:Event") and can run a
// hook on any of them, so tests can check order and change the scene from inside a callback.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/behaviour.h"

namespace testing_support {

class RecordingBehaviour : public engine::Behaviour {
 public:
  using Hook = std::function<void(RecordingBehaviour&)>;

  RecordingBehaviour(std::vector<std::string>* journal, std::string label)
      : journal_(journal), label_(std::move(label)) {}

  Hook onAwake, onEnable, onStart, onUpdate, onDisable, onDestroy;
  int updates = 0;

 protected:
  void Awake() override { Note("Awake", onAwake); }
  void OnEnable() override { Note("OnEnable", onEnable); }
  void Start() override { Note("Start", onStart); }
  void Update() override {
    ++updates;
    Note("Update", onUpdate);
  }
  void OnDisable() override { Note("OnDisable", onDisable); }
  void OnDestroy() override { Note("OnDestroy", onDestroy); }

 private:
  void Note(const char* event, const Hook& hook) {
    if (journal_) journal_->push_back(label_ + ":" + event);
    if (hook) hook(*this);
  }

  std::vector<std::string>* journal_;
  std::string label_;
};

}  // namespace testing_support
