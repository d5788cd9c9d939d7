/*
 * Moves commands between two threads through two atomic pointers: pending_ carries at most one to
 * the audio thread, and retired_ a list of used ones back to be freed. Submit numbers each
 * command; Render takes the newest and stores the number of an ended or stopped one in finished_,
 * which IsPlaying compares with the last number submitted.
 */
#include "engine/audio/stream_hand_over.h"

#include <algorithm>

namespace engine {

StreamHandOver::~StreamHandOver() {
  delete pending_.exchange(nullptr);
  delete current_;
  DeleteList(retired_.exchange(nullptr));
}

void StreamHandOver::Start(std::unique_ptr<AudioStream> stream, bool loop) {
  auto* command = new Command;
  command->loop = loop;
  lastHadStream_ = static_cast<bool>(stream);
  command->stream = std::move(stream);
  Submit(command);
}

void StreamHandOver::Stop() {
  lastHadStream_ = false;
  // A command without a stream is what stops playback; a null pending_ only tells Render that
  // nothing is new.
  Submit(new Command);
}

void StreamHandOver::Submit(Command* command) {
  // Numbered before the exchange, whose release makes the command's fields visible to the audio
  // thread.
  command->generation = ++submitted_;
  // A command the audio thread never took is still ours to free.
  delete pending_.exchange(command, std::memory_order_acq_rel);
  CollectRetired();
}

bool StreamHandOver::IsPlaying() const {
  // A new stream counts as playing before the audio thread takes it: with 3 submitted and 2
  // finished, 2 < 3.
  return lastHadStream_ && finished_.load(std::memory_order_acquire) < submitted_;
}

void StreamHandOver::CollectRetired() { DeleteList(retired_.exchange(nullptr, std::memory_order_acq_rel)); }

void StreamHandOver::DeleteList(Command* head) {
  while (head) {
    Command* next = head->next;
    delete head;
    head = next;
  }
}

void StreamHandOver::Retire(Command* command) {
  if (!command) return;
  // A failed exchange reloads command->next with the current head, so each retry links to the
  // right node.
  command->next = retired_.load(std::memory_order_relaxed);
  while (
      !retired_.compare_exchange_weak(command->next, command, std::memory_order_release, std::memory_order_relaxed)) {
  }
}

int StreamHandOver::Render(float* stereo, int frames) {
  if (Command* next = pending_.exchange(nullptr, std::memory_order_acq_rel)) {
    Retire(current_);
    current_ = next;
    currentEnded_ = !current_->stream;
    if (currentEnded_) finished_.store(current_->generation, std::memory_order_release);
  }
  int done = 0;
  bool rewound = false;
  // A looping stream of 100 frames asked for 256 is rendered as 100, 100 and 56, with a rewind
  // between.
  while (done < frames && !currentEnded_) {
    const int n = current_->stream->Render(stereo + 2 * done, frames - done);
    done += std::max(n, 0);
    // A stream that ends exactly at the buffer's edge is found to have ended only by the next
    // call.
    if (done >= frames) break;
    // A stream that ends at once even after a rewind has nothing to loop.
    if (current_->loop && !(rewound && n <= 0)) {
      current_->stream->Rewind();
      rewound = true;
      continue;
    }
    currentEnded_ = true;
    finished_.store(current_->generation, std::memory_order_release);
  }
  std::fill(stereo + 2 * done, stereo + 2 * frames, 0.f);
  return std::min(done, frames);
}

}  // namespace engine
