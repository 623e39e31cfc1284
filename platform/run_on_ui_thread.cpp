#include "platform/run_on_ui_thread.h"

#include <QCoreApplication>
#include <QThread>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>

namespace platform {
namespace {

// Shared by the waiting worker and the queued call, so neither outlives the other's use.
struct HandOver {
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  std::exception_ptr error;
};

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
  QMetaObject::invokeMethod(
      app,
      [handOver, &step] {
        // Taking the mutex first orders the worker's earlier writes before the step,
        // in a way thread checkers see (Qt's own event queue locking is invisible to them).
        { std::lock_guard entry(handOver->mutex); }
        std::exception_ptr error;
        try {
          step();
        } catch (...) {
          error = std::current_exception();
        }
        std::lock_guard exit(handOver->mutex);
        handOver->error = error;
        handOver->done = true;
        handOver->finished.notify_one();
      },
      Qt::QueuedConnection);
  handOver->finished.wait(lock, [&] { return handOver->done; });
  // A failing step fails in the worker that asked for it.
  if (handOver->error) std::rethrow_exception(handOver->error);
}

}  // namespace platform
