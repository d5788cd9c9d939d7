// Passes music streams from the main thread to the audio thread without locks. The main thread
// creates and frees streams; the audio thread only takes the newest one, renders it and hands the
// old one back, so the callback never allocates, frees or waits.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/audio/audio_stream.h"

namespace engine {

class StreamHandOver {
 public:
  StreamHandOver() = default;
  // The audio thread must no longer call Render.
  ~StreamHandOver();
  StreamHandOver(const StreamHandOver&) = delete;
  StreamHandOver& operator=(const StreamHandOver&) = delete;

  // Main thread. A null stream is the same as Stop.
  void Start(std::unique_ptr<AudioStream> stream, bool loop);
  void Stop();
  bool IsPlaying() const;
  // Frees the streams the audio thread has let go of; Start and Stop also do it.
  void CollectRetired();

  // Audio thread: always fills all `frames` stereo frames, with silence after the stream's end.
  // Returns how many of them, from the first, came from a stream; the rest are silence.
  int Render(float* stereo, int frames);

 private:
  struct Command {
    std::unique_ptr<AudioStream> stream;
    bool loop = false;
    std::uint64_t generation = 0;
    Command* next = nullptr;  // link in the retired list
  };
  void Submit(Command* command);
  void Retire(Command* command);  // audio thread
  static void DeleteList(Command* head);

  std::atomic<Command*> pending_{nullptr};
  std::atomic<Command*> retired_{nullptr};  // pushed by the audio thread, taken whole by the main thread
  std::atomic<std::uint64_t> finished_{0};  // generation of the last stream that ended or was stopped

  // Main thread only.
  std::uint64_t submitted_ = 0;
  bool lastHadStream_ = false;

  // Audio thread only.
  Command* current_ = nullptr;
  bool currentEnded_ = true;
};

}  // namespace engine
