/*
 * Passes jobs from the submitting thread to one worker through a single slot, and completions back
 * through a list. Submit fills waiting_, Work empties it and writes with the mutex released, and
 * TakeCompletions empties done_; mutex_ guards all of these.
 */
#include "game/persistence/threaded_save_writer.h"

#if BASTIVOR_SAVE_WRITER_THREADS
#include <utility>

namespace bastivor {

ThreadedSaveWriter::~ThreadedSaveWriter() {
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
  }
  wake_.notify_one();
  // When no job was ever submitted there is no thread to join.
  if (worker_.joinable()) worker_.join();
}

void ThreadedSaveWriter::Submit(Job job) {
  {
    std::lock_guard lock(mutex_);
    waiting_ = std::move(job);
    if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
  }
  wake_.notify_one();
}

void ThreadedSaveWriter::WaitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !waiting_ && !writing_; });
}

std::vector<SaveWriter::Completion> ThreadedSaveWriter::TakeCompletions() {
  if (!anyDone_.load(std::memory_order_acquire)) return {};
  std::lock_guard lock(mutex_);
  anyDone_.store(false, std::memory_order_relaxed);
  return std::exchange(done_, {});
}

void ThreadedSaveWriter::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return waiting_ || ending_; });
    // Ending still writes the job that waits: quitting keeps the last save.
    if (!waiting_) return;
    const Job job = std::move(*waiting_);
    waiting_.reset();
    // Set before the mutex is released: otherwise WaitIdle would find the slot empty and return in
    // the middle of a write.
    writing_ = true;
    lock.unlock();
    Completion done = Write(job);
    lock.lock();
    writing_ = false;
    done_.push_back(std::move(done));
    anyDone_.store(true, std::memory_order_release);
    if (!waiting_) idle_.notify_all();
  }
}

}  // namespace bastivor
#endif
