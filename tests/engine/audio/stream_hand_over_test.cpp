/*
 * Checks StreamHandOver, which passes audio streams from the game thread to the audio thread and
 * back. Start and Stop post commands, Render acts on them and fills the buffer, and CollectRetired
 * frees the streams that Render has let go. Most tests play both roles on one thread to fix the
 * order of steps; the last one runs a real audio thread alongside.
 */
#include "engine/audio/stream_hand_over.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Frames of a constant value; counts what happens to it and which thread frees it.
struct Tally {
  // The counters are atomic because the threaded test changes them from both threads.
  std::atomic<int> created{0};
  std::atomic<int> destroyed{0};
  std::atomic<int> freedOffMain{0};
  std::atomic<int> rewinds{0};
  std::thread::id mainThread = std::this_thread::get_id();
};

// Keeps a reference to the tally, which therefore has to outlive the stream.
class ConstantStream : public AudioStream {
 public:
  ConstantStream(Tally& tally, float value, int frames) : tally_(tally), value_(value), frames_(frames) {
    ++tally_.created;
  }
  ~ConstantStream() override {
    ++tally_.destroyed;
    if (std::this_thread::get_id() != tally_.mainThread) ++tally_.freedOffMain;
  }
  int Render(float* stereo, int frames) override {
    // At the end nothing is left, so this gives 0 until Rewind resets the position.
    const int n = std::min(frames, frames_ - position_);
    for (int i = 0; i < 2 * n; ++i) stereo[i] = value_;
    position_ += n;
    return n;
  }
  void Rewind() override {
    ++tally_.rewinds;
    position_ = 0;
  }

 private:
  Tally& tally_;
  float value_;
  int frames_;
  int position_ = 0;
};

class StreamHandOverTest : public ::testing::Test {
 protected:
  std::unique_ptr<AudioStream> Make(float value, int frames) {
    return std::make_unique<ConstantStream>(tally, value, frames);
  }
  std::vector<float> Render(int frames) {
    // The filler -9 is a value no stream produces, so samples that Render leaves unwritten show up
    // in the comparison.
    std::vector<float> out(2 * frames, -9.f);
    sounding = handOver->Render(out.data(), frames);
    return out;
  }
  Tally tally;
  int sounding = -1;  // what the last Render said came from a stream
  // Declared after the tally so that it is destroyed first: streams it still owns count themselves
  // there as they die.
  std::unique_ptr<StreamHandOver> handOver = std::make_unique<StreamHandOver>();
};

