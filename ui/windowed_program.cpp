#include "ui/windowed_program.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

#include "ui/app_exception.h"
#include "ui/logo_form.h"
#include "ui/main_form.h"
#include "ui/program_state.h"
#include "ui/wait_form.h"

int RunWindowedProgram(int& argc, char** argv) {
  TApplication app(argc, argv);
  // Message boxes without a caption of their own show the application's name.
  QCoreApplication::setApplicationName(QString::fromUtf8(kApplicationTitle));
  // Lets the desktop match the windows to the installed desktop entry and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("eduvodaza"));
  QIcon icon;
  for (const char* size : {"16", "48", "256"})
    icon.addFile(QStringLiteral(":/icons/eduvodaza-%1.png").arg(QLatin1String(size)));
  QApplication::setWindowIcon(icon);
  // Qt's own dialogs and buttons speak Japanese like the rest of the program.
  QTranslator qtTexts;
  if (qtTexts.load(QStringLiteral("qtbase_ja"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(&qtTexts);
  }
  try {
    TForm_Main main;
    main.FormCreate();
    TForm_Logo logo;
    logo.FormCreate();
    TForm_Wait wait;
    main.show();
    return QApplication::exec();
  } catch (...) {
    // The start-up steps run outside the event loop, so notify cannot catch them.
    AppException();
  }
}
