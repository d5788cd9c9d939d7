/*
 * Drives the shared music voice; started_ keeps a source that has not played from stopping
 * another's music or reporting it as its own.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio.h"

namespace engine {

AudioBackend& AudioSource::backend() const { return backend_ ? *backend_ : Audio::Backend(); }

void AudioSource::Play() {
  if (!clip) return;
  backend().PlayMusic(clip, loop);
  started_ = true;
}

void AudioSource::Stop() {
  if (!started_) return;
  backend().StopMusic();
  started_ = false;
}

bool AudioSource::isPlaying() const { return started_ && backend().IsMusicPlaying(); }

}  // namespace engine
