// A save writer for builds without threads: each job is written during Submit, on the asking thread,
// and its completion waits for TakeCompletions like a threaded writer's would.
#pragma once

#include <vector>

#include "game/persistence/save_writer.h"

namespace bastivor {

class InPlaceSaveWriter : public SaveWriter {
 public:
  void Submit(Job job) override;
  void WaitIdle() override {}
  std::vector<Completion> TakeCompletions() override;

 private:
  std::vector<Completion> done_;
};

}  // namespace bastivor
