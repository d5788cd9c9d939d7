// Writes to some files held back on the writing thread, so a test can ask for saves while one is
// being written, or see what waits for a slow disk. Installed through the storage layer's fault hooks
// for the object's life: end it only once every writer that may reach the hook is idle.
#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/storage.h"
#include "game/persistence/save_writer.h"

namespace testing_support {

// Writes whose target's name contains `part` wait until Release, then fail with `error` (0: go through).
class HeldWrites {
 public:
  explicit HeldWrites(std::string part, int error = 0) : state_(std::make_shared<State>()) {
    state_->error = error;
    engine::Storage::Faults faults;
    faults.beforeWrite = [part = std::move(part), state = state_](const std::filesystem::path& path, std::uintmax_t) {
      if (path.filename().string().find(part) == std::string::npos) return 0;
      std::unique_lock lock(state->mutex);
      ++state->held;
      state->changed.notify_all();
      // Bounded, so a test that forgets to let go fails instead of hanging.
      state->changed.wait_for(lock, std::chrono::seconds(20), [&] { return state->released; });
      return state->error;
    };
    engine::Storage::InjectFaults(std::move(faults));
  }
  ~HeldWrites() {
    Release();
    engine::Storage::ClearFaults();
  }
  HeldWrites(const HeldWrites&) = delete;
  HeldWrites& operator=(const HeldWrites&) = delete;

  // Until `count` writes have reached the hook; false when that took more than a few seconds.
  bool WaitUntilHeld(int count = 1) {
    std::unique_lock lock(state_->mutex);
    return state_->changed.wait_for(lock, std::chrono::seconds(10), [&] { return state_->held >= count; });
  }
  void Release() {
    std::lock_guard lock(state_->mutex);
    state_->released = true;
    state_->changed.notify_all();
  }
  int Held() const {
    std::lock_guard lock(state_->mutex);
    return state_->held;
  }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable changed;
    int held = 0;
    bool released = false;
    int error = 0;
  };
  std::shared_ptr<State> state_;
};

// Each write whose target's name contains `part` takes `delay` first: a slow disk.
class SlowWrites {
 public:
  SlowWrites(std::string part, std::chrono::milliseconds delay) {
    engine::Storage::Faults faults;
    faults.beforeWrite = [part = std::move(part), delay](const std::filesystem::path& path, std::uintmax_t) {
      if (path.filename().string().find(part) != std::string::npos) std::this_thread::sleep_for(delay);
      return 0;
    };
    engine::Storage::InjectFaults(std::move(faults));
  }
  ~SlowWrites() { engine::Storage::ClearFaults(); }
  SlowWrites(const SlowWrites&) = delete;
  SlowWrites& operator=(const SlowWrites&) = delete;
};

// The kind of save writer games started in its life use.
class SaveWriterKind {
 public:
  explicit SaveWriterKind(bastivor::SaveWriter::Kind kind) : before_(bastivor::SaveWriter::DefaultKind()) {
    bastivor::SaveWriter::SetDefaultKind(kind);
  }
  ~SaveWriterKind() { bastivor::SaveWriter::SetDefaultKind(before_); }
  SaveWriterKind(const SaveWriterKind&) = delete;
  SaveWriterKind& operator=(const SaveWriterKind&) = delete;

 private:
  bastivor::SaveWriter::Kind before_;
};

}  // namespace testing_support
