#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace platform {

struct FontChoice {
  QFont font;
  QColor color;
};

// The interactive desktop services: boxes, dialogs, clipboard, beep, z-order.
// Windows, searches and jobs go through this, so tests can answer by script.
class Desktop {
 public:
  virtual ~Desktop() = default;

  // Modal box with one OK button; returns when it is closed.
  virtual void ShowMessage(const QString& text, const QString& caption = {}) = 0;
  // The same box for text laid out in columns: shown in a fixed-width font.
  virtual void ShowReport(const QString& text, const QString& caption) {
    ShowMessage(text, caption);
  }
  // Question box: "はい(&Y)" (default) and "いいえ(&N)"; Esc answers no. True for yes.
  virtual bool Confirm(const QString& text, const QString& caption) = 0;
  virtual void Beep() = 0;

  virtual QString ClipboardText() = 0;
  virtual void SetClipboardText(const QString& text) = 0;

  // Open-file dialog allowing several files; empty when cancelled.
  virtual QStringList OpenFiles(const QString& title, const QString& filter,
                                const QString& startDir) = 0;
  // Folder browser; nullopt when cancelled.
  virtual std::optional<QString> BrowseFolder(const QString& prompt, const QString& startDir) = 0;
  // Font dialog; nullopt when cancelled.
  virtual std::optional<FontChoice> ChooseFont(const FontChoice& current) = 0;

  virtual void SetStayOnTop(QWidget* window, bool onTop) = 0;
};

// The desktop in use: the real one unless a test installed another.
Desktop& desktop();
// Installs a replacement (tests); nullptr restores the real desktop. Not owned.
void SetDesktop(Desktop* replacement);

}  // namespace platform
