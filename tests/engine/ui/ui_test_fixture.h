// A headless interface scene for tests: a scene, an event system and its input queue, helpers that
// build canvases and controls by name, and synthetic pointer gestures routed the way a frame does.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/time.h"
#include "engine/input/input_queue.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_screen.h"

namespace testing_support {

// Writes every pointer callback it gets into a journal as "name:Kind".
class PointerJournal : public engine::Behaviour,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerClickHandler,
                       public engine::IInitializePotentialDragHandler,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler {
 public:
  // The journal is borrowed, not owned, so it must outlive every callback. Components given the
  // same vector interleave their entries in one call order, which lets a test check the order
  // across objects.
  PointerJournal(std::vector<std::string>* journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  // Holds the data of the latest callback whatever its kind; each new one overwrites it, so read
  // it before sending the next gesture.
  engine::PointerEventData last;

  void OnPointerDown(engine::PointerEventData& d) override { Note("Down", d); }
  void OnPointerUp(engine::PointerEventData& d) override { Note("Up", d); }
  void OnPointerClick(engine::PointerEventData& d) override { Note("Click", d); }
  void OnInitializePotentialDrag(engine::PointerEventData& d) override { Note("Init", d); }
  void OnBeginDrag(engine::PointerEventData& d) override { Note("BeginDrag", d); }
  void OnDrag(engine::PointerEventData& d) override { Note("Drag", d); }
  void OnEndDrag(engine::PointerEventData& d) override { Note("EndDrag", d); }

 private:
  void Note(const char* kind, const engine::PointerEventData& d) {
    // This is a copy because the data arrives by reference; the test reads it after the callback
    // has returned.
    last = d;
    journal_->push_back(name_ + ":" + kind);
  }
  std::vector<std::string>* journal_;
  std::string name_;
};

class UiTest : public ::testing::Test {
 protected:
  // Clock and screen are static state shared by the tests of a process, so each test starts by
  // resetting them. The members below are already constructed when this body runs.
  UiTest() {
    engine::Time::Reset();
    engine::UiScreen::Reset();
  }
  // Puts the screen back before the scene member is destroyed. The clock is left alone, since the
  // next fixture's constructor resets it.
  ~UiTest() override { engine::UiScreen::Reset(); }

  engine::SceneObject* MakeCanvas(const std::string& name, int sortOrder = 0) {
    engine::SceneObject* o = scene.CreateObject(name);
    o->AddComponent<engine::RectTransform>();
    o->AddComponent<engine::Canvas>()->sortOrder = sortOrder;
    return o;
  }
  // A fixed-size element with its top-left corner at (x, y) of its parent.
  engine::SceneObject* MakeRect(const std::string& name, engine::SceneObject* parent, float x, float y, float w,
                                float h) {
    engine::SceneObject* o = scene.CreateObject(name, parent);
    o->AddComponent<engine::RectTransform>()->Place({0.f, 0.f}, {x, y}, {w, h});
    return o;
  }
  engine::UiImage* MakeImage(const std::string& name, engine::SceneObject* parent, float x, float y, float w, float h) {
    return MakeRect(name, parent, x, y, w, h)->AddComponent<engine::UiImage>();
  }
  engine::Button* MakeButton(const std::string& name, engine::SceneObject* parent, float x, float y, float w, float h) {
    engine::SceneObject* o = MakeRect(name, parent, x, y, w, h);
    o->AddComponent<engine::UiImage>();
    return o->AddComponent<engine::Button>();
  }
  // Searches root by root, testing a root's own name before its descendants. With duplicate names
  // the match under the earlier root wins, so tests should give distinct names to objects they
  // look up. Returns null when nothing matches.
  engine::SceneObject* Find(const std::string& name) const {
    for (engine::SceneObject* root : scene.roots()) {
      if (root->name() == name) return root;
      if (engine::SceneObject* found = root->FindDescendant(name)) return found;
    }
    return nullptr;
  }
  // A missing object yields null rather than a crash, so check the result before using it.
  template <typename T>
  T* Widget(const std::string& name) const {
    engine::SceneObject* o = Find(name);
    return o ? o->GetComponent<T>() : nullptr;
  }

  // Pushes one event and processes the queue at once, so a following assertion sees its effects. A
  // Down and the Up after it therefore go through separate Process calls.
  void Send(engine::PointerPhase phase, float x, float y) {
    input.Push({phase, {x, y}, engine::PointerSource::Touch, engine::Time::realtimeSinceStartup()});
    events.Process(input);
  }
  void Press(float x, float y) { Send(engine::PointerPhase::Down, x, y); }
  void MoveTo(float x, float y) { Send(engine::PointerPhase::Move, x, y); }
  void Release(float x, float y) { Send(engine::PointerPhase::Up, x, y); }
  // No Frame runs between the two, so the scene is not updated while the pointer is down.
  void Tap(float x, float y) {
    Press(x, y);
    Release(x, y);
  }
  // Ends the frame the way the app does, so deferred destruction happens.
  void Frame(double seconds = 1.0 / 60.0) {
    // The clock moves first so that Update already sees the new time. Pointer input is not
    // processed here; only Send does that.
    engine::Time::Advance(seconds);
    scene.Update();
    scene.EndFrame();
  }

  // Declared first and so destroyed last: the event system and the queue are gone before the
  // scene's objects are.
  engine::Scene scene{"ui test"};
  engine::EventSystem events;
  engine::InputQueue input;
  std::vector<std::string> journal;
};

}  // namespace testing_support
