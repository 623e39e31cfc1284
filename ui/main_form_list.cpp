// List editing: adding by dialog, search, drop and paste; copy, delete, empty, select
// all, the list font, and the clean-up CheckList that most commands run.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QListWidget>
#include <QMimeData>
#include <QRegularExpression>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QUrl>
#include <algorithm>
#include <string>
#include <vector>

#include "core/path_text.h"
#include "core/wildcard.h"
#include "platform/desktop.h"
#include "ui/main_form.h"
#include "ui/program_state.h"
#include "ui/seek_file_thread.h"
#include "ui_main_form.h"

namespace {

// Gives every row the same width, the list's horizontal extent, so the view scrolls to
// the widest entry without measuring each row again after every insertion.
class ListExtentDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void SetExtent(int extent) {
    extent_ = extent;
    emit sizeHintChanged(QModelIndex());
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setWidth(std::max(size.width(), extent_));
    return size;
  }

 private:
  int extent_ = 0;
};

// Case-blind order; byte order breaks ties so equal entries always end up side by side,
// where CheckList finds them.
bool EntryLess(const QString& a, const QString& b) {
  const int caseBlind = QString::compare(a, b, Qt::CaseInsensitive);
  return caseBlind != 0 ? caseBlind < 0 : a < b;
}

QStringList Entries(const QListWidget& list) {
  QStringList entries;
  entries.reserve(list.count());
  for (int i = 0; i < list.count(); ++i) entries << list.item(i)->text();
  return entries;
}

std::vector<int> SelectedRows(const QListWidget& list) {
  std::vector<int> rows;
  for (int i = 0; i < list.count(); ++i) {
    if (list.item(i)->isSelected()) rows.push_back(i);
  }
  return rows;
}

// The focused entry: the one last clicked or moved to, else the first.
int FocusedRow(const QListWidget& list) {
  return std::max(list.currentRow(), 0);
}

// Removes the marked rows in runs from the bottom up, one model change per run, so the
// other rows keep their selection.
void RemoveRows(QListWidget& list, const std::vector<bool>& remove) {
  int end = static_cast<int>(remove.size());
  while (end > 0) {
    if (!remove[end - 1]) {
      --end;
      continue;
    }
    int start = end - 1;
    while (start > 0 && remove[start - 1]) --start;
    list.model()->removeRows(start, end - start);
    end = start;
  }
}

std::string DirectoryPart(const std::string& path) {
  return path.substr(0, DirectoryPartLength(path));
}

}  // namespace

void TForm_Main::PrepareList() {
  // The list keeps its own order (Qt's sorting is case-sensitive) and uniform row sizes,
  // which keeps insertion cheap with tens of thousands of entries.
  QListWidget& list = *ui_->ListBox;
  list.setSortingEnabled(false);
  list.setUniformItemSizes(true);
  list.setTextElideMode(Qt::ElideNone);
  list.setItemDelegate(new ListExtentDelegate(&list));
}

void TForm_Main::CheckList() {
  QListWidget& list = *ui_->ListBox;
  const int count = list.count();
  std::vector<std::string> paths;
  paths.reserve(count);
  for (int i = 0; i < count; ++i) paths.push_back(list.item(i)->text().toStdString());
  const std::vector<char> exists = ExistingFiles(paths);
  std::vector<bool> remove(count, false);
  int longest = -1;
  std::size_t longestBytes = 0;
  const std::string* previousKept = nullptr;
  for (int i = 0; i < count; ++i) {
    const std::string& entry = paths[i];
    // Measured before the tests, so an entry removed here may still set the extent.
    if (entry.size() > longestBytes) {
      longestBytes = entry.size();
      longest = i;
    }
    if (!exists[i] || (previousKept != nullptr && entry == *previousKept)) {
      remove[i] = true;
    } else {
      previousKept = &entry;
    }
  }
  const QString longestText = longest < 0 ? QString() : list.item(longest)->text();
  RemoveRows(list, remove);
  // The row draws its text inside a margin on each side, and the list has borders and a
  // vertical scroll bar beside its rows.
  const int textMargins = 2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
  const int border = list.width() - list.viewport()->width();
  auto& extent = static_cast<ListExtentDelegate&>(*list.itemDelegate());
  extent.SetExtent(QFontMetrics(list.font()).horizontalAdvance(longestText) + textMargins + border);
}

void TForm_Main::AddEntry(const QString& path) {
  QListWidget& list = *ui_->ListBox;
  int low = 0;
  int high = list.count();
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (EntryLess(path, list.item(middle)->text())) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  list.insertItem(low, path);
}

void TForm_Main::AddEntries(const QStringList& lines) {
  QListWidget& list = *ui_->ListBox;
  QStringList entries = Entries(list);
  for (const QString& line : lines) {
    if (!line.isEmpty()) entries << line;
  }
  std::stable_sort(entries.begin(), entries.end(), EntryLess);
  list.clear();
  list.addItems(entries);
}

void TForm_Main::ListBoxClick() {
  if (JobRunning()) return;
  CheckList();
}

void TForm_Main::Button_DataClick() {
  if (JobRunning()) return;
  CheckList();
  switch (radioGroupFile_->ItemIndex()) {
    case 0:
      PopupMenu_AddFilesClick();
      break;
    case TSeekFileThread::kOneFolder:
    case TSeekFileThread::kWholeTree:
      PopupMenu_AddDirClick(radioGroupFile_->ItemIndex());
      break;
    default:
      break;  // no add method chosen
  }
}

