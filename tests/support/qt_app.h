#pragma once

#include <QApplication>
#include <functional>

namespace testing_support {

// The one QApplication of the test process, made on first use on the calling thread
// (offscreen unless QT_QPA_PLATFORM says otherwise). Call it from the test's main thread.
QApplication& EnsureQApplication();

// Handles UI events until `done` holds; false when it still does not after `limitMs`.
// The limit only keeps a broken test from hanging; it is not a timing check.
[[nodiscard]] bool ProcessEventsUntil(const std::function<bool()>& done, int limitMs = 20000);

}  // namespace testing_support
