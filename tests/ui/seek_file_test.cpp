/*
 * Drives TSeekFileThread searches over real folders made by the fixture, then checks three things:
 * the form's list, the message boxes recorded by the desktop double, and the progress window. Each
 * search goes through Search. It starts the search, checks at once that the main window is
 * disabled and the wait window shown, then runs events until no search is left running. Tests that
 * reuse one form between cases empty the list with PopupMenu_InitClick and clear the recorded
 * messages, since both carry over from the previous search. Expected lists are written in
 * case-insensitive path order.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <string>
#include <vector>

#include "main_form_fixture.h"
#include "ui/seek_file_thread.h"
#include "ui/wait_form.h"

namespace {

// One entry per line, so a failure shows readable paths.
std::string Lines(const QStringList& entries) {
  return entries.join(u'\n').toStdString();
}

// Fixture paths come back as std::string; list entries are QString.
QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// The text expected when the list is full. It uses the program's CR line ends and is compared as a
// whole, so it must match the program's text exactly.
const char kLimitText[] =
    "申し訳ありませんがWindows 9xではOSの制限により\r"
    "ListBoxには32766行までしか追加できませんので、\r"
    "これより先は無視されてしまいます。";

class SeekFile : public MainFormFixture {
 protected:
  SeekFile() { programState().ExtensionPatterns = "*.wav"; }

  QListWidget& List() { return Child<QListWidget>(form, "ListBox"); }

  QStringList Entries() {
    QStringList entries;
    for (int i = 0; i < List().count(); ++i) entries << List().item(i)->text();
    return entries;
  }

  // Runs one search to its end; the window is disabled while it runs.
  void Search(std::uint8_t mode, const std::string& patterns, const std::string& folder) {
    TSeekFileThread::Start(mode, true, patterns, folder);
    // Checked before any event is processed, so Start itself must disable the window and show the
    // wait window.
    EXPECT_FALSE(form.isEnabled());
    EXPECT_TRUE(wait.isVisible());
    WaitForSearches();
  }

  void WaitForSearches() {
    // An ASSERT in a helper returns only from the helper, so the caller's later checks still run
    // if the wait fails.
    ASSERT_TRUE(
        testing_support::ProcessEventsUntil([] { return TSeekFileThread::Running() == 0; }));
    // When the count reaches zero, the last search to end must have re-enabled the window and
    // hidden the wait window.
    EXPECT_TRUE(form.isEnabled());
    EXPECT_FALSE(wait.isVisible());
  }

  std::vector<QString> MessageTexts() const {
    std::vector<QString> texts;
    // Only the texts are kept; captions are not compared.
    for (const auto& box : desktop.messages) texts.push_back(box.text);
    return texts;
  }

  TForm_Main form;
  TForm_Wait wait;
};

// A tree with hidden entries, a folder named like a wave file and a link back up.
class SeekFileTree : public SeekFile {
 protected:
  // The tree has two traps. The link a/up points back at root, so a walk that followed links would
  // not end. The folder .cache holds a match that only a walk into hidden folders would find.
  SeekFileTree() {
    top = Q(dir.Write("root/top.wav", "x"));
    hiddenFile = Q(dir.Write("root/.hidden.wav", "x"));
    upper = Q(dir.Write("root/UPPER.WAV", "x"));
    dir.Write("root/notes.txt", "x");
    dir.MakeFolder("root/take.wav");
    first = Q(dir.Write("root/a/first.wav", "x"));
    second = Q(dir.Write("root/b/second.wav", "x"));
    deep = Q(dir.Write("root/a/c/deep.wav", "x"));
    dir.Write("root/.cache/skipped.wav", "x");
    // symlink returns 0 on success.
    EXPECT_EQ(symlink("..", dir.File("root/a/up").c_str()), 0);
  }
  QString top, hiddenFile, upper, first, second, deep;
};

TEST_F(SeekFileTree, SubfoldersComeBreadthFirstWithoutHiddenOrLinkedOnes) {
  // Paths are relative to the start and end in a slash. The first level (a, b, take.wav) comes
  // before the second (a/c), and the folder take.wav counts as a folder despite its name.
  const std::vector<std::string> expected = {"a/", "b/", "take.wav/", "a/c/"};
  EXPECT_EQ(TSeekFileThread::ListSubDirectories(dir.File("root")), expected);
  EXPECT_EQ(TSeekFileThread::ListSubDirectories(dir.File("root") + "/"), expected);
  // A start folder that does not exist gives an empty list, not an error.
  EXPECT_TRUE(TSeekFileThread::ListSubDirectories(dir.File("missing")).empty());
}

TEST_F(SeekFileTree, OneFolderSearchFindsMatchingEntriesAtTheTopOnly) {
  Search(TSeekFileThread::kOneFolder, "*.wav", dir.File("root"));
  // The folder take.wav was found too, and the final check took it out again.
  EXPECT_EQ(Lines(Entries()), Lines(QStringList({hiddenFile, top, upper})));
  // Nothing is reported when at least one entry was found.
  EXPECT_TRUE(desktop.messages.empty());
  EXPECT_EQ(wait.ProgressBar_All()->value(), 1);  // one scan per pattern
  EXPECT_EQ(wait.windowTitle(), QStringLiteral("ファイル読込中…"));
}

TEST_F(SeekFileTree, WholeTreeSearchWalksEveryVisibleFolderOnce) {
  // '|' separates patterns. The top-level .hidden.wav is still listed, so only hidden folders are
  // skipped, not hidden files.
  Search(TSeekFileThread::kWholeTree, "*.wav|*.WAV", dir.File("root"));
  // Each file is found twice (two patterns); the check leaves one of each.
  EXPECT_EQ(Lines(Entries()), Lines(QStringList({hiddenFile, deep, first, second, top, upper})));
  // Five folders (the start and four below it) times two patterns, and the bar ends full.
  EXPECT_EQ(wait.ProgressBar_All()->maximum(), 10);
  EXPECT_EQ(wait.ProgressBar_All()->value(), 10);
}

TEST_F(SeekFileTree, EveryFormOfTheStartFolderFindsTheSame) {
  std::string backslashed = dir.File("root");
  // Turns every slash into a backslash; the search must accept this form with or without a
  // trailing separator.
  for (char& c : backslashed) c = c == '/' ? '\\' : c;
  for (const std::string& start :
       {dir.File("root"), dir.File("root") + "/", backslashed, backslashed + "\\"}) {
    SCOPED_TRACE(start);
    // Empties the list, otherwise the previous pass's entry would still be there.
    form.PopupMenu_InitClick();
    // top.* matches top.wav but not the folder take.wav.
    Search(TSeekFileThread::kOneFolder, "top.*", start);
    EXPECT_EQ(Lines(Entries()), Lines(QStringList({top})));
  }
}

TEST_F(SeekFile, NothingFoundNamesEveryPattern) {
  dir.Write("empty/readme.txt", "x");
  // The message lists each pattern followed by CR LF, then CR and a fixed sentence. A trailing '|'
  // adds an empty pattern, so "*.wav|*.mp3|" gives three lines, the last one blank. A missing
  // folder and an unknown mode give the same message as an empty folder.
  const struct {
    std::uint8_t mode;
    const char* patterns;
    const char* folder;
    const char* message;
  } cases[] = {
      {TSeekFileThread::kOneFolder, "*.wav", "empty", "*.wav\r\n\ris not found at all.."},
      {TSeekFileThread::kWholeTree, "*.wav|*.mp3|", "empty",
       "*.wav\r\n*.mp3\r\n\r\n\ris not found at all.."},
      {TSeekFileThread::kWholeTree, "*.txt", "missing", "*.txt\r\n\ris not found at all.."},
      {0, "", "empty", "\r\n\ris not found at all.."},
      {7, "*.txt", "empty", "*.txt\r\n\ris not found at all.."},  // no such mode
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.patterns);
    // Each case expects exactly one box, so earlier ones are dropped.
    desktop.messages.clear();
    Search(c.mode, c.patterns, dir.File(c.folder));
    EXPECT_TRUE(Entries().isEmpty());
    EXPECT_EQ(MessageTexts(), std::vector<QString>({QString::fromUtf8(c.message)}));
  }
}

TEST_F(SeekFile, AFullListTakesNoMoreAndSaysSo) {
  dir.Write("three/1.wav", "x");
  dir.Write("three/2.wav", "x");
  dir.Write("three/3.wav", "x");
  dir.Write("two/1.wav", "x");
  dir.Write("two/2.wav", "x");
  // Whole-tree searches show the limit text as soon as an entry is refused. One-folder searches
  // show it only when another entry follows the refused one. In three, 1.wav fills the list, 2.wav
  // is refused and 3.wav brings the message; in two, the refused 2.wav is the last entry and
  // nothing is said.
  const struct {
    const char* name;
    std::uint8_t mode;
    const char* folder;
    const char* patterns;
    bool told;
  } cases[] = {
      {"whole tree: told at once", TSeekFileThread::kWholeTree, "two", "*.wav", true},
      {"one folder: told at the next entry", TSeekFileThread::kOneFolder, "three", "*.wav", true},
      {"one folder: rejected entry was the last", TSeekFileThread::kOneFolder, "two", "*.wav",
       false},
      // The search ends after the pattern whose entry was turned away.
      {"one folder: no further pattern is searched", TSeekFileThread::kOneFolder, "three",
       "1.wav|2.wav|3.wav", false},
  };
  QStringList filler;
  // One short of kListLimit, so exactly one found file fits. The paths do not exist, so the final
  // check removes them again.
  for (int i = 0; i < TSeekFileThread::kListLimit - 1; ++i) {
    // Zero-padded to five digits, e.g. /no/such/00042.wav.
    filler << QStringLiteral("/no/such/%1.wav").arg(i, 5, 10, QLatin1Char('0'));
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    form.PopupMenu_InitClick();
    form.AddEntries(filler);
    desktop.messages.clear();
    Search(c.mode, c.patterns, dir.File(c.folder));
    // Exactly one entry went in before the list was full; the filler was checked away.
    EXPECT_EQ(Lines(Entries()), Lines(QStringList({Q(dir.File(c.folder) + "/1.wav")})));
    EXPECT_EQ(MessageTexts(), c.told ? std::vector<QString>({QString::fromUtf8(kLimitText)})
                                     : std::vector<QString>());
  }
}

// Two searches run side by side. The window stays disabled until both have ended, and both
// searches' finds end up in the same list.
TEST_F(SeekFile, SeveralSearchesAtOnceAllFillTheList) {
  const QString one = Q(dir.Write("one/x/a.wav", "x"));
  const QString two = Q(dir.Write("two/y/b.wav", "x"));
  TSeekFileThread::Start(TSeekFileThread::kWholeTree, true, "*.wav", dir.File("one"));
  TSeekFileThread::Start(TSeekFileThread::kWholeTree, true, "*.wav", dir.File("two"));
  // Read right after the starts, before any event is processed.
  EXPECT_EQ(TSeekFileThread::Running(), 2);
  EXPECT_FALSE(form.isEnabled());
  WaitForSearches();
  EXPECT_EQ(Lines(Entries()), Lines(QStringList({one, two})));
  EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(SeekFile, ProgressWindowOffersNoCloseAndOnlyTheProgramClosesIt) {
  EXPECT_FALSE(wait.windowFlags().testFlag(Qt::WindowCloseButtonHint));
  // Prepare sets the caption and shows the window.
  wait.Prepare(QStringLiteral("caption"));
  EXPECT_EQ(wait.windowTitle(), QStringLiteral("caption"));
  EXPECT_EQ(wait.Label_All()->text(), QStringLiteral("全体の進行状況"));
  EXPECT_EQ(wait.Label_One()->text(), QStringLiteral("単体の進行状況"));
  // Shrunk so that the per-item label and bar lie outside the client area.
  EXPECT_LT(wait.height(), wait.Label_One()->y());
  EXPECT_GT(wait.height(), wait.ProgressBar_All()->geometry().bottom());
  EXPECT_TRUE(wait.isVisible());
  // Without a close button, only the program's own call to close hides the window.
  wait.close();
  EXPECT_FALSE(wait.isVisible());
}

}  // namespace