void TForm_Main::PopupMenu_AddFilesClick() {
  if (JobRunning()) return;
  auto& state = programState();
  std::string startDir = state.LastDir;
  if (startDir.size() > 1 && (startDir.back() == '/' || startDir.back() == '\\')) {
    startDir.pop_back();
  }
  const QStringList chosen = platform::desktop().OpenFiles(
      QStringLiteral("Select the target file."), QStringLiteral("Wave Files(*.wav)"),
      QString::fromStdString(startDir));
  if (!chosen.isEmpty()) {
    QStringList lines;
    for (const QString& file : chosen)
      lines << QString::fromStdString(ToSlashes(file.toStdString()));
    AddEntries(lines);
    state.LastDir = DirectoryPart(chosen.back().toStdString());
  }
  CheckList();
}

void TForm_Main::PopupMenu_AddDirClick(int tag) {
  if (JobRunning()) return;
  auto& state = programState();
  // The radio group shows the chosen way of searching while the browser is open.
  const int remembered = radioGroupFile_->ItemIndex();
  radioGroupFile_->SetItemIndex(tag);
  state.LastDir.clear();
  const std::optional<QString> folder = platform::desktop().BrowseFolder(
      QStringLiteral("検索するディレクトリを選択して下さい。"), QString());
  if (folder) {
    state.LastDir = folder->toStdString();
    TSeekFileThread::Start(static_cast<std::uint8_t>(radioGroupFile_->ItemIndex()), true,
                           state.ExtensionPatterns, state.LastDir);
  }
  radioGroupFile_->SetItemIndex(remembered);
}

void TForm_Main::WMDropFiles(const QStringList& paths) {
  if (JobRunning()) return;
  auto& state = programState();
  std::vector<std::string> patternExtensions;
  for (const std::string& pattern : SplitPatterns(state.ExtensionPatterns, TrailingEmpty::Drop)) {
    patternExtensions.push_back(ExtensionOf(pattern));
  }
  std::vector<std::string> files;
  std::vector<std::string> folders;
  if (!patternExtensions.empty()) {
    for (const QString& item : paths) {
      const std::string name = item.toStdString();
      const std::string extension = AsciiLower(ExtensionOf(name));
      const bool isFolder = IsExistingFolder(name);
      // A pattern's extension is compared as written; only the dropped name is lowered.
      const bool sameAsOne = std::find(patternExtensions.begin(), patternExtensions.end(),
                                       extension) != patternExtensions.end();
      const bool anyExtension = std::find(patternExtensions.begin(), patternExtensions.end(),
                                          ".*") != patternExtensions.end();
      const bool differsFromOne =
          std::any_of(patternExtensions.begin(), patternExtensions.end(),
                      [&](const std::string& pattern) { return pattern != extension; });
      if (sameAsOne || (!isFolder && anyExtension)) files.push_back(name);
      if (isFolder && differsFromOne) folders.push_back(name);
    }
  }
  if (!files.empty()) {
    QStringList lines;
    for (const std::string& file : files) lines << QString::fromStdString(ToSlashes(file));
    AddEntries(lines);
  }
  for (const std::string& folder : folders) {
    TSeekFileThread::Start(static_cast<std::uint8_t>(radioGroupFile_->ItemIndex()), true,
                           state.ExtensionPatterns, ToSlashes(folder));
  }
  if (!folders.empty()) {
    state.LastDir = FolderWithSlash(folders.back());
  } else if (!files.empty()) {
    state.LastDir = DirectoryPart(files.back());
  }
  CheckList();
}

void TForm_Main::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls() && !JobRunning()) event->acceptProposedAction();
}

void TForm_Main::dropEvent(QDropEvent* event) {
  QStringList paths;
  for (const QUrl& url : event->mimeData()->urls()) {
    if (url.isLocalFile()) paths << url.toLocalFile();
  }
  event->acceptProposedAction();
  WMDropFiles(paths);
}

void TForm_Main::PopupMenu_CopyClick() {
  const QListWidget& list = *ui_->ListBox;
  if (list.count() == 0) return;
  QString text;
  for (const int row : SelectedRows(list)) text += list.item(row)->text() + QStringLiteral("\r\n");
  platform::desktop().SetClipboardText(text);
}

void TForm_Main::PopupMenu_PasteClick() {
  if (JobRunning()) return;
  const QString text = platform::desktop().ClipboardText();
  if (text.isEmpty()) return;
  static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
  AddEntries(text.split(lineEnd));
  CheckList();
}

void TForm_Main::PopupMenu_DeleteClick() {
  if (JobRunning()) return;
  QListWidget& list = *ui_->ListBox;
  const std::vector<int> selected = SelectedRows(list);
  std::vector<bool> remove(list.count(), false);
  if (selected.size() == 1) {
    // One selected entry: the focused one goes, which may be another after a Ctrl+click.
    if (list.count() > 0) remove[FocusedRow(list)] = true;
  } else {
    for (const int row : selected) remove[row] = true;
  }
  RemoveRows(list, remove);
  CheckList();
}

void TForm_Main::PopupMenu_InitClick() {
  if (JobRunning()) return;
  ui_->ListBox->clear();
}

void TForm_Main::PopupMenu_SelectClick() {
  QListWidget& list = *ui_->ListBox;
  list.selectAll();
  if (list.count() > 0) {
    list.selectionModel()->setCurrentIndex(list.model()->index(0, 0),
                                           QItemSelectionModel::NoUpdate);
  }
}

void TForm_Main::PopupMenu_FontClick() {
  QListWidget& list = *ui_->ListBox;
  const platform::FontChoice current{list.font(), list.palette().color(QPalette::Text)};
  if (const std::optional<platform::FontChoice> chosen = platform::desktop().ChooseFont(current)) {
    list.setFont(chosen->font);
    QPalette palette = list.palette();
    palette.setColor(QPalette::Text, chosen->color);
    list.setPalette(palette);
  }
  if (!JobRunning()) CheckList();
}
