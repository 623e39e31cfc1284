#include "platform/run_on_ui_thread.h"

#include <QCoreApplication>
#include <QThread>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <utility>

namespace platform {
namespace {

// Shared by the waiting worker and the queued call, so neither outlives the other's use.
struct HandOver {
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  std::exception_ptr error;
};

// Held by a worker while it posts a step, and taken by the step before anything else.
// Thread checkers cannot see into Qt's event queue; this orders everything the worker
// did before posting (the hand-over and the posted call included) before the step.
std::mutex& PostingMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

void RunOnUiThread(const std::function<void()>& step) {
  QCoreApplication* app = QCoreApplication::instance();
  // Without an application there is no UI thread to hand over to.
  if (app == nullptr || QThread::currentThread() == app->thread()) {
    step();
    return;
  }
  auto handOver = std::make_shared<HandOver>();
  std::unique_lock lock(handOver->mutex);
  std::unique_lock posting(PostingMutex());
  QMetaObject::invokeMethod(
      app,
      [handOver, &step] {
        { std::lock_guard posted(PostingMutex()); }
        std::exception_ptr error;
        try {
          step();
        } catch (...) {
          error = std::current_exception();
        }
        std::lock_guard exit(handOver->mutex);
        handOver->error = std::move(error);
        handOver->done = true;
        handOver->finished.notify_one();
      },
      Qt::QueuedConnection);
  posting.unlock();
  handOver->finished.wait(lock, [&] { return handOver->done; });
  // A failing step fails in the worker that asked for it. The error is taken out here,
  // so the UI thread, which may drop the last share of the hand-over, never touches it.
  if (std::exception_ptr error = std::exchange(handOver->error, nullptr)) {
    std::rethrow_exception(error);
  }
}

}  // namespace platform
