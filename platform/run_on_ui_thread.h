#pragma once

// Named so that Qt's uic scanner does not take it for a generated "ui_*.h" form header.

#include <functional>

namespace platform {

// Runs `step` on the UI thread and returns once it has run. From the UI thread itself
// the step runs at once. The wait uses standard mutexes, so thread checkers see the order.
void RunOnUiThread(const std::function<void()>& step);

}  // namespace platform
