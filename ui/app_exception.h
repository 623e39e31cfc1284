#pragma once

#include <QApplication>

// Ends the program after an error that no handler caught: a beep, the message
// "Exception error occured..", then the process ends at once, without the shut-down
// steps (neither the settings nor the list are saved).
[[noreturn]] void AppException();

// The application object: every event goes through notify, so an exception escaping an
// event handler of any window ends in AppException instead of unwinding into Qt.
class TApplication : public QApplication {
  Q_OBJECT

 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override;
};
