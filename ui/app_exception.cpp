#include "ui/app_exception.h"

#include <cstdio>
#include <cstdlib>

#include "platform/desktop.h"
#include "ui/program_state.h"

void AppException() {
  // An error raised while the message itself is up must not stack a second box.
  static bool reporting = false;
  if (!reporting) {
    reporting = true;
    platform::desktop().Beep();
    platform::desktop().ShowMessage(QStringLiteral("Exception error occured.."),
                                    QString::fromUtf8(kApplicationTitle));
  }
  std::fflush(nullptr);
  std::_Exit(EXIT_FAILURE);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    AppException();
  }
}
