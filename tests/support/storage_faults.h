// Storage faults for tests: a nearly full disk, or writes to some files failing, installed through
// the storage layer's fault hooks for the life of the object (no disk to fill, no root needed).
#pragma once

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/storage.h"

namespace testing_support {

// A disk with `free` bytes left that never frees any: each write takes its bytes or fails with
// ENOSPC, and the free space reported is what is left. Installed for the object's life.
class TinyDisk {
 public:
  explicit TinyDisk(std::uintmax_t free) : free_(std::make_shared<std::uintmax_t>(free)) {
    engine::Storage::Faults faults;
    faults.beforeWrite = [left = free_](const std::filesystem::path&, std::uintmax_t bytes) {
      if (bytes > *left) return ENOSPC;
      *left -= bytes;
      return 0;
    };
    faults.freeBytes = [left = free_]() -> std::optional<std::uintmax_t> { return *left; };
    engine::Storage::InjectFaults(std::move(faults));
  }
  ~TinyDisk() { engine::Storage::ClearFaults(); }
  TinyDisk(const TinyDisk&) = delete;
  TinyDisk& operator=(const TinyDisk&) = delete;
  std::uintmax_t Free() const { return *free_; }

 private:
  std::shared_ptr<std::uintmax_t> free_;
};

// Writes whose target's name contains `part` fail with `error`; the rest go through. For its life.
class FailingWrites {
 public:
  FailingWrites(std::string part, int error) {
    engine::Storage::Faults faults;
    faults.beforeWrite = [part = std::move(part), error](const std::filesystem::path& path, std::uintmax_t) {
      return path.filename().string().find(part) == std::string::npos ? 0 : error;
    };
    engine::Storage::InjectFaults(std::move(faults));
  }
  ~FailingWrites() { engine::Storage::ClearFaults(); }
  FailingWrites(const FailingWrites&) = delete;
  FailingWrites& operator=(const FailingWrites&) = delete;
};

}  // namespace testing_support
