#pragma once

#include <QString>

// The program's texts end their lines with CR or CR LF; Qt's labels and tooltips break
// lines at LF only.
[[nodiscard]] inline QString WithQtLineBreaks(QString text) {
  return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}
