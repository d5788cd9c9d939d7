#include "engine/core/store_sync.h"

#include <utility>

#include "engine/core/log.h"

namespace engine {

void StoreSync::SetHandler(Handler handler) {
  handler_ = std::move(handler);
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
    } else {
      Log::Error("The save did not reach the browser's storage; it is tried again at the next save");
    }
    running_ = 0;
    if (kept && kept_ != requested_) Start();
  });
}

}  // namespace engine
