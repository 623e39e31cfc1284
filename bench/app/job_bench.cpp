// Times a batch reduction job over many generated files next to a plain loop over the core
// doing the same file work, and reports the peak memory. Run without arguments; the files
// go to a temporary folder that is removed at the end.
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/output_naming.h"
#include "core/wave.h"
#include "jobs/job_host.h"
#include "jobs/zopimize_thread.h"
#include "platform/desktop.h"

namespace {

int kFileCount = 2000;  // a first argument sets another count for a quick look
constexpr std::uint32_t kDataBytes = 200 * 1024 - 44;
constexpr std::uint8_t kLevel = 2;
constexpr int kRounds = 5;

// Answers every box at once, so the summary does not wait for a user.
class QuietDesktop final : public platform::Desktop {
 public:
  void ShowMessage(const QString& text, const QString&) override { last = text; }
  bool Confirm(const QString&, const QString&) override { return true; }
  void Beep() override {}
  QString ClipboardText() override { return {}; }
  void SetClipboardText(const QString&) override {}
  QStringList OpenFiles(const QString&, const QString&, const QString&) override { return {}; }
  std::optional<QString> BrowseFolder(const QString&, const QString&) override { return {}; }
  std::optional<platform::FontChoice> ChooseFont(const platform::FontChoice&) override {
    return {};
  }
  void SetStayOnTop(QWidget*, bool) override {}
  QString last;
};

// Every entry selected, no window to drive.
class BenchHost final : public JobHost {
 public:
  BenchHost(std::vector<std::string> entries, std::uint8_t method, std::string log)
      : entries_(std::move(entries)), method_(method), log_(std::move(log)) {}
  bool finished = false;

  void CheckList() override {
    std::vector<std::string> kept;
    for (const std::string& entry : entries_) {
      if (std::filesystem::exists(entry) && (kept.empty() || kept.back() != entry)) {
        kept.push_back(entry);
      }
    }
    entries_ = std::move(kept);
  }
  std::vector<int> SelectedIndices() override {
    std::vector<int> all(entries_.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
    return all;
  }
  int EntryCount() override { return static_cast<int>(entries_.size()); }
  std::string EntryText(int index) override { return entries_[static_cast<std::size_t>(index)]; }
  void DeleteEntry(int) override {}
  std::uint8_t Level() override { return kLevel; }
  std::uint8_t BackupMethod() override { return method_; }
  std::string BackupCaption() override { return {}; }
  bool DeleteDone() override { return false; }
  bool SetFooter() override { return true; }
  std::string ZopLogFileName() override { return log_; }
  std::string CutLogFileName() override { return log_; }
  TWave& MainWave() override { return wave_; }
  void LeaveTopBand() override {}
  void SetWindowEnabled(bool) override {}
  void ApplyStayOnTop() override {}
  void BringToFront() override { finished = true; }
  void ShowProgress(const std::string&, int) override {}
  void SetProgressLabel(const std::string&) override {}
  void StepProgress() override {}
  void CloseProgress() override {}

 private:
  std::vector<std::string> entries_;
  std::uint8_t method_;
  std::string log_;
  TWave wave_;
};

std::vector<char> MakeWave(int seed) {
  std::vector<char> bytes(44 + kDataBytes);
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (8 * i));
  };
  auto put16 = [&](std::size_t at, std::uint16_t v) {
    bytes[at] = static_cast<char>(v);
    bytes[at + 1] = static_cast<char>(v >> 8);
  };
  std::memcpy(bytes.data(), "RIFF", 4);
  put32(4, 36 + kDataBytes);
  std::memcpy(bytes.data() + 8, "WAVEfmt ", 8);
  put32(16, 16);
  put16(20, 1);
  put16(22, 2);
  put32(24, 44100);
  put32(28, 44100 * 4);
  put16(32, 4);
  put16(34, 16);
  std::memcpy(bytes.data() + 36, "data", 4);
  put32(40, kDataBytes);
  for (std::uint32_t i = 0; i < kDataBytes / 2; ++i) {
    const double s = 20000.0 * std::sin(0.01 * (i + seed * 17)) * std::sin(0.0003 * i);
    put16(44 + 2 * i, static_cast<std::uint16_t>(static_cast<std::int16_t>(s)));
  }
  return bytes;
}

std::vector<std::string> WriteSources(const std::string& folder) {
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::vector<std::string> paths;
  for (int i = 0; i < kFileCount; ++i) {
    const std::vector<char> bytes = MakeWave(i % 50);
    char name[32];
    std::snprintf(name, sizeof name, "/take%04d.wav", i);
    paths.push_back(folder + name);
    std::ofstream(paths.back(), std::ios::binary).write(bytes.data(), std::ssize(bytes));
  }
  // Both timed runs start with nothing left to write back, so neither pays for the
  // other's dirty pages.
  ::sync();
  return paths;
}

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The file work of every entry, straight on the core, on a thread of the same lowest
// priority the job's worker takes, so that both compete alike on a busy machine.
void PlainLoop(const std::vector<std::string>& paths, std::uint8_t method) {
  std::thread([&] {
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 4);
    TWave wave;
    for (const std::string& path : paths) {
      const NamedOutput output = MakeOutputName(path, method);
      wave.LoadFromFile(path);
      wave.Zopimize(kLevel, true);
      wave.SaveToFile(output.name);
    }
  }).join();
}

void Job(const std::vector<std::string>& paths, std::uint8_t method, const std::string& log) {
  BenchHost host(paths, method, log);
  TZopimizeThread::Start(host, true);
  while (!host.finished) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

long PeakKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // figures show as they come, even into a file
  if (argc > 1) kFileCount = std::max(1, std::atoi(argv[1]));
  QuietDesktop quiet;
  platform::SetDesktop(&quiet);

  char pattern[] = "/tmp/eduvodaza-job-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  const std::string root = pattern;
  const std::string folder = root + "/music";
  std::printf("%d files of %u bytes, level %d\n", kFileCount, 44 + kDataBytes, kLevel + 1);

  const struct {
    const char* name;
    std::uint8_t method;
  } methods[] = {{"(New)", 2}, {".bak", 1}};
  for (const auto& m : methods) {
    // The machine's disk and neighbours drift from round to round: each round times both
    // on fresh copies, and the median of the rounds' ratios is the figure to go by.
    double bestLoop = 1e9;
    double bestJob = 1e9;
    std::vector<double> ratios;
    for (int round = 0; round < kRounds; ++round) {
      std::vector<std::string> paths = WriteSources(folder);
      const double loop = Seconds([&] { PlainLoop(paths, m.method); });
      paths = WriteSources(folder);
      const double job = Seconds([&] { Job(paths, m.method, root + "/bench.zpl"); });
      bestLoop = std::min(bestLoop, loop);
      bestJob = std::min(bestJob, job);
      ratios.push_back(job / loop);
    }
    std::sort(ratios.begin(), ratios.end());
    std::printf(
        "%-6s plain loop %.3f s, job %.3f s (best of %d), job / loop median %.2f "
        "(%.2f to %.2f)\n",
        m.name, bestLoop, bestJob, kRounds, ratios[ratios.size() / 2], ratios.front(),
        ratios.back());
  }
  std::printf("peak memory %ld KiB\nlast summary: %s\n", PeakKiB(),
              quiet.last.toStdString().c_str());
  platform::SetDesktop(nullptr);
  std::filesystem::remove_all(root);
  return 0;
}
