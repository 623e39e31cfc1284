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
  // The entry's log line. UI thread, while the worker waits.
  [[nodiscard]] virtual std::string LogLine(const LocalTime& stamp, int code,
                                            std::chrono::milliseconds elapsed,
                                            const std::string& source, const TWave& wave) = 0;
  [[nodiscard]] virtual std::string LogFileName(JobHost& host) = 0;

  JobHost& host_;

 private:
  using Clock = std::chrono::steady_clock;

  void Execute();
  // Hands a step to the UI thread; false when it failed there.
  static bool RunStep(const std::function<void()>& step);
  void PrepareProgress();
  [[nodiscard]] int ProcessFile();

  // Steps handed to the UI thread; EndFile runs the three that close an entry.
  void BeginFile();
  void EndFile();
  void DeleteEntry();
  void AddLogLine();
  void StepProgress();
  void FinishRun();
  void WriteLog();

  const JobTexts& texts_;
  TWave& wave_;
  std::uint8_t BackupMethod = 0;
  bool ShowProgress = false;
  bool DeleteDone = false;
  bool SetFooter = true;
  bool BackupMade = true;
  int ResultCode = 0;
  int FailureCount = 0;
  std::ptrdiff_t Current = 0;
  std::vector<int> Targets;
  std::string SourceName;
  std::string OutputName;
  Clock::time_point FileStart;
  Clock::time_point JobStart;
  std::deque<std::string> LogLines;  // in list order: each new line goes in front
};
