/*
 * Numbers each save request and runs one handler copy at a time, recording the highest request
 * that arrived.
 */
#include "engine/core/store_sync.h"

#include <utility>

#include "engine/core/log.h"

namespace engine {

void StoreSync::SetHandler(Handler handler, std::string failure) {
  handler_ = std::move(handler);
  failureText_ = std::move(failure);
  failure_.reset();
  requested_ = kept_ = running_ = 0;
}

void StoreSync::AfterWrite() {
  ++requested_;
  if (!handler_) {
    kept_ = requested_;
    return;
  }
  if (running_ == 0) Start();
}

void StoreSync::Start() {
  running_ = requested_;
  handler_([](bool kept) {
    if (kept) {
      kept_ = running_;
      failure_.reset();
    } else {
      Log::Error("The save did not reach the browser's storage; it is tried again at the next save");
      failure_ = failureText_;
    }
    running_ = 0;
    // Requests 2 and 3 made during copy 1 share one further copy, carrying 3. After a failure, the
    // next AfterWrite starts it.
    if (kept && kept_ != requested_) Start();
  });
}

}  // namespace engine
