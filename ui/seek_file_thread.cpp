#include "ui/seek_file_thread.h"

#include <sys/resource.h>
#include <unistd.h>

#include <QListWidget>
#include <QProgressBar>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <thread>

#include "core/path_text.h"
#include "core/wildcard.h"
#include "platform/desktop.h"
#include "platform/hand_over_pacer.h"
#include "platform/run_on_ui_thread.h"
#include "platform/system_info.h"
#include "ui/main_form.h"
#include "ui/wait_form.h"
#include "ui_main_form.h"

namespace {

// UI thread only.
int running = 0;

constexpr char kLimitMessage[] =
    "申し訳ありませんがWindows 9xではOSの制限により\r"
    "ListBoxには32766行までしか追加できませんので、\r"
    "これより先は無視されてしまいます。";

// The search runs a little below the program's other threads (two nice steps, as far
// below normal as the lowest thread priority of a desktop program goes), not at idle
// level, where a busy machine would starve it for minutes.
void LowerThisThreadsPriority() {
  const auto thread = static_cast<id_t>(gettid());
  errno = 0;
  const int current = getpriority(PRIO_PROCESS, thread);
  if (errno == 0) setpriority(PRIO_PROCESS, thread, current + 2);
}

}  // namespace

void TSeekFileThread::Start(std::uint8_t mode, bool showProgress, const std::string& patterns,
                            const std::string& startDir) {
  auto* search = new TSeekFileThread(mode, patterns, startDir);
  ++running;
  if (showProgress) {
    if (TForm_Main* main = Form_Main()) {
      platform::desktop().SetStayOnTop(main, false);
      main->setEnabled(false);
    }
    if (TForm_Wait* wait = Form_Wait()) wait->Prepare(QStringLiteral("ファイル読込中…"));
  }
  std::thread(&TSeekFileThread::Run, search).detach();
}

int TSeekFileThread::Running() {
  return running;
}

TSeekFileThread::TSeekFileThread(std::uint8_t mode, const std::string& patterns,
                                 const std::string& startDir)
    : Mode(mode),
      SearchDir(FolderWithSlash(startDir)),
      PatternList(SplitPatterns(patterns, TrailingEmpty::Keep)) {}

void TSeekFileThread::Run() {
  LowerThisThreadsPriority();
  Execute();
  platform::RunOnUiThread([this] { FinishSearch(); });
  delete this;
}

void TSeekFileThread::Execute() {
  if (Mode == 0 || Mode == kOneFolder) {
    SearchOneFolder();
  } else if (Mode == kWholeTree) {
    SearchWholeTree();
  }
}

void TSeekFileThread::SearchOneFolder() {
  Scan({""});
}

void TSeekFileThread::SearchWholeTree() {
  // The whole tree is listed before any file is looked for.
  DirList = ListSubDirectories(SearchDir);
  DirList.insert(DirList.begin(), "");
  platform::RunOnUiThread([this] { SetScanRange(); });
  Scan(DirList);
}

void TSeekFileThread::Scan(const std::vector<std::string>& folders) {
  // Listings wait for the next hand-over that is due: handing each folder over on its own
  // made the list lay itself out once per folder, which dominated a search of a large tree.
  platform::HandOverPacer pacer;
  std::vector<std::vector<std::string>> listings;
  for (const std::string& relative : folders) {
    for (const std::string& pattern : PatternList) {
      ++ScanCount;
      if (Stopped) return;
      std::vector<std::string> listing = ListMatches(relative, pattern);
      if (!listing.empty()) listings.push_back(std::move(listing));
      if (pacer.Due()) {
        HandOver(listings);
        pacer.Restart();
      }
    }
  }
  HandOver(listings);
}

std::vector<std::string> TSeekFileThread::ListMatches(const std::string& relative,
                                                      const std::string& pattern) const {
  const std::string folder = SearchDir + relative;
  std::vector<std::string> listing;
  for (const platform::FolderEntry& entry : platform::ListFolder(folder)) {
    if (MatchesWildcard(pattern, entry.name)) listing.push_back(folder + entry.name);
  }
  return listing;
}

void TSeekFileThread::HandOver(std::vector<std::vector<std::string>>& listings) {
  platform::RunOnUiThread([this, &listings] {
    // A full list ends the search before the next listing, as if the worker had stopped.
    for (const std::vector<std::string>& listing : listings) {
      if (Stopped) break;
      TakeListing(listing);
    }
    ShowScanProgress();
  });
  listings.clear();
}

void TSeekFileThread::TakeListing(const std::vector<std::string>& listing) {
  for (const std::string& path : listing) {
    // In one folder the full list is told of when it turns away a further entry.
    if (Stopped && Mode != kWholeTree) {
      ShowLimitMessage();
      return;
    }
    FoundList.push_back(path);
    ++FoundCount;
    AddFound();
    if (Stopped && Mode == kWholeTree) {
      ShowLimitMessage();
      return;
    }
  }
}

std::vector<std::string> TSeekFileThread::ListSubDirectories(const std::string& directory) {
  const std::string base = FolderWithSlash(directory);
  std::vector<std::string> found;
  // The result is its own queue: each folder is listed once, level by level.
  std::string prefix;
  for (std::size_t next = 0;; ++next) {
    for (const platform::FolderEntry& entry : platform::ListFolder(base + prefix)) {
      if (entry.isDirectory && !entry.isHidden && !entry.isSymlink) {
        found.push_back(prefix + entry.name + "/");
      }
    }
    if (next >= found.size()) break;
    prefix = found[next];
  }
  return found;
}

void TSeekFileThread::AddFound() {
  TForm_Main* main = Form_Main();
  if (main == nullptr || main->form().ListBox->count() >= kListLimit) {
    Stopped = true;
    return;
  }
  main->AddEntry(QString::fromStdString(FoundList.back()));
}

void TSeekFileThread::ShowScanProgress() {
  if (TForm_Wait* wait = Form_Wait()) wait->ProgressBar_All()->setValue(ScanCount);
}

void TSeekFileThread::SetScanRange() {
  const auto folders = static_cast<int>(std::max<std::size_t>(DirList.size(), 1));
  const auto patterns = static_cast<int>(std::max<std::size_t>(PatternList.size(), 1));
  if (TForm_Wait* wait = Form_Wait()) wait->ProgressBar_All()->setMaximum(folders * patterns);
}

void TSeekFileThread::ShowLimitMessage() {
  platform::desktop().ShowMessage(QString::fromUtf8(kLimitMessage));
}

void TSeekFileThread::FinishSearch() {
  if (FoundCount == 0) {
    QString text;
    for (const std::string& pattern : PatternList) {
      text += QString::fromStdString(pattern) + QStringLiteral("\r\n");
    }
    platform::desktop().ShowMessage(text + QStringLiteral("\ris not found at all.."));
  }
  PatternList.clear();
  // With several searches at once the window comes back when the last one ends.
  --running;
  TForm_Main* main = Form_Main();
  if (running == 0) {
    if (TForm_Wait* wait = Form_Wait(); wait != nullptr && wait->isVisible()) wait->close();
    if (main != nullptr && !main->isEnabled()) main->setEnabled(true);
  }
  if (main == nullptr) return;
  main->CheckList();
  main->raise();
  main->activateWindow();
  main->CheckBox_FrontClick();
  main->show();
}
