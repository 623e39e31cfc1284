#pragma once

#include <chrono>

namespace platform {

// Spaces out a worker's hand-overs to the UI thread. Each hand-over wakes the UI thread and
// makes the window lay itself out and repaint once, which costs far more than a small step
// of work; a worker that gathers its steps and hands them over only when one is due keeps
// the window live at a few dozen updates a second without paying that price per step.
class HandOverPacer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr Clock::duration kInterval = std::chrono::milliseconds(20);

  [[nodiscard]] bool Due() const { return Clock::now() - last_ >= kInterval; }
  void Restart() { last_ = Clock::now(); }

 private:
  Clock::time_point last_ = Clock::now();
};

}  // namespace platform
