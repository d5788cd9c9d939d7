// A save writer with a thread of its own, so a frame never waits for the disk: jobs are written one at
// a time in the order handed over, at most one waits behind the one being written (a newer one replaces
// it), and the worker writes what is left before it ends.
#pragma once

#include "game/persistence/save_writer.h"

#if BASTIVOR_SAVE_WRITER_THREADS
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace bastivor {

class ThreadedSaveWriter : public SaveWriter {
 public:
  ThreadedSaveWriter() = default;
  // Writes the waiting job, if any, then stops the worker.
  ~ThreadedSaveWriter() override;
  ThreadedSaveWriter(const ThreadedSaveWriter&) = delete;
  ThreadedSaveWriter& operator=(const ThreadedSaveWriter&) = delete;

  void Submit(Job job) override;
  void WaitIdle() override;
  std::vector<Completion> TakeCompletions() override;

 private:
  void Work();

  std::mutex mutex_;
  std::condition_variable wake_;  // a job waits, or the writer is ending
  std::condition_variable idle_;  // nothing waits and nothing is being written
  std::optional<Job> waiting_;
  bool writing_ = false;
  bool ending_ = false;
  std::vector<Completion> done_;
  // Started by the first job: a game that never saves costs no thread.
  std::thread worker_;
};

}  // namespace bastivor
#endif
