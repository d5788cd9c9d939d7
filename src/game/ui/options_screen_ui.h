// The options screen: the music, sound and selling switches of the profile. Only its music event is
// here so far; the audio controller starts or stops the music when it is raised.
#pragma once

#include "engine/core/event.h"

namespace bastivor {

class OptionsScreenUI {
 public:
  // Raised after the music toggle has stored the new musicEnabled in the profile.
  static inline engine::Event<> OnMusicToggle;
};

}  // namespace bastivor
