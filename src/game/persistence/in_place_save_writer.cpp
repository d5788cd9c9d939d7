#include "game/persistence/in_place_save_writer.h"

#include <utility>

namespace bastivor {

void InPlaceSaveWriter::Submit(Job job) { done_.push_back(Write(job)); }

std::vector<SaveWriter::Completion> InPlaceSaveWriter::TakeCompletions() { return std::exchange(done_, {}); }

}  // namespace bastivor
