#include "platform/run_on_ui_thread.h"

#include <sys/eventfd.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>

#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>

namespace platform {
namespace {

// One step waiting for the UI thread; it lives on the waiting worker's stack.
struct PendingStep {
  const std::function<void()>* step = nullptr;
  bool done = false;
  std::exception_ptr error;
};

// Workers queue their steps here and wake the UI thread through an eventfd that a socket
// notifier watches. A worker never touches Qt's own event queue: Qt's internal locks are
// invisible to thread checkers, while this queue's mutex shows them every hand-over.
class StepQueue {
 public:
  static StepQueue& instance() {
    static StepQueue queue;
    return queue;
  }

  void RunAndWait(const std::function<void()>& step) {
    PendingStep pending;
    pending.step = &step;
    std::unique_lock lock(mutex_);
    steps_.push_back(&pending);
    const std::uint64_t one = 1;
    while (::write(wakeUp_, &one, sizeof one) < 0 && errno == EINTR) {
    }
    finished_.wait(lock, [&] { return pending.done; });
    if (pending.error) std::rethrow_exception(pending.error);
  }

  // Runs on the UI thread whenever the eventfd is readable.
  void RunQueuedSteps() {
    std::uint64_t count = 0;
    while (::read(wakeUp_, &count, sizeof count) < 0 && errno == EINTR) {
    }
    for (;;) {
      PendingStep* pending = nullptr;
      {
        std::lock_guard lock(mutex_);
        if (steps_.empty()) return;
        pending = steps_.front();
        steps_.pop_front();
      }
      std::exception_ptr error;
      try {
        (*pending->step)();
      } catch (...) {
        error = std::current_exception();
      }
      {
        // The worker may return as soon as it sees `done`; `pending` is not used after.
        std::lock_guard lock(mutex_);
        pending->error = std::move(error);
        pending->done = true;
      }
      finished_.notify_all();
    }
  }

  [[nodiscard]] int WakeUpDescriptor() const { return wakeUp_; }

 private:
  StepQueue() : wakeUp_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

  int wakeUp_;
  std::mutex mutex_;
  std::condition_variable finished_;
  std::deque<PendingStep*> steps_;
};

// Every application object gets its watcher on its own (the UI) thread as it is created.
void WatchForSteps() {
  auto* watcher = new QSocketNotifier(StepQueue::instance().WakeUpDescriptor(),
                                      QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(watcher, &QSocketNotifier::activated, watcher,
                   [] { StepQueue::instance().RunQueuedSteps(); });
}
Q_COREAPP_STARTUP_FUNCTION(WatchForSteps)

}  // namespace

void RunOnUiThread(const std::function<void()>& step) {
  QCoreApplication* app = QCoreApplication::instance();
  // Without an application there is no UI thread to hand over to.
  if (app == nullptr || QThread::currentThread() == app->thread()) {
    step();
    return;
  }
  StepQueue::instance().RunAndWait(step);
}

}  // namespace platform
