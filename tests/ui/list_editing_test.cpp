/*
 * Tests how the main window's list gains, loses and cleans its entries. Entries arrive through
 * AddEntries, AddEntry, dialogs scripted through desktop, clipboard paste, folder searches and
 * drops, and CheckList is what removes duplicates and non-files. Each test makes its files under
 * dir, and the fixture fixes the extension pattern to *.wav and clears LastDir first. Folder
 * searches run on TSeekFileThread, so tests that start one wait until no search is running before
 * checking the list.
 */
#include <gtest/gtest.h>

#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QScrollBar>
#include <QUrl>
#include <filesystem>

#include "main_form_fixture.h"
#include "ui/seek_file_thread.h"
#include "ui/wait_form.h"

namespace {

// One entry per line, so a failure shows readable paths.
std::string Lines(const QStringList& entries) {
  // Joining with newlines lets a failed EXPECT_EQ print one path per line.
  return entries.join(u'\n').toStdString();
}

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

class ListEditing : public MainFormFixture {
 protected:
  ListEditing() {
    auto& state = programState();
    // The pattern shows up in the dialog filter and in the not-found message that later tests
    // expect.
    state.ExtensionPatterns = "*.wav";
    // Clearing LastDir makes a dialog's start folder depend only on what each test sets.
    state.LastDir.clear();
  }

  QListWidget& List() { return Child<QListWidget>(form, "ListBox"); }

  QStringList Entries() {
    QStringList entries;
    for (int i = 0; i < List().count(); ++i) entries << List().item(i)->text();
    return entries;
  }

