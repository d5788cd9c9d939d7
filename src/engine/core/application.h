// Application-level engine callbacks: focus changes and the request to quit.
// The window backend (or a headless driver) raises them between frames, on the main thread.
#pragma once

#include <csignal>

#include "engine/core/event.h"

namespace engine {

class Application {
 public:
  // true: focus gained; false: focus lost.
  static inline Event<bool> OnFocusChanged;
  // The process is about to end (window closed, frame limit reached, SIGINT or SIGTERM).
  static inline Event<> OnQuitting;

  // Safe to call from a signal handler.
  static void RequestQuit() { quitRequested_ = 1; }
  static bool QuitRequested() { return quitRequested_ != 0; }
  static void ResetQuit() { quitRequested_ = 0; }

 private:
  static inline volatile std::sig_atomic_t quitRequested_ = 0;
};

}  // namespace engine
