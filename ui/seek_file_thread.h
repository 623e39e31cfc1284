#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A directory search that feeds the main window's list. It runs on its own thread and
// touches the windows and the list only through blocking hand-overs to the UI thread.
// Several may run at once (one per dropped folder); each frees itself when it ends.
class TSeekFileThread {
 public:
  // Modes: 0 or 1 the start folder only, 2 the whole tree below it; others search nothing.
  static constexpr std::uint8_t kOneFolder = 1;
  static constexpr std::uint8_t kWholeTree = 2;
  // The most entries a search lets the list hold.
  static constexpr int kListLimit = 32700;

  // UI thread. Splits `patterns` at "|", with `showProgress` disables the main window and
  // shows the progress window, starts the search and returns at once. `startDir` may use
  // slashes or backslashes, with or without a trailing one.
  static void Start(std::uint8_t mode, bool showProgress, const std::string& patterns,
                    const std::string& startDir);
  // UI thread: searches started and not yet finished.
  [[nodiscard]] static int Running();

  // Every folder below `directory`, breadth-first, relative to it with a trailing slash.
  // Hidden folders and links to folders are not entered; unlistable folders are passed over.
  [[nodiscard]] static std::vector<std::string> ListSubDirectories(const std::string& directory);

  TSeekFileThread(const TSeekFileThread&) = delete;
  TSeekFileThread& operator=(const TSeekFileThread&) = delete;

 private:
  TSeekFileThread(std::uint8_t mode, const std::string& patterns, const std::string& startDir);
  ~TSeekFileThread() = default;

  void Run();
  void Execute();
  void SearchOneFolder();
  void SearchWholeTree();
  // Lists each folder (relative to SearchDir) with each pattern and hands the matches over.
  void Scan(const std::vector<std::string>& folders);
  [[nodiscard]] std::vector<std::string> ListMatches(const std::string& relative,
                                                     const std::string& pattern) const;
  // Gives the gathered listings to the list, in order, and empties them.
  void HandOver(std::vector<std::vector<std::string>>& listings);

  // --- steps run on the UI thread
  // Adds one listing's matches entry by entry until the list is full.
  void TakeListing(const std::vector<std::string>& listing);
  void AddFound();
  void ShowScanProgress();
  void SetScanRange();
  void ShowLimitMessage();
  void FinishSearch();

  std::uint8_t Mode;
  int ScanCount = 0;
  int FoundCount = 0;
  bool Stopped = false;  // written only by AddFound on the UI thread while the worker waits
  // FoundList and FoundCount too are only touched on the UI thread.
  std::string SearchDir;
  std::vector<std::string> FoundList;
  std::vector<std::string> DirList;
  std::vector<std::string> PatternList;
};