TEST_F(StreamHandOverTest, PlaysFromStartUntilTheEndThenSilence) {
  EXPECT_FALSE(handOver->IsPlaying());
  handOver->Start(Make(0.5f, 3), false);
  EXPECT_TRUE(handOver->IsPlaying());  // before the audio thread has seen it: the frame loop must not skip it
  EXPECT_EQ(Render(2), (std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(sounding, 2);
  EXPECT_TRUE(handOver->IsPlaying());
  EXPECT_EQ(Render(3), (std::vector<float>{0.5f, 0.5f, 0.f, 0.f, 0.f, 0.f}));
  EXPECT_EQ(sounding, 1);
  EXPECT_FALSE(handOver->IsPlaying());
  EXPECT_EQ(Render(1), (std::vector<float>{0.f, 0.f}));
  EXPECT_EQ(sounding, 0);
}

TEST_F(StreamHandOverTest, LoopingRewindsWithoutAGap) {
  handOver->Start(Make(0.25f, 2), true);
  // Two frames, rewind, two frames, rewind, one frame: 5 in a single call.
  const std::vector<float> out = Render(5);
  EXPECT_EQ(out, std::vector<float>(10, 0.25f));
  EXPECT_EQ(sounding, 5);  // across both rewinds
  EXPECT_EQ(tally.rewinds, 2);
  EXPECT_TRUE(handOver->IsPlaying());
}

TEST_F(StreamHandOverTest, AnEmptyLoopingStreamDoesNotSpinForEver) {
  // With 0 frames a rewind brings nothing new, so looping on until the buffer is full would never
  // end.
  handOver->Start(Make(0.25f, 0), true);
  EXPECT_EQ(Render(4), std::vector<float>(8, 0.f));
  EXPECT_EQ(sounding, 0);
  EXPECT_FALSE(handOver->IsPlaying());
}

TEST_F(StreamHandOverTest, StopSilencesAtOnceAndTheStreamIsFreedOnTheMainThread) {
  handOver->Start(Make(0.5f, 100), false);
  Render(4);
  handOver->Stop();
  EXPECT_FALSE(handOver->IsPlaying());
  EXPECT_EQ(Render(2), std::vector<float>(4, 0.f));
  EXPECT_EQ(tally.destroyed, 0);  // the audio thread never frees
  handOver->CollectRetired();
  EXPECT_EQ(tally.destroyed, 1);
  EXPECT_EQ(Render(1), std::vector<float>(2, 0.f));
}

TEST_F(StreamHandOverTest, ANewerStartReplacesOneTheAudioThreadNeverTook) {
  handOver->Start(Make(0.1f, 10), false);
  handOver->Start(Make(0.2f, 10), false);
  // The first stream was still waiting to be taken, so the second Start frees it right there on
  // the calling thread.
  EXPECT_EQ(tally.destroyed, 1);
  EXPECT_EQ(Render(1), std::vector<float>(2, 0.2f));
  handOver->Start(Make(0.3f, 10), false);
  // This render takes the third stream and retires the second, which lives on until
  // CollectRetired.
  EXPECT_EQ(Render(1), std::vector<float>(2, 0.3f));
  handOver->CollectRetired();
  EXPECT_EQ(tally.destroyed, 2);
  handOver.reset();
  EXPECT_EQ(tally.destroyed, tally.created);
}

TEST_F(StreamHandOverTest, AnEndedTrackDoesNotMakeTheNextOneLookFinished) {
  handOver->Start(Make(0.1f, 1), false);
  Render(4);
  EXPECT_FALSE(handOver->IsPlaying());
  handOver->Start(Make(0.2f, 5), false);
  EXPECT_TRUE(handOver->IsPlaying());
  // The audio thread has now taken the new track, and 3 of its 5 frames remain; the earlier end
  // must not count against it.
  Render(2);
  EXPECT_TRUE(handOver->IsPlaying());
}

// The game thread starts and stops tracks while the audio thread renders: nothing leaks, nothing is
// freed on the audio thread, and the last command wins.
TEST_F(StreamHandOverTest, SurvivesTheAudioThreadRunningAlongside) {
  std::atomic<bool> running{true};
  std::thread audio([&] {
    std::vector<float> buffer(2 * 64);
    while (running.load()) handOver->Render(buffer.data(), 64);
  });
  int starts = 0;
  for (int i = 0; i < 2000; ++i) {
    // Every seventh step stops, which makes 285 stops and 1715 starts over the 2000 steps. Lengths
    // run from 1 to 300 frames, so some tracks can end by themselves between commands.
    if (i % 7 == 6) {
      handOver->Stop();
    } else {
      handOver->Start(Make(0.5f, 1 + i % 300), i % 3 == 0);
      ++starts;
    }
    if (i % 50 == 0) std::this_thread::yield();
  }
  // At 64 frames a buffer this track lasts over 16 million renders, so it should still be playing
  // after the join.
  handOver->Start(Make(0.75f, 1 << 30), false);
  running = false;
  // Join first: the Render below runs on this thread, and two threads must not render at once.
  audio.join();
  EXPECT_EQ(Render(1), std::vector<float>(2, 0.75f));
  EXPECT_TRUE(handOver->IsPlaying());
  // Frees what is still held, on the main thread, so that created and destroyed can be compared
  // exactly.
  handOver.reset();
  EXPECT_EQ(tally.created, starts + 1);
  EXPECT_EQ(tally.destroyed, tally.created);
  EXPECT_EQ(tally.freedOffMain, 0);
}

}  // namespace
}  // namespace engine
