/*
 * Writes each job inside Submit and queues its completion; TakeCompletions lowers the flag and
 * hands over the queue, leaving it empty.
 */
#include "game/persistence/in_place_save_writer.h"

#include <utility>

namespace bastivor {

void InPlaceSaveWriter::Submit(Job job) {
  done_.push_back(Write(job));
  anyDone_.store(true, std::memory_order_relaxed);
}

std::vector<SaveWriter::Completion> InPlaceSaveWriter::TakeCompletions() {
  anyDone_.store(false, std::memory_order_relaxed);
  return std::exchange(done_, {});
}

}  // namespace bastivor
