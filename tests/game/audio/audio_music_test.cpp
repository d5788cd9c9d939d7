/*
 * Checks the music from the committed track descriptions to the samples a mixer would receive. A
 * description is composed into a score, a sequencer plays the score as a stream, and a helper
 * pulls that stream into one vector of interleaved stereo floats. The fixture does this once per
 * track and its tests only read the stored results, rendering again just where buffer size or
 * rewinding matters. The remaining tests look at the descriptions, the composed notes and the
 * playlist's clips without needing those renders.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "game/audio/music_library.h"
#include "game/audio/music_score.h"
#include "game/audio/music_sequencer.h"
#include "support/committed_content.h"

namespace bastivor {
namespace {

// Frames per second. Vector sizes below count samples, two to a frame, so one second takes 88200
// entries.
constexpr int kRate = 44100;

const std::vector<MusicTrack>& Tracks() { return testing_support::CommittedContent().musicTracks; }

// Up to `maxFrames` (all of it by default), pulled `chunk` frames at a time as the mixer does.
std::vector<float> RenderAll(engine::AudioStream& stream, int chunk, std::size_t maxFrames = SIZE_MAX) {
  std::vector<float> out;
  std::vector<float> buffer(2 * chunk);
  // The limit is tested only before each pull, so the result can run past it by part of a chunk.
  // Asking for 12 s (529200 frames) in chunks of 333 takes 1590 pulls and returns 529470 frames.
  while (out.size() / 2 < maxFrames) {
    const int n = stream.Render(buffer.data(), chunk);
    out.insert(out.end(), buffer.begin(), buffer.begin() + 2 * n);
    // A short count marks the end of the stream, and its frames have already been appended. If the
    // length is an exact multiple of the chunk, one more pull returning zero ends the loop.
    if (n < chunk) break;
  }
  return out;
}

// The bounds are sample indices, not frames, and both channels count together. An empty range
// gives 0 instead of dividing by zero.
double Rms(const std::vector<float>& s, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
  return to > from ? std::sqrt(sum / double(to - from)) : 0.0;
}

// Every track rendered once through the stream the mixer would pull, shared by the tests below.
class MusicRenderTest : public ::testing::Test {
 protected:
  // Rendering whole tracks is costly, so it happens once for the suite. Results are keyed by track
  // name: two tracks with one name would overwrite each other here.
  static void SetUpTestSuite() {
    rendered_ = new std::map<std::string, std::vector<float>>;
    for (const MusicTrack& track : Tracks()) {
      MusicSequencer sequencer(MusicScore::Compose(track));
      (*rendered_)[track.name] = RenderAll(sequencer, 1024);
    }
  }
  static void TearDownTestSuite() {
    delete rendered_;
    rendered_ = nullptr;
  }
  static const std::vector<float>& Rendered(const MusicTrack& track) { return rendered_->at(track.name); }

 private:
  static inline std::map<std::string, std::vector<float>>* rendered_ = nullptr;
};

TEST_F(MusicRenderTest, EveryTrackPlaysOverAMinuteOfBoundedAudioWithoutGaps) {
  ASSERT_GE(Tracks().size(), 3u);
  for (const MusicTrack& track : Tracks()) {
    const std::vector<float>& s = Rendered(track);
    const double seconds = double(s.size() / 2) / kRate;
    EXPECT_GE(seconds, 60.0) << track.name;
    EXPECT_LT(seconds, 180.0) << track.name;
    EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return std::isfinite(v) && v >= -1.f && v <= 1.f; }))
        << track.name;
    // No stretch of two seconds is silent until the tail, and the whole sits at a listenable level.
    const std::size_t window = 2 * 2 * kRate;
    // The tail is left out because it may be quiet; the factor 2 turns frames into samples.
    const std::size_t musicEnd = s.size() - std::size_t(2 * MusicScore::kTailSeconds * kRate);
    // Windows do not overlap, and a last stretch shorter than a full window is not checked.
    for (std::size_t from = 0; from + window <= musicEnd; from += window) {
      EXPECT_GT(Rms(s, from, from + window), 0.005) << track.name << " at " << from / (2 * kRate) << " s";
    }
    const double rms = Rms(s, 0, s.size());
    EXPECT_GT(rms, 0.05) << track.name;
    EXPECT_LT(rms, 0.5) << track.name;
    // The comparison is by magnitude but the sample keeps its sign, hence the abs in the next
    // check.
    const float peak =
        *std::max_element(s.begin(), s.end(), [](float a, float b) { return std::abs(a) < std::abs(b); });
    EXPECT_GT(std::abs(peak), 0.2f) << track.name;
    // The last 4000 samples are 2000 frames, about 45 ms.
    EXPECT_LT(Rms(s, s.size() - 2 * 2000, s.size()), 0.01) << track.name << " fades out rather than stopping dead";
  }
}

TEST_F(MusicRenderTest, TheSameTrackComesOutTheSameWhateverTheBufferSize) {
  const MusicTrack& track = Tracks()[0];
  const std::vector<float>& whole = Rendered(track);
  MusicSequencer sequencer(MusicScore::Compose(track));
  // 333 does not divide the 1024 used for the stored render, so block edges fall on different
  // frames. Any state that depended on block edges would break the exact comparison.
  const std::vector<float> odd = RenderAll(sequencer, 333, 12 * kRate);
  // Must stop the test on failure, since std::equal reads as many samples from the stored render
  // as this one holds.
  ASSERT_LE(odd.size(), whole.size());
  EXPECT_TRUE(std::equal(odd.begin(), odd.end(), whole.begin()));
  sequencer.Rewind();  // looping starts over exactly, noise and all
  const std::vector<float> again = RenderAll(sequencer, 4096, 12 * kRate);
  EXPECT_TRUE(std::equal(again.begin(), again.end(), whole.begin()));
}

TEST_F(MusicRenderTest, TracksSoundDifferent) {
  const auto& tracks = Tracks();
  for (std::size_t a = 0; a < tracks.size(); ++a) {
    for (std::size_t b = a + 1; b < tracks.size(); ++b) {
      const auto& x = Rendered(tracks[a]);
      const auto& y = Rendered(tracks[b]);
      // Tracks differ in length, so each pair is compared over the shorter one, as a mean absolute
      // difference per sample.
      const std::size_t n = std::min(x.size(), y.size());
      double diff = 0;
      for (std::size_t i = 0; i < n; ++i) diff += std::abs(x[i] - y[i]);
      EXPECT_GT(diff / n, 0.02) << tracks[a].name << " vs " << tracks[b].name;
    }
  }
}

// Sets drop duplicates, so a size equal to the track count means no two tracks share the value. A
// new track therefore needs a name, tempo, scale and lead waveform that no other track has.
TEST(MusicTracksTest, EachTrackHasItsOwnTempoScaleAndInstruments) {
  std::set<std::string> names;
  std::set<float> tempos;
  std::set<std::vector<int>> scales;
  std::set<int> leadWaves;
  for (const MusicTrack& t : Tracks()) {
    names.insert(t.name);
    tempos.insert(t.bpm);
    scales.insert(t.scale);
    leadWaves.insert(static_cast<int>(t.lead.waveform));
  }
  const std::size_t n = Tracks().size();
  EXPECT_EQ(names.size(), n);
  EXPECT_EQ(tempos.size(), n);
  EXPECT_EQ(scales.size(), n);
  EXPECT_EQ(leadWaves.size(), n);
}

TEST(MusicScoreTest, NotesAreInOrderInsideTheTrackAndUseEveryPart) {
  for (const MusicTrack& track : Tracks()) {
    const auto score = MusicScore::Compose(track);
    const auto& notes = score->notes();
    ASSERT_FALSE(notes.empty()) << track.name;
    // Notes with equal starts pass, so several may sound together.
    EXPECT_TRUE(std::is_sorted(notes.begin(), notes.end(),
                               [](const MusicNote& a, const MusicNote& b) { return a.start < b.start; }));
    std::set<MusicPart> parts;
    for (const MusicNote& note : notes) {
      parts.insert(note.part);
      EXPECT_GE(note.start, 0);
      EXPECT_LT(note.start + note.length, score->totalFrames()) << track.name;
      EXPECT_GT(note.velocity, 0.f);
    }
    // Each track must use seven distinct parts; adding or dropping a part in the composer means
    // changing this number.
    EXPECT_EQ(parts.size(), 7u) << track.name;
    EXPECT_EQ(score->notes().size(), MusicScore::Compose(track).get()->notes().size())
        << "composition is deterministic";
  }
}

TEST(MusicScoreTest, ATrackTooShortForItsSectionsStillComposes) {
  // A copy, so the shared committed content stays as it is for other tests.
  MusicTrack tiny = Tracks()[0];
  tiny.bars = 1;
  tiny.progression.clear();
  tiny.bassPattern = "";
  const auto score = MusicScore::Compose(tiny);
  MusicSequencer sequencer(score);
  const std::vector<float> s = RenderAll(sequencer, 4096);
  // Even this degenerate track must deliver exactly the number of frames its score announces.
  EXPECT_EQ(s.size() / 2, static_cast<std::size_t>(score->totalFrames()));
}

TEST(MusicLibraryTest, PlaylistClipsOpenAFreshStreamEveryPlay) {
  const auto playlist = MusicLibrary::BuildPlaylist(Tracks());
  ASSERT_EQ(playlist.size(), Tracks().size());
  const auto& clip = playlist[1];
  EXPECT_EQ(clip->name(), Tracks()[1].name);
  EXPECT_GE(clip->length(), 60.0);
  auto first = engine::AudioClip::OpenStream(clip);
  // Both streams are opened before either is rendered, so a play position shared through the clip
  // would make the second start late.
  auto second = engine::AudioClip::OpenStream(clip);
  ASSERT_NE(first, nullptr);
  std::vector<float> a(2 * 8192), later(2 * 8192), b(2 * 8192);
  first->Render(a.data(), 8192);
  first->Render(later.data(), 8192);  // the first stream moves on; the second still starts at the beginning
  second->Render(b.data(), 8192);
  EXPECT_EQ(a, b);
  // Without this, a stream that kept returning the same block would pass the check above.
  EXPECT_NE(a, later);
}

}  // namespace
}  // namespace bastivor
