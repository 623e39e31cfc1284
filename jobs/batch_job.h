#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/log_line.h"
#include "jobs/job_host.h"

class TWave;

// Texts that tell the two jobs apart.
struct JobTexts {
  std::string_view progressCaption;
  std::string_view allSucceeded;  // followed by the run time and " ms)"
  std::string_view someFailed;    // followed by the count, " 件 / ", the run time and " ms)"
};

// True from the start of a batch job until its last step has run. Commands that use the
// list or the program's wave object wait for this to turn false. UI thread only.
[[nodiscard]] bool AnyJobRunning();

// The frame both batch jobs share: one operation over the selected entries of the host's
// list, from the last selected entry up, on a worker thread of lowest priority. Every step
// that touches the host runs on the UI thread while the worker waits. A job frees itself
// when its last step has run; nobody waits for it.
class TBatchJob {
 public:
  virtual ~TBatchJob() = default;
  TBatchJob(const TBatchJob&) = delete;
  TBatchJob& operator=(const TBatchJob&) = delete;

 protected:
  // Cleans the list, reads the common options, collects the targets and prepares the
  // progress window. UI thread.
  TBatchJob(JobHost& host, bool showProgress, const JobTexts& texts);

  // Starts the worker of a fully constructed job and hands it ownership.
  static void Launch(std::unique_ptr<TBatchJob> job);

  // The operation on the loaded image; returns the entry's code. Worker thread.
  [[nodiscard]] virtual int Operate(TWave& wave, bool withFooter) = 0;
  // The entry's log line, from the wave as the entry left it. Worker thread.
  [[nodiscard]] virtual std::string LogLine(const LocalTime& stamp, int code,
                                            std::chrono::milliseconds elapsed,
                                            const std::string& source, const TWave& wave) = 0;
  [[nodiscard]] virtual std::string LogFileName(JobHost& host) = 0;

  JobHost& host_;

 private:
  using Clock = std::chrono::steady_clock;

  // One selected entry. Its text is read when the run starts: the list cannot change
  // while the job holds it (the window is disabled, or every list command waits), and the
  // entries still to come keep their indices because the run goes from the bottom up.
  struct Target {
    int index = 0;
    std::string source;
    bool read = false;  // false when reading the entry failed
  };
  // An entry the worker has finished, waiting for the next hand-over.
  struct Ended {
    const Target* target = nullptr;
    int code = 0;
    std::string line;
  };

  void CollectTargets();
  void PrepareProgress();
  void Execute();
  // Hands a step to the UI thread; a step that fails there is passed over.
  static void RunStep(const std::function<void()>& step);
  // The backup, the file work and the log line of one entry. Worker thread.
  [[nodiscard]] Ended ProcessEntry(const Target& target, bool withFooter);
  [[nodiscard]] int ProcessFile(const std::string& source, const std::string& output,
                                bool withFooter);

  // --- steps handed to the UI thread
  void BeginFile(const Target& target);
  // Closes the entries ended since the last hand-over, in the order they ran.
  void EndFiles(std::vector<Ended>& ended);
  void DeleteEntry(const Target& target);
  void StepProgress();
  void FinishRun();
  void WriteLog();

  const JobTexts& texts_;
  TWave& wave_;
  std::uint8_t BackupMethod = 0;
  bool ShowProgress = false;
  bool DeleteDone = false;
  bool SetFooter = true;
  int FailureCount = 0;
  std::vector<Target> Targets;
  Clock::time_point JobStart;
  std::deque<std::string> LogLines;  // in list order: each new line goes in front
};
