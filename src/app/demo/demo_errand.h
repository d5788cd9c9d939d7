// One visit of the demo to a part of the interface — open a tab, press a button, wait for what it
// does, come back. Steps run in order; each is asked every frame until it is done, then the errand
// pauses so a watcher can follow. A step that keeps waiting past its time limit, or fails, ends the
// errand as failed. Times are real seconds: they are for the person watching.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace bastivor::app {

class DemoErrand {
 public:
  enum class Outcome { Wait, Done, Again, Fail };  // Again: run the same step once more after its pause
  enum class State { Idle, Running, Finished, Failed };
  using Step = std::function<Outcome()>;

  static constexpr double kPause = 1.0;
  static constexpr double kTimeLimit = 6.0;

  DemoErrand() = default;
  explicit DemoErrand(std::string name) : name_(std::move(name)) {}

  DemoErrand& Then(Step step, double pauseAfter = kPause, double timeLimit = kTimeLimit);

  // Runs the current step once its pause is over; Finished once the last step is done and paused.
  State Update(double now);
  // Restarts the current step's time limit (nothing it waits for can happen while a video plays).
  void Extend(double now);
  bool running() const { return state_ == State::Running; }
  const std::string& name() const { return name_; }

 private:
  struct Entry {
    Step run;
    double pause;
    double limit;
  };

  std::string name_;
  std::vector<Entry> steps_;
  std::size_t next_ = 0;
  double readyAt_ = 0;
  double startedAt_ = -1;
  State state_ = State::Idle;
};

}  // namespace bastivor::app
