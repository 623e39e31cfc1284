/*
 * Implements the scripted desktop. Every call first checks that it runs on the creating thread,
 * then records its arguments. Dialogs that need an answer take it from their deque through Next,
 * which falls back to a cancelled value and a non-fatal failure when the script has run out. The
 * destructor checks that every queued answer was used, so both too few and too many dialogs fail
 * the test.
 */
#include "support/scripted_desktop.h"

#include <gtest/gtest.h>

namespace testing_support {
namespace {

// Takes the next scripted answer, or fails the test and gives `cancelled`.
template <typename Answer>
Answer Next(std::deque<Answer>& script, const char* dialog, const QString& about,
            Answer cancelled) {
  // An empty script means the code asked for more dialogs than the test expected. The test is
  // marked failed but keeps running, and the caller gets the cancel value (false, an empty list or
  // nullopt).
  if (script.empty()) {
    ADD_FAILURE() << "unexpected " << dialog << " with no scripted answer: " << about.toStdString();
    return cancelled;
  }
  // The answer is moved out before it is popped, because pop_front destroys the element at the
  // front.
  Answer answer = std::move(script.front());
  script.pop_front();
  return answer;
}

}  // namespace

ScriptedDesktop::ScriptedDesktop() : owner_(std::this_thread::get_id()) {}

// Any answer left in a deque means the code under test asked fewer times than scripted.
// EXPECT_TRUE only records the failure and does not throw, which matters inside a destructor.
ScriptedDesktop::~ScriptedDesktop() {
  EXPECT_TRUE(confirmAnswers.empty()) << "scripted confirmation answers left unused";
  EXPECT_TRUE(openFilesAnswers.empty()) << "scripted open-file answers left unused";
  EXPECT_TRUE(browseFolderAnswers.empty()) << "scripted folder answers left unused";
  EXPECT_TRUE(fontAnswers.empty()) << "scripted font answers left unused";
}

void ScriptedDesktop::CheckThread(const char* call) const {
  if (std::this_thread::get_id() != owner_) {
    ADD_FAILURE() << "desktop call " << call << " made from a worker thread";
  }
}

void ScriptedDesktop::ShowMessage(const QString& text, const QString& caption) {
  CheckThread("ShowMessage");
  messages.push_back({text, caption});
}

bool ScriptedDesktop::Confirm(const QString& text, const QString& caption) {
  CheckThread("Confirm");
  // The box is recorded before the answer is taken, so it appears in confirmations even when the
  // script is empty.
  confirmations.push_back({text, caption});
  return Next(confirmAnswers, "confirmation box", text, false);
}

void ScriptedDesktop::Beep() {
  CheckThread("Beep");
  ++beeps;
}

QString ScriptedDesktop::ClipboardText() {
  CheckThread("ClipboardText");
  return clipboard;
}

void ScriptedDesktop::SetClipboardText(const QString& text) {
  CheckThread("SetClipboardText");
  clipboard = text;
}

QStringList ScriptedDesktop::OpenFiles(const QString& title, const QString& filter,
                                       const QString& startDir) {
  CheckThread("OpenFiles");
  openFilesAsked.push_back({title, filter, startDir});
  return Next(openFilesAnswers, "open-file dialog", title, QStringList{});
}

std::optional<QString> ScriptedDesktop::BrowseFolder(const QString& prompt,
                                                     const QString& startDir) {
  CheckThread("BrowseFolder");
  browseFolderAsked.push_back({prompt, startDir});
  return Next(browseFolderAnswers, "folder browser", prompt, std::optional<QString>{});
}

std::optional<platform::FontChoice> ScriptedDesktop::ChooseFont(
    const platform::FontChoice& current) {
  CheckThread("ChooseFont");
  fontAsked.push_back(current);
  // The current font's family identifies the dialog in the failure message.
  return Next(fontAnswers, "font dialog", current.font.family(),
              std::optional<platform::FontChoice>{});
}

void ScriptedDesktop::SetStayOnTop(QWidget* window, bool onTop) {
  CheckThread("SetStayOnTop");
  stayOnTop.push_back({window, onTop});
}

}  // namespace testing_support
