/*
 * Checks the audio backend that makes no sound but records what it was asked to play. One-shots
 * are kept with clip name, position and volume, while music is a single voice with a log of starts
 * and a count of stops. The last two tests drive that voice through AudioSource, first with a
 * backend passed in and then with the process-wide one from Audio.
 */
#include "engine/audio/silent_audio_backend.h"

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"

namespace engine {
namespace {

AudioClipPtr Pcm(const char* name) { return std::make_shared<AudioClip>(name, 1, std::vector<float>{0.1f, 0.2f}); }
// The opener returns no stream; the tests need only a clip that counts as streamed, since this
// backend reports music as playing without one.
AudioClipPtr Streamed(const char* name) {
  return std::make_shared<AudioClip>(
      name, [] { return std::unique_ptr<AudioStream>(); }, 60.0);
}

TEST(SilentAudioBackendTest, RecordsOneShotsWithPositionAndVolume) {
  SilentAudioBackend backend;
  backend.PlayOneShot(Pcm("hit"), {1.f, 0.f, -2.5f}, 0.4f);
  backend.PlayOneShot(Pcm("fire"), {-3.f, 0.5f, 7.f}, 1.f);
  ASSERT_EQ(backend.OneShots().size(), 2u);
  EXPECT_EQ(backend.OneShots()[0].clip, "hit");
  EXPECT_EQ(backend.OneShots()[0].position, glm::vec3(1.f, 0.f, -2.5f));
  EXPECT_FLOAT_EQ(backend.OneShots()[0].volume, 0.4f);
  EXPECT_EQ(backend.OneShots()[1].clip, "fire");
  EXPECT_EQ(backend.OneShots()[1].position, glm::vec3(-3.f, 0.5f, 7.f));
}

TEST(SilentAudioBackendTest, IgnoresWhatCannotPlayAsAOneShot) {
  SilentAudioBackend backend;
  backend.PlayOneShot(nullptr, {}, 1.f);
  backend.PlayOneShot(std::make_shared<AudioClip>("empty", 1, std::vector<float>{}), {}, 1.f);
  // Streamed clips belong on the music voice, so as a one-shot this is dropped without being
  // counted.
  backend.PlayOneShot(Streamed("music"), {}, 1.f);
  EXPECT_EQ(backend.OneShotCount(), 0u);
}

TEST(SilentAudioBackendTest, KeepsCountingPastTheRecordLimit) {
  SilentAudioBackend backend;
  const auto clip = Pcm("dart");
  // Ten plays past the limit add no records, so the list stays bounded while OneShotCount still
  // tells the full number.
  for (std::size_t i = 0; i < SilentAudioBackend::kMaxRecords + 10; ++i) backend.PlayOneShot(clip, {}, 1.f);
  EXPECT_EQ(backend.OneShots().size(), SilentAudioBackend::kMaxRecords);
  EXPECT_EQ(backend.OneShotCount(), SilentAudioBackend::kMaxRecords + 10);
}

TEST(SilentAudioBackendTest, MusicPlaysUntilStoppedOrFinished) {
  SilentAudioBackend backend;
  backend.PlayMusic(Streamed("a"), false);
  EXPECT_TRUE(backend.IsMusicPlaying());
  backend.FinishMusic();
  EXPECT_FALSE(backend.IsMusicPlaying());
  backend.PlayMusic(Streamed("b"), true);
  backend.FinishMusic();
  EXPECT_TRUE(backend.IsMusicPlaying()) << "a looping track starts over";
  backend.StopMusic();
  EXPECT_FALSE(backend.IsMusicPlaying());
  backend.PlayMusic(Streamed("c"), false);
  // Playing null ends track "c" but is logged neither as a start nor as a stop, so MusicStops
  // below counts just the explicit StopMusic.
  backend.PlayMusic(nullptr, false);
  EXPECT_FALSE(backend.IsMusicPlaying()) << "nothing replaces what played";
  EXPECT_EQ(backend.MusicStarts(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(backend.MusicStops(), 1u);
}

TEST(AudioSourceTest, PlaysItsClipOnTheBackendMusicVoice) {
  // Declared before the source, which holds a plain pointer to it, so the backend is destroyed
  // last.
  SilentAudioBackend backend;
  AudioSource source(&backend);
  source.Play();  // no clip yet
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(backend.MusicStarts().empty());
  source.Stop();
  EXPECT_EQ(backend.MusicStops(), 0u) << "stopping a source that never played touches nothing";

  source.clip = Streamed("theme");
  source.loop = true;
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  backend.FinishMusic();
  EXPECT_TRUE(source.isPlaying());
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(backend.MusicStarts(), (std::vector<std::string>{"theme"}));
}

TEST(AudioTest, TheProcessBackendDefaultsToSilentAndCanBeReplaced) {
  auto mine = std::make_shared<SilentAudioBackend>();
  Audio::SetBackend(mine);
  EXPECT_EQ(&Audio::Backend(), mine.get());
  AudioSource source;  // follows the process backend
  source.clip = Pcm("pcm");
  source.Play();
  EXPECT_EQ(mine->MusicStarts().size(), 1u);
  // Null brings back a silent backend, which also keeps this test's one from leaking into later
  // tests. Since `mine` still owns the old backend, its address cannot be reused and the
  // comparison below is sound.
  Audio::SetBackend(nullptr);
  EXPECT_NE(&Audio::Backend(), mine.get());
  EXPECT_EQ(Audio::Backend().Name(), "silent");
}

}  // namespace
}  // namespace engine
