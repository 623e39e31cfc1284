// Times a whole-tree search that fills the list (20,000 matching files in 2,000 folders)
// until the window is back, `find` over the same tree, and CheckList over a full list.
// Run it offscreen: QT_QPA_PLATFORM=offscreen ./search_bench [work folder]
#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ui/main_form.h"
#include "ui/program_state.h"
#include "ui/seek_file_thread.h"
#include "ui/wait_form.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFolders = 2000;
constexpr int kFilesPerFolder = 10;

void Touch(const fs::path& file) {
  std::ofstream(file) << 'x';
}

// 20 top folders of 99 each plus the tops themselves and the root: 2,000 folders.
void MakeTree(const fs::path& root) {
  int folders = 1;
  auto fill = [](const fs::path& folder) {
    fs::create_directories(folder);
    for (int f = 0; f < kFilesPerFolder; ++f) Touch(folder / ("take" + std::to_string(f) + ".wav"));
    Touch(folder / "notes.txt");
  };
  fill(root);
  for (int top = 0; folders < kFolders; ++top) {
    const fs::path topFolder = root / ("disc" + std::to_string(top));
    fill(topFolder);
    ++folders;
    for (int sub = 0; sub < 99 && folders < kFolders; ++sub, ++folders) {
      fill(topFolder / ("track" + std::to_string(sub)));
    }
  }
}

double Milliseconds(const QElapsedTimer& clock) {
  return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const fs::path work =
      argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "eduvodaza_search_bench";
  fs::remove_all(work);
  const fs::path tree = work / "tree";
  MakeTree(tree);

  TForm_Main form;
  TForm_Wait wait;
  form.show();
  programState().ExtensionPatterns = "*.wav";

  // The search, until the window is enabled again; the longest pause of the UI thread
  // between two rounds of its event loop shows how responsive the window stayed.
  QElapsedTimer clock;
  clock.start();
  TSeekFileThread::Start(TSeekFileThread::kWholeTree, true, "*.wav", tree.string());
  double longestPause = 0;
  QElapsedTimer pause;
  while (TSeekFileThread::Running() > 0) {
    pause.start();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    longestPause = std::max(longestPause, Milliseconds(pause));
  }
  const double searchMs = Milliseconds(clock);
  const int found = form.findChild<QListWidget*>(QStringLiteral("ListBox"))->count();

  clock.restart();
  const std::string find = "find '" + tree.string() + "' -name '*.wav' > /dev/null";
  const int findStatus = std::system(find.c_str());
  const double findMs = Milliseconds(clock);

  // A full list of existing files for the clean-up.
  const fs::path extra = work / "extra";
  fs::create_directories(extra);
  QStringList entries;
  for (const auto& entry : fs::recursive_directory_iterator(tree)) {
    if (entry.path().extension() == ".wav")
      entries << QString::fromStdString(entry.path().string());
  }
  for (int i = 0; entries.size() < TSeekFileThread::kListLimit; ++i) {
    const fs::path file = extra / ("extra" + std::to_string(i) + ".wav");
    Touch(file);
    entries << QString::fromStdString(file.string());
  }
  form.PopupMenu_InitClick();
  form.AddEntries(entries);
  clock.restart();
  form.CheckList();
  const double checkMs = Milliseconds(clock);
  const int kept = form.findChild<QListWidget*>(QStringLiteral("ListBox"))->count();

  std::printf("whole-tree search: %d entries in %.0f ms (longest UI pause %.1f ms)\n", found,
              searchMs, longestPause);
  std::printf("find on the same tree: %.0f ms (status %d)\n", findMs, findStatus);
  std::printf("CheckList over %d entries: %.1f ms\n", kept, checkMs);
  fs::remove_all(work);
  return found == kFolders * kFilesPerFolder && kept == TSeekFileThread::kListLimit ? 0 : 1;
}
