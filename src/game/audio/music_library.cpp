/*
 * Composes each score up front and wraps it in a clip whose length comes from that score.
 */
#include "game/audio/music_library.h"

#include "game/audio/music_score.h"
#include "game/audio/music_sequencer.h"

namespace bastivor {

engine::AudioClipPtr MusicLibrary::MakeClip(const MusicTrack& track) {
  std::shared_ptr<const MusicScore> score = MusicScore::Compose(track);
  const double seconds = score->seconds();
  // The lambda shares ownership of the score, which holds its own copy of the track, so the clip
  // can outlive the list passed in.
  return std::make_shared<engine::AudioClip>(
      track.name, [score]() -> std::unique_ptr<engine::AudioStream> { return std::make_unique<MusicSequencer>(score); },
      seconds);
}

std::vector<engine::AudioClipPtr> MusicLibrary::BuildPlaylist(const std::vector<MusicTrack>& tracks) {
  std::vector<engine::AudioClipPtr> playlist;
  for (const MusicTrack& track : tracks) playlist.push_back(MakeClip(track));
  return playlist;
}

}  // namespace bastivor
