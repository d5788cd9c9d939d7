// The game's music: three tracks of over a minute each, of distinct character — a bright major march
// for mornings on the walls, a fast minor drive for the battle, a slow, echoing dorian nocturne.
#pragma once

#include <vector>

#include "game/audio/music_track.h"

namespace bastivor {

class MusicTracks {
 public:
  static const std::vector<MusicTrack>& All();
};

}  // namespace bastivor