  // A drop of these paths as a file manager sends it: file URLs in the mime data.
  void Drop(const QStringList& paths) {
    QMimeData data;
    QList<QUrl> urls;
    // Each path becomes a file URL, the form a file manager puts in a drop.
    for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    // Straight to the window's event handler: the application only routes drops that its
    // own drag manager started.
    QObject& window = form;
    // The enter event must be accepted before the drop, and the check below asserts that.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // QObject::event is public, so calling it through a QObject reference reaches the widget's own
    // event handler by virtual dispatch.
    window.event(&enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    window.event(&drop);
  }

  void WaitForSearches() {
    // Running() counts the live search threads; zero means every search has delivered its results.
    ASSERT_TRUE(
        testing_support::ProcessEventsUntil([] { return TSeekFileThread::Running() == 0; }));
  }

  TForm_Main form;
  TForm_Wait wait;
};

TEST_F(ListEditing, EntriesSortWithoutRegardToCaseAndEqualOnesMeetForTheCheck) {
  const QString a = Q(dir.Write("a.wav", "x"));
  const QString upperA = Q(dir.Write("A.WAV", "x"));
  const QString b = Q(dir.Write("B.wav", "x"));
  // Adding neither removes duplicates nor checks files, so all five entries stay until CheckList
  // runs.
  form.AddEntries({b, a});
  form.AddEntry(upperA);
  form.AddEntry(a);  // byte for byte the same as an entry already there
  form.AddEntries({upperA});
  // Sorting ignores case, and equal names end up next to each other, with the upper-case name
  // before the lower-case one.
  EXPECT_EQ(Lines(Entries()), Lines(QStringList({upperA, upperA, a, a, b})));
  // After sorting, the check removes only exact copies, which are now next to each other.
  form.CheckList();
  // Case-only differences stay side by side; exact copies go.
  EXPECT_EQ(Lines(Entries()), Lines(QStringList({upperA, a, b})));
}

TEST_F(ListEditing, CheckListKeepsOnlyExistingFilesOnce) {
  const QString kept = Q(dir.Write("kept.wav", "x"));
  const QString folder = Q(dir.MakeFolder("folder.wav"));
  const QString missing = Q(dir.File("missing.wav"));
  // The check drops the folder whose name ends in .wav, the missing file and the empty entry, and
  // collapses the three kept entries to one.
  form.AddEntries({kept, folder, missing, kept, kept});
  form.AddEntry(QString());  // an empty entry, as a pasted blank line would be
  form.CheckList();
  EXPECT_EQ(Lines(Entries()), Lines(QStringList({kept})));
}

TEST_F(ListEditing, CheckListLetsTheWidestEntryScrollIntoView) {
  // A 200-character name plus ".wav" makes an entry wider than the list.
  const QString longName = Q(dir.Write(std::string(200, 'n') + ".wav", "x"));
  form.show();
  form.AddEntries({longName});
  form.CheckList();
  QCoreApplication::processEvents();
  // After the check, the horizontal scroll range covers the widest entry.
  EXPECT_GT(List().horizontalScrollBar()->maximum(), 0);
  const int wide = List().horizontalScrollBar()->maximum();
  form.AddEntries({Q(dir.Write("s.wav", "x"))});
  form.PopupMenu_DeleteClick();  // nothing selected: removes nothing, runs the check
  QCoreApplication::processEvents();
  // The long entry is still the widest, so the range stays the same.
  EXPECT_EQ(List().horizontalScrollBar()->maximum(), wide);
}

TEST_F(ListEditing, AddByDialogStartsInLastDirAndRemembersTheChosenFolder) {
  const QString first = Q(dir.Write("in/one.wav", "x"));
  const QString second = Q(dir.Write("in/two.wav", "x"));
  form.AddEntries({first});
  // LastDir is stored with a trailing slash, but the dialog is asked to start at the folder
  // without it.
  programState().LastDir = dir.path() + "/start/";
  // The dialog returns second before first. The list ends up sorted and does not repeat first.
  desktop.openFilesAnswers.push_back({second, first});
  form.PopupMenu_AddFilesClick();
  ASSERT_EQ(desktop.openFilesAsked.size(), 1u);
  EXPECT_EQ(desktop.openFilesAsked[0].title, QStringLiteral("Select the target file."));
  EXPECT_EQ(desktop.openFilesAsked[0].filter, QStringLiteral("Wave Files(*.wav)"));
  EXPECT_EQ(desktop.openFilesAsked[0].startDir, Q(dir.path() + "/start"));
  EXPECT_EQ(Lines(Entries()), Lines(QStringList({first, second})));
  // LastDir becomes the folder of the chosen files, with a trailing slash.
  EXPECT_EQ(programState().LastDir, dir.path() + "/in/");
}

TEST_F(ListEditing, CancelledDialogKeepsLastDirButStillCleansTheList) {
  form.AddEntries({Q(dir.File("gone.wav"))});
  programState().LastDir = "/kept/";
  // An empty answer is a cancelled dialog.
  desktop.openFilesAnswers.push_back({});
  form.PopupMenu_AddFilesClick();
  // The check still runs and removes the entry for gone.wav, which does not exist.
  EXPECT_TRUE(Entries().isEmpty());
  EXPECT_EQ(programState().LastDir, "/kept/");
}

TEST_F(ListEditing, PasteKeepsOnlyLinesNamingExistingFiles) {
  const QString a = Q(dir.Write("a.wav", "x"));
  const QString b = Q(dir.Write("b.wav", "x"));
  QString backslashed = b;
  backslashed.replace(u'/', u'\\');
  // Lines are split on CRLF, CR or LF. Blank lines, lines of spaces and the missing file add
  // nothing, and a and b each end up listed once.
  desktop.clipboard =
      a + "\r\n\r\n" + backslashed + "\r" + Q(dir.File("missing.wav")) + "\n" + b + "\n\n   \r\n";
  form.PopupMenu_PasteClick();
  EXPECT_EQ(Lines(Entries()), Lines(QStringList({a, b})));
}

TEST_F(ListEditing, PasteWithoutClipboardTextChangesNothing) {
  const QString missing = Q(dir.File("missing.wav"));
  form.AddEntries({missing});
  desktop.clipboard.clear();
  form.PopupMenu_PasteClick();
  EXPECT_EQ(Lines(Entries()), Lines(QStringList({missing})));  // not even the check ran
}

TEST_F(ListEditing, CopyPutsTheSelectedEntriesInListOrder) {
  desktop.clipboard = QStringLiteral("before");
  form.PopupMenu_CopyClick();
  EXPECT_EQ(desktop.clipboard, QStringLiteral("before"));  // empty list: untouched

  form.AddEntries({"/c.wav", "/a.wav", "/b.wav"});
  form.PopupMenu_CopyClick();
  EXPECT_EQ(desktop.clipboard, QString());  // entries but none selected

  List().item(2)->setSelected(true);
  List().item(0)->setSelected(true);
  form.PopupMenu_CopyClick();
  // The output follows list order, not the order of selection, and each line ends in CRLF: rows 0
  // and 2 give /a.wav then /c.wav.
  EXPECT_EQ(desktop.clipboard, QStringLiteral("/a.wav\r\n/c.wav\r\n"));
}

TEST_F(ListEditing, DeleteWithOneSelectedRemovesTheFocusedEntry) {
  const QStringList files = {Q(dir.Write("a.wav", "x")), Q(dir.Write("b.wav", "x")),
                             Q(dir.Write("c.wav", "x"))};
  form.AddEntries(files);
  List().item(0)->setSelected(true);
  // Ctrl+click style: focus moves to another entry without selecting it.
  List().selectionModel()->setCurrentIndex(List().model()->index(2, 0),
                                           QItemSelectionModel::NoUpdate);
  // With one entry selected, the focused row is the one removed: c.wav goes even though a.wav
  // holds the selection.
  form.PopupMenu_DeleteClick();
  EXPECT_EQ(Lines(Entries()), Lines(QStringList({files[0], files[1]})));
}

TEST_F(ListEditing, DeleteWithSeveralSelectedRemovesThemAndKeepsTheRestSelected) {
  QStringList files;
  for (const char* name : {"a.wav", "b.wav", "c.wav", "d.wav", "e.wav"}) {
    files << Q(dir.Write(name, "x"));
  }
  form.AddEntries(files);
  // Rows 0, 1 and 3 are a, b and d, so c and e remain.
  for (int row : {0, 1, 3}) List().item(row)->setSelected(true);
  form.PopupMenu_DeleteClick();
  EXPECT_EQ(Lines(Entries()), Lines(QStringList({files[2], files[4]})));
  form.PopupMenu_DeleteClick();  // nothing selected now
  EXPECT_EQ(Lines(Entries()), Lines(QStringList({files[2], files[4]})));
}

TEST_F(ListEditing, SelectAllFocusesTheFirstAndInitEmpties) {
  form.AddEntries({"/b.wav", "/a.wav", "/c.wav"});
  List().setCurrentRow(2);
  // Select all also moves the current row to 0.
  form.PopupMenu_SelectClick();
  EXPECT_EQ(List().selectedItems().size(), 3);
  EXPECT_EQ(List().currentRow(), 0);
  form.PopupMenu_InitClick();
  EXPECT_EQ(List().count(), 0);
}

TEST_F(ListEditing, FontChoiceAppliesToTheList) {
  // The chosen font goes to the list, and the colour becomes the palette's Text colour.
  platform::FontChoice choice{QFont(QStringLiteral("Monospace")), QColor(Qt::darkRed)};
  choice.font.setPixelSize(21);
  desktop.fontAnswers.push_back(choice);
  form.PopupMenu_FontClick();
  ASSERT_EQ(desktop.fontAsked.size(), 1u);
  EXPECT_EQ(List().font().pixelSize(), 21);
  EXPECT_EQ(List().palette().color(QPalette::Text), QColor(Qt::darkRed));
  // A cancelled font dialog (nullopt) leaves the font as it was.
  desktop.fontAnswers.push_back(std::nullopt);
  form.PopupMenu_FontClick();
  EXPECT_EQ(List().font().pixelSize(), 21);
}

TEST_F(ListEditing, DataButtonFollowsTheAddMethod) {
  form.radioGroupFile().SetItemIndex(-1);
  // With the method at index -1, neither a file dialog nor a folder browser is asked for.
  form.Button_DataClick();  // no method: no dialog at all
  EXPECT_TRUE(desktop.openFilesAsked.empty());
  EXPECT_TRUE(desktop.browseFolderAsked.empty());

  // Method 0 opens the file dialog.
  form.radioGroupFile().SetItemIndex(0);
  desktop.openFilesAnswers.push_back({});
  form.Button_DataClick();
  EXPECT_EQ(desktop.openFilesAsked.size(), 1u);
}

TEST_F(ListEditing, AddByFolderSearchesTheChosenFolderAndRestoresTheMethod) {
  const QString top = Q(dir.Write("music/top.wav", "x"));
  const QString deep = Q(dir.Write("music/sub/deep.wav", "x"));
  form.radioGroupFile().SetItemIndex(0);
  programState().LastDir = "/old/";
  desktop.browseFolderAnswers.push_back(Q(dir.File("music")));
  // kWholeTree searches subfolders as well.
  form.PopupMenu_AddDirClick(TSeekFileThread::kWholeTree);
  // The window stays disabled while the search runs, and the add method is already back at 0.
  EXPECT_FALSE(form.isEnabled());
  EXPECT_EQ(form.radioGroupFile().ItemIndex(), 0);
  WaitForSearches();
  ASSERT_EQ(desktop.browseFolderAsked.size(), 1u);
  EXPECT_EQ(desktop.browseFolderAsked[0].prompt,
            QStringLiteral("検索するディレクトリを選択して下さい。"));
  // Full paths sort "music/sub/deep.wav" before "music/top.wav" because 's' comes before 't'.
  EXPECT_EQ(Lines(Entries()), Lines(QStringList({deep, top})));
  // A folder chosen in the browser is stored without a trailing slash, unlike a dropped folder.
  EXPECT_EQ(programState().LastDir, dir.File("music"));
  EXPECT_TRUE(form.isEnabled());

  desktop.browseFolderAnswers.push_back(std::nullopt);
  form.PopupMenu_AddDirClick(TSeekFileThread::kOneFolder);
  // Cancelling the browser empties LastDir and starts no search.
  EXPECT_EQ(programState().LastDir, "");  // a cancelled browser leaves it empty
  EXPECT_EQ(TSeekFileThread::Running(), 0);
}

struct DropCase {
  const char* name;
  const char* patterns;
  const char* item;  // made as a file, or as an empty folder when it ends in "/"
  bool added;
  bool searched;  // an empty folder searched tells that nothing was found
};

TEST_F(ListEditing, DropTakesFilesByTheirExtension) {
  // Only the file name's case is ignored: LOUD.WAV matches *.wav, but *.WAV matches no lower-case
  // name. The extension is whatever follows the last dot, so take:1.wav matches and take.1:wav
  // does not. A folder is never listed; with *.* it is searched and brings the one not-found
  // message.
  const DropCase cases[] = {
      {"capital extension", "*.wav", "LOUD.WAV", true, false},
      {"other extension", "*.wav", "notes.txt", false, false},
      {"any extension pattern", "*.wav|*.*", "notes.txt", true, false},
      {"capital pattern", "*.WAV", "quiet.wav", false, false},
      {"colon inside a name", "*.wav", "take:1.wav", true, false},
      {"colon before the dot only", "*.wav", "take.1:wav", false, false},
      {"folder named like a file", "*.wav", "take.wav/", false, false},
      {"folder with an any pattern", "*.*", "folder.d/", false, true},
  };
  for (const DropCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The list and the messages are reset so that each case is judged alone.
    form.PopupMenu_InitClick();
    desktop.messages.clear();
    programState().ExtensionPatterns = c.patterns;
    std::string item = c.item;
    const bool isFolder = item.back() == '/';
    if (isFolder) item.pop_back();
    const std::string path = isFolder ? dir.MakeFolder(item) : dir.Write(item, "x");
    Drop({Q(path)});
    WaitForSearches();
    EXPECT_EQ(Lines(Entries()), Lines(c.added ? QStringList({Q(path)}) : QStringList()));
    EXPECT_EQ(desktop.messages.size(), c.searched ? 1u : 0u);
    // Removing the item keeps it out of the cases that follow.
    std::filesystem::remove_all(path);
  }
}

TEST_F(ListEditing, DroppedFolderIsSearchedWithTheChosenMethodAndRemembered) {
  const QString top = Q(dir.Write("drop/top.wav", "x"));
  dir.Write("drop/sub/deep.wav", "x");
  const QString file = Q(dir.Write("loose/file.wav", "x"));
  // kOneFolder searches only the dropped folder itself.
  form.radioGroupFile().SetItemIndex(TSeekFileThread::kOneFolder);
  Drop({file, Q(dir.File("drop"))});
  WaitForSearches();
  // sub/deep.wav is not found at one level. "drop/top.wav" sorts before "loose/file.wav".
  EXPECT_EQ(Lines(Entries()), Lines(QStringList({top, file})));  // one level only
  // A dropped folder becomes LastDir with a trailing slash.
  EXPECT_EQ(programState().LastDir, dir.File("drop") + "/");

  form.PopupMenu_InitClick();
  Drop({file});
  // Dropping a single file sets LastDir to that file's folder and shows no message.
  EXPECT_EQ(programState().LastDir, dir.File("loose") + "/");
  EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(ListEditing, DropWithoutAddMethodSearchesNothingAndSaysSo) {
  form.radioGroupFile().SetItemIndex(-1);
  dir.Write("drop/top.wav", "x");
  Drop({Q(dir.File("drop"))});
  WaitForSearches();
  EXPECT_TRUE(Entries().isEmpty());
  ASSERT_EQ(desktop.messages.size(), 1u);
  // The not-found message names the patterns that were searched.
  EXPECT_EQ(desktop.messages[0].text, QStringLiteral("*.wav\r\n\ris not found at all.."));
  // The window is enabled again even though no search ran.
  EXPECT_TRUE(form.isEnabled());
}

}  // namespace
