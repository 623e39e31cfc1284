/*
 * Gives tests one shared QApplication, plus a loop that handles UI events while other threads post
 * work to the UI thread.
 */
#include "support/qt_app.h"

#include <QElapsedTimer>
#include <QThread>

namespace testing_support {

QApplication& EnsureQApplication() {
  if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) {
    return *existing;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  static int argc = 1;
  static char name[] = "eduvodaza_tests";
  static char* argv[] = {name, nullptr};
  // Never destroyed: widgets and caches of later tests may outlive any static order.
  return *new QApplication(argc, argv);
}

bool ProcessEventsUntil(const std::function<bool()>& done, int limitMs) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > limitMs) return false;
    // Each round handles events for up to 10 ms and then sleeps 1 ms. Posted steps are delivered
    // between checks of `done`, and the limit is measured from the start.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
  return true;
}

}  // namespace testing_support
