// The interface's click: every button and tab plays it through the audio controller, and nothing
// happens when no controller is running (headless runs, tests).
#pragma once

namespace bastivor {

class UiSounds {
 public:
  static void PlayClick();
};

}  // namespace bastivor
