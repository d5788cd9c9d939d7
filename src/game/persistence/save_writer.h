// Where a save document goes once it is built: the backups' checks, the atomic write (temporary file,
// flush, fsync, rename) and the backups' rotation, done in call order. A save asked for while another
// still waits replaces it; what each write came to is handed back on the asking thread, when it asks.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/utc_time.h"

// A build without threads (the browser's, unless built with pthreads) writes where the call stands.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define BASTIVOR_SAVE_WRITER_THREADS 0
#else
#define BASTIVOR_SAVE_WRITER_THREADS 1
#endif

namespace bastivor {

class BackupRotation;

class SaveWriter {
 public:
  enum class Kind { Threaded, InPlace };

  // One save, built on the asking thread: the document as of the call and where it goes.
  struct Job {
    std::uint64_t id = 0;
    std::string text;
    std::filesystem::path target;
    engine::UtcTimePoint stamp{};       // the save time the document holds; the backups age by it
    BackupRotation* backups = nullptr;  // the run's backups; only the writer touches them once submitted
  };
  // What a job came to. A job replaced while it waited has none.
  struct Completion {
    std::uint64_t id = 0;
    bool saved = false;
    std::string why;  // the reason, when not saved ("No space left on device")
  };

  virtual ~SaveWriter() = default;
  // Hands the job over; one still waiting is dropped for it, since the newer document holds all it had.
  virtual void Submit(Job job) = 0;
  // Returns once every job handed over is written or has failed.
  virtual void WaitIdle() = 0;
  // The completions since the last call, oldest first; call it from the thread that submits.
  virtual std::vector<Completion> TakeCompletions() = 0;
  // Whether TakeCompletions has anything: the frame's look finds nothing almost always, and then makes
  // no call.
  bool HasCompletions() const { return anyDone_.load(std::memory_order_acquire); }

  // The kind Create() makes: Threaded where the build has threads, unless a test chose otherwise.
  static Kind DefaultKind();
  static void SetDefaultKind(Kind kind);
  // Without threads, a Threaded writer is an in-place one.
  static std::unique_ptr<SaveWriter> Create(Kind kind);
  static std::unique_ptr<SaveWriter> Create() { return Create(DefaultKind()); }

  // Does the job where the caller stands: what both kinds run, and a synchronous save too.
  static Completion Write(const Job& job);

 protected:
  // Set by the writer when a completion is kept, cleared when they are taken.
  std::atomic<bool> anyDone_ = false;
};

}  // namespace bastivor
