/*
 * Turns playback calls into counters, lists and flags for the accessors to read; whether music
 * plays is one flag, raised by PlayMusic and lowered when it stops, finishes or gets an empty
 * clip.
 */
#include "engine/audio/silent_audio_backend.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SilentAudioBackend::PlayOneShot(const AudioClipPtr& clip, const glm::vec3& position, float volume) {
  if (!clip || clip->IsEmpty() || clip->IsStreamed()) return;
  ++oneShotCount_;
  // The count has already grown, so it stays exact once the list is full.
  if (oneShots_.size() < kMaxRecords) oneShots_.push_back({clip->name(), position, volume});
}

void SilentAudioBackend::SetListener(const glm::vec3& position, const glm::vec3& forward) {
  listenerPosition_ = position;
  listenerForward_ = forward;
}

void SilentAudioBackend::PlayMusic(const AudioClipPtr& clip, bool loop) {
  if (!clip || clip->IsEmpty()) {
    musicPlaying_ = false;  // nothing replaces what played
    return;
  }
  if (musicStarts_.size() < kMaxRecords) musicStarts_.push_back(clip->name());
  musicPlaying_ = true;
  musicLoops_ = loop;
}

void SilentAudioBackend::SetMusicVolume(float volume) {
  // std::clamp would let NaN through; infinity also becomes 0 here, not 1.
  musicVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 0.f;
}

void SilentAudioBackend::StopMusic() {
  ++musicStops_;
  musicPlaying_ = false;
}

void SilentAudioBackend::FinishMusic() {
  if (!musicLoops_) musicPlaying_ = false;
}

// Resets the records only: the music flags, the volume and the listener keep their values.
void SilentAudioBackend::Clear() {
  oneShots_.clear();
  oneShotCount_ = 0;
  musicStarts_.clear();
  musicStops_ = 0;
}

}  // namespace engine
