#pragma once

#include <cstdio>

#include "platform/desktop.h"

// For death tests: a desktop that writes its beeps and boxes to stderr, where the
// parent test can read them after the child process has ended. It opens no dialog.
class PrintingDesktop final : public platform::Desktop {
 public:
  void ShowMessage(const QString& text, const QString& caption) override {
    std::fprintf(stderr, "box [%s] %s\n", caption.toUtf8().constData(), text.toUtf8().constData());
  }
  bool Confirm(const QString& text, const QString& caption) override {
    ShowMessage(text, caption);
    return false;
  }
  void Beep() override { std::fprintf(stderr, "beep\n"); }
  QString ClipboardText() override { return {}; }
  void SetClipboardText(const QString&) override {}
  QStringList OpenFiles(const QString&, const QString&, const QString&) override { return {}; }
  std::optional<QString> BrowseFolder(const QString&, const QString&) override {
    return std::nullopt;
  }
  std::optional<platform::FontChoice> ChooseFont(const platform::FontChoice&) override {
    return std::nullopt;
  }
  void SetStayOnTop(QWidget*, bool) override {}
};
