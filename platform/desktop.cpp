/*
 * Carries out the desktop services with Qt message boxes, file, folder, font and colour dialogs,
 * and the clipboard, each dialog parented to the active window. desktop() returns the replacement
 * set through SetDesktop when there is one, otherwise a Qt instance built on first use. The
 * pointer is atomic, so installing and reading it take no lock. Box texts pass through
 * DisplayText, so CR breaks show as new lines.
 */
#include "platform/desktop.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>
#include <atomic>

namespace platform {
namespace {

// Our texts break lines with a lone CR in places; Qt's plain text breaks only on LF.
QString DisplayText(QString text) {
  // CRLF is replaced first so the pair becomes one LF: "a\r\nb" gives "a\nb", where replacing CR
  // alone first would give "a\n\nb".
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

QString CaptionOrTitle(const QString& caption) {
  // An empty caption, the default of ShowMessage, falls back to the application's display name.
  return caption.isEmpty() ? QApplication::applicationDisplayName() : caption;
}

class QtDesktop final : public Desktop {
 public:
  void ShowMessage(const QString& text, const QString& caption) override {
    ShowBox(text, caption, false);
  }

  void ShowReport(const QString& text, const QString& caption) override {
    ShowBox(text, caption, true);
  }

  bool Confirm(const QString& text, const QString& caption) override {
    // NoButton, so only the two Japanese buttons added below appear.
    QMessageBox box(QMessageBox::Question, CaptionOrTitle(caption), DisplayText(text),
                    QMessageBox::NoButton, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    QPushButton* yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    // False for the no button and for Esc, which setEscapeButton maps to no.
    return box.clickedButton() == yes;
  }

  void Beep() override { QApplication::beep(); }

  QString ClipboardText() override { return QGuiApplication::clipboard()->text(); }
  void SetClipboardText(const QString& text) override {
    QGuiApplication::clipboard()->setText(text);
  }

  QStringList OpenFiles(const QString& title, const QString& filter,
                        const QString& startDir) override {
    return QFileDialog::getOpenFileNames(QApplication::activeWindow(), title, startDir, filter);
  }

  std::optional<QString> BrowseFolder(const QString& prompt, const QString& startDir) override {
    const QString folder =
        QFileDialog::getExistingDirectory(QApplication::activeWindow(), prompt, startDir);
    if (folder.isEmpty()) return std::nullopt;
    return folder;
  }

  // Qt's font dialog has no colour, so the colour is asked right after it. Cancelling
  // the colour keeps the old colour; the font chosen still stands.
  std::optional<FontChoice> ChooseFont(const FontChoice& current) override {
    bool accepted = false;
    const QFont font = QFontDialog::getFont(&accepted, current.font, QApplication::activeWindow());
    if (!accepted) return std::nullopt;
    const QColor color = QColorDialog::getColor(current.color, QApplication::activeWindow());
    return FontChoice{font, color.isValid() ? color : current.color};
  }

  static void ShowBox(const QString& text, const QString& caption, bool fixedWidth) {
    QMessageBox box(QMessageBox::NoIcon, CaptionOrTitle(caption), DisplayText(text),
                    QMessageBox::Ok, QApplication::activeWindow());
    // File names may contain '<'; never let Qt guess rich text.
    box.setTextFormat(Qt::PlainText);
    if (fixedWidth) {
      // The label is found by Qt's internal object name; if it is not there, the box keeps its
      // normal font.
      if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        label->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    }
    box.exec();
  }

  void SetStayOnTop(QWidget* window, bool onTop) override {
    if (window == nullptr) return;
    // The flag is compared first, so an unchanged setting does not hide and reshow the window.
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop) {
      // Changing a top-level window's flags hides it; show it again where it was.
      const bool wasVisible = window->isVisible();
      window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
      if (wasVisible) window->show();
    }
    // Raised even when the flag was already set, so asking for on-top again brings the window up.
    if (onTop && window->isVisible()) window->raise();
  }
};

std::atomic<Desktop*> installed{nullptr};

}  // namespace

Desktop& desktop() {
  // A replacement is checked on every call; after SetDesktop(nullptr) this falls back to the
  // static Qt instance.
  if (Desktop* replacement = installed.load()) return *replacement;
  static QtDesktop real;
  return real;
}

void SetDesktop(Desktop* replacement) {
  installed.store(replacement);
}

}  // namespace platform
