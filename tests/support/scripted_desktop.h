#pragma once

#include <deque>
#include <thread>
#include <vector>

#include "platform/desktop.h"

namespace testing_support {

// A desktop whose boxes and dialogs answer from a script. Every box is recorded.
// A dialog asked for without a scripted answer fails the test and is cancelled; an
// answer still unused when the desktop goes away fails it too. Using the desktop
// from any thread but the one that made it (a worker) fails the test.
class ScriptedDesktop final : public platform::Desktop {
 public:
  struct Box {
    QString text;
    QString caption;
  };
  struct FileDialog {
    QString title;
    QString filter;
    QString startDir;
  };
  struct FolderDialog {
    QString prompt;
    QString startDir;
  };
  struct TopMost {
    QWidget* window;
    bool onTop;
  };

  ScriptedDesktop();
  ~ScriptedDesktop() override;
  ScriptedDesktop(const ScriptedDesktop&) = delete;
  ScriptedDesktop& operator=(const ScriptedDesktop&) = delete;

  // --- the script
  std::deque<bool> confirmAnswers;
  std::deque<QStringList> openFilesAnswers;
  std::deque<std::optional<QString>> browseFolderAnswers;
  std::deque<std::optional<platform::FontChoice>> fontAnswers;

  // --- what happened
  std::vector<Box> messages;
  std::vector<Box> confirmations;
  std::vector<FileDialog> openFilesAsked;
  std::vector<FolderDialog> browseFolderAsked;
  std::vector<platform::FontChoice> fontAsked;
  std::vector<TopMost> stayOnTop;
  int beeps = 0;
  QString clipboard;  // the fake clipboard; tests may preset it

  void ShowMessage(const QString& text, const QString& caption = {}) override;
  bool Confirm(const QString& text, const QString& caption) override;
  void Beep() override;
  QString ClipboardText() override;
  void SetClipboardText(const QString& text) override;
  QStringList OpenFiles(const QString& title, const QString& filter,
                        const QString& startDir) override;
  std::optional<QString> BrowseFolder(const QString& prompt, const QString& startDir) override;
  std::optional<platform::FontChoice> ChooseFont(const platform::FontChoice& current) override;
  void SetStayOnTop(QWidget* window, bool onTop) override;

 private:
  void CheckThread(const char* call) const;

  std::thread::id owner_;
};

}  // namespace testing_support
