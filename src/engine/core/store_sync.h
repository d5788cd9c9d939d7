// Carries what was written to the data folder on to where it lasts, for platforms whose data folder
// is not the lasting store itself: the browser holds it in memory and copies it to IndexedDB. A write
// counts as kept once the platform says so; without a platform hook (the desktop) the folder is the
// store and every write is kept at once.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {

class StoreSync {
 public:
  // Starts copying the folder to the store and calls `done` (on the main thread, perhaps later) with
  // whether it got there.
  using Handler = std::function<void(std::function<void(bool kept)> done)>;
  // `failure` is what Failure() says after a copy that did not get there, in the player's words.
  static void SetHandler(Handler handler, std::string failure = "the lasting store did not take it");

  // After a save and its backups are written: asks for a copy. A request while one is under way is
  // folded into one more copy after it, so the last write always reaches the store.
  static void AfterWrite();
  // Every write asked for so far has reached the store.
  static bool AllKept() { return kept_ == requested_; }
  // How many copies were asked for and how many got there, for the page's status.
  static std::uint64_t Requested() { return requested_; }
  static std::uint64_t Kept() { return kept_; }
  // Why the last copy that finished did not get there; none when it did, or none has finished. A
  // failed copy is a failed save to the player: what was written is lost with the page.
  static const std::optional<std::string>& Failure() { return failure_; }

 private:
  static void Start();

  static inline Handler handler_;
  static inline std::string failureText_;
  static inline std::optional<std::string> failure_;
  static inline std::uint64_t requested_ = 0;
  static inline std::uint64_t kept_ = 0;
  static inline std::uint64_t running_ = 0;  // the request the copy under way carries; 0 when none
};

}  // namespace engine
