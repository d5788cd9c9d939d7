/*
 * Checks how AudioClip turns raw samples into clean, interleaved float frames and how a stream
 * reads them back. The clip tests cover the constructor's repairs and refusals, 16-bit conversion
 * and length. The ClipStreamTest cases then render a clip as stereo, where counts are in frames,
 * so the output needs two floats for each frame asked for.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/audio/clip_stream.h"
#include "engine/core/log.h"

namespace engine {
namespace {

TEST(AudioClipTest, SamplesAreClampedAndNonFiniteOnesSilenced) {
  const float inf = std::numeric_limits<float>::infinity();
  AudioClip clip("c", 1, {0.5f, 2.f, -3.f, std::nanf(""), inf});
  EXPECT_EQ(clip.samples(), (std::vector<float>{0.5f, 1.f, -1.f, 0.f, 0.f}));
  EXPECT_EQ(clip.frameCount(), 5u);
  EXPECT_FALSE(clip.IsEmpty());
  EXPECT_FALSE(clip.IsStreamed());
}

TEST(AudioClipTest, UnusableLayoutsGiveAnEmptyClipAndNameIt) {
  struct Case {
    int channels;
    std::size_t samples;
    const char* message;
  };
  // The last case has a usable channel count, but 5 samples do not divide into stereo frames: 5 /
  // 2 leaves half a frame.
  const std::vector<Case> cases = {{0, 4, "0 channels"}, {3, 6, "3 channels"}, {2, 5, "5 samples"}};
  for (const Case& c : cases) {
    LogCapture log;
    AudioClip clip("odd", c.channels, std::vector<float>(c.samples, 0.1f));
    EXPECT_TRUE(clip.IsEmpty()) << c.message;
    EXPECT_TRUE(log.ContainsWarning("'odd'")) << c.message;
    EXPECT_TRUE(log.ContainsWarning(c.message)) << c.message;
    // An empty clip gives no stream, so callers of OpenStream have to expect null.
    EXPECT_EQ(AudioClip::OpenStream(std::make_shared<AudioClip>(clip)), nullptr);
  }
}

TEST(AudioClipTest, Int16RoundTripKeepsTheExtremesInRange) {
  const std::vector<std::int16_t> pcm = {0, 16384, -16384, 32767, -32768};
  AudioClip clip = AudioClip::FromInt16("pcm", 1, pcm);
  EXPECT_FLOAT_EQ(clip.samples()[1], 0.5f);
  EXPECT_FLOAT_EQ(clip.samples()[4], -1.f);
  const std::vector<std::int16_t> back = clip.ToInt16();
  EXPECT_EQ(back[0], 0);
  // 16384 reads as 0.5, and 0.5 * 32767 is 16383.5, so either neighbour is accepted.
  EXPECT_NEAR(back[1], 16384, 1);
  EXPECT_EQ(back[3], 32766);  // 32767/32768 scaled by 32767
  EXPECT_EQ(back[4], -32767);
}

TEST(AudioClipTest, LengthOfPcmAndStreamedClips) {
  // 88200 samples over 2 channels are 44100 frames, one second at 44100 frames per second.
  AudioClip stereo("s", 2, std::vector<float>(2 * 44100, 0.f));
  EXPECT_DOUBLE_EQ(stereo.length(), 1.0);
  // The opener yields no stream, so the length can only come from the seconds passed in.
  AudioClip streamed(
      "music", [] { return std::unique_ptr<AudioStream>(); }, 75.5);
  EXPECT_TRUE(streamed.IsStreamed());
  EXPECT_FALSE(streamed.IsEmpty());
  EXPECT_DOUBLE_EQ(streamed.length(), 75.5);
}

TEST(ClipStreamTest, MonoComesOutOnBothSidesAndTheEndIsShort) {
  auto clip = std::make_shared<AudioClip>("m", 1, std::vector<float>{0.1f, 0.2f, 0.3f});
  auto stream = AudioClip::OpenStream(clip);
  ASSERT_NE(stream, nullptr);
  float out[8] = {};
  EXPECT_EQ(stream->Render(out, 2), 2);
  EXPECT_EQ((std::vector<float>(out, out + 4)), (std::vector<float>{0.1f, 0.1f, 0.2f, 0.2f}));
  // Two of the three frames are gone, so a request for 4 returns 1; a short count marks the end.
  EXPECT_EQ(stream->Render(out, 4), 1);
  EXPECT_FLOAT_EQ(out[1], 0.3f);
  EXPECT_EQ(stream->Render(out, 4), 0);
  stream->Rewind();
  EXPECT_EQ(stream->Render(out, 4), 3);
}

TEST(ClipStreamTest, StereoIsCopiedFrameByFrame) {
  auto clip = std::make_shared<AudioClip>("st", 2, std::vector<float>{0.1f, -0.1f, 0.2f, -0.2f});
  ClipStream stream(clip);
  float out[4] = {};
  EXPECT_EQ(stream.Render(out, 4), 2);
  EXPECT_EQ((std::vector<float>(out, out + 4)), (std::vector<float>{0.1f, -0.1f, 0.2f, -0.2f}));
}

}  // namespace
}  // namespace engine
