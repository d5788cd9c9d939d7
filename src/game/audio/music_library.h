// Turns the game's tracks into streamed clips for the playlist: each is composed once here, and each
// play opens a fresh sequencer over the shared score, so nothing is rendered ahead.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "game/audio/music_track.h"

namespace bastivor {

class MusicLibrary {
 public:
  static engine::AudioClipPtr MakeClip(const MusicTrack& track);
  // One clip per track, in order.
  static std::vector<engine::AudioClipPtr> BuildPlaylist(const std::vector<MusicTrack>& tracks);
};

}  // namespace bastivor
