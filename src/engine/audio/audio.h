// The process's sound device. Until one is installed, sound goes to a silent backend, so headless
// runs and tests never need a device.
#pragma once

#include <memory>

#include "engine/audio/audio_backend.h"

namespace engine {

class Audio {
 public:
  static AudioBackend& Backend();
  // Null puts the silent default back.
  static void SetBackend(std::shared_ptr<AudioBackend> backend);

 private:
  static inline std::shared_ptr<AudioBackend> backend_;
};

}  // namespace engine
