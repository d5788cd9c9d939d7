/*
 * Keeps one shared backend and makes the silent one on demand, so Backend() has something to
 * return even after SetBackend(nullptr).
 */
#include "engine/audio/audio.h"

#include "engine/audio/silent_audio_backend.h"

namespace engine {

AudioBackend& Audio::Backend() {
  if (!backend_) backend_ = std::make_shared<SilentAudioBackend>();
  return *backend_;
}

void Audio::SetBackend(std::shared_ptr<AudioBackend> backend) { backend_ = std::move(backend); }

}  // namespace engine
