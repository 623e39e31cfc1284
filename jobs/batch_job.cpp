#include "jobs/batch_job.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QString>
#include <filesystem>
#include <system_error>
#include <thread>

#include "core/log_file.h"
#include "core/output_naming.h"
#include "core/result_code.h"
#include "core/wave.h"
#include "platform/desktop.h"
#include "platform/run_on_ui_thread.h"

namespace {

int runningJobs = 0;  // UI thread only

// Linux keeps a nice value per thread. The worker steps a little below the UI, like the
// "lowest" thread priority of a normal process elsewhere; at the idle end (nice 19) every
// wake-up after a hand-over waits out the other programs' slices, and a run over many
// small files takes a hundred times longer on a busy machine.
constexpr int kWorkerNice = 4;

void LowerPriorityOfThisThread() {
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kWorkerNice);
}

bool SourceExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error) && !std::filesystem::is_directory(path, error);
}

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

bool AnyJobRunning() {
  return runningJobs > 0;
}

TBatchJob::TBatchJob(JobHost& host, bool showProgress, const JobTexts& texts)
    : host_(host), texts_(texts), wave_(host.MainWave()) {
  host_.CheckList();
  DeleteDone = host_.DeleteDone();
  BackupMethod = host_.BackupMethod();
  ShowProgress = showProgress;
  Targets = host_.SelectedIndices();
  if (ShowProgress) PrepareProgress();
  ++runningJobs;
  JobStart = Clock::now();
}

void TBatchJob::Launch(std::unique_ptr<TBatchJob> job) {
  TBatchJob* raw = job.get();
  try {
    std::thread([raw] {
      const std::unique_ptr<TBatchJob> owned(raw);
      LowerPriorityOfThisThread();
      owned->Execute();
    }).detach();
    static_cast<void>(job.release());  // the worker owns it now
  } catch (const std::system_error&) {
    // No thread to be had: the run still has to happen and hand the window back.
    job->Execute();
  }
}

void TBatchJob::PrepareProgress() {
  host_.LeaveTopBand();
  host_.SetWindowEnabled(false);
  const int maximum = Targets.empty() ? 0 : static_cast<int>(Targets.size()) - 1;
  host_.ShowProgress(std::string(texts_.progressCaption), maximum);
}

void TBatchJob::Execute() {
  Current = std::ssize(Targets) - 1;
  bool begun = Current >= 0 && RunStep([this] { BeginFile(); });
  while (Current >= 0) {
    // An entry that fails without a code of its own fails alone; the run goes on.
    FileStart = Clock::now();
    try {
      ResultCode = begun ? ProcessFile() : ToInt(JobCode::Unexpected);
    } catch (...) {
      ResultCode = ToInt(JobCode::Unexpected);
    }
    // Closing this entry and opening the next share one hand-over: each wake-up of the
    // UI thread costs as much as the file work of a small file.
    begun = RunStep([this] {
      try {
        EndFile();
      } catch (...) {
        // A lost line or bar step must not keep the run from going on.
      }
      if (--Current >= 0) BeginFile();
    });
  }
  // FinishRun hands the window back whatever fails before; nothing is left to do here.
  static_cast<void>(RunStep([this] { FinishRun(); }));
}

bool TBatchJob::RunStep(const std::function<void()>& step) {
  try {
    platform::RunOnUiThread(step);
    return true;
  } catch (...) {
    return false;
  }
}

int TBatchJob::ProcessFile() {
  if (!SourceExists(SourceName)) return ToInt(WaveResult::NotFound);
  // The source is never overwritten unless the backup its method asks for is in place.
  if (!BackupMade) return ToInt(JobCode::BackupNotMade);
  wave_.LoadFromFile(SourceName);
  if (wave_.ResultCode != WaveResult::Done) return ToInt(wave_.ResultCode);
  if (const int code = Operate(wave_, SetFooter); code != ToInt(WaveResult::Done)) return code;
  wave_.SaveToFile(OutputName);
  return ToInt(wave_.ResultCode);
}

void TBatchJob::BeginFile() {
  // Until the backup is known to be made, the entry must not be written.
  BackupMade = false;
  SourceName = host_.EntryText(Targets[static_cast<std::size_t>(Current)]);
  NamedOutput output = MakeOutputName(SourceName, BackupMethod);
  OutputName = std::move(output.name);
  BackupMade = output.backupMade;
  SetFooter = host_.SetFooter();
  host_.SetProgressLabel("進行状況 -> \"" + SourceName + "\"");
}

// The removal, the log line and the bar step share one hand-over: each wake-up of a
// lowest-priority worker costs a scheduler slice on a busy machine.
void TBatchJob::EndFile() {
  if (ResultCode == ToInt(WaveResult::Done) && DeleteDone) {
    try {
      DeleteEntry();
    } catch (...) {
      ResultCode = ToInt(JobCode::Unexpected);
    }
  }
  if (ResultCode != ToInt(WaveResult::Done)) ++FailureCount;
  AddLogLine();
  if (ShowProgress) StepProgress();
}

void TBatchJob::DeleteEntry() {
  host_.DeleteEntry(Targets[static_cast<std::size_t>(Current)]);
}

void TBatchJob::AddLogLine() {
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - FileStart);
  LogLines.push_front(LogLine(LocalTimeNow(), ResultCode, elapsed, SourceName, wave_));
}

void TBatchJob::StepProgress() {
  host_.StepProgress();
}

void TBatchJob::WriteLog() {
  const std::vector<std::string> lines(LogLines.begin(), LogLines.end());
  LogLines.clear();
  const LogWriteResult result = AppendRunToLog(LogFileName(host_), lines);
  if (const std::string_view message = LogFailureMessage(result); !message.empty()) {
    platform::desktop().Beep();
    platform::desktop().ShowMessage(Text(message));
  }
}

void TBatchJob::FinishRun() {
  try {
    platform::desktop().Beep();
    host_.CloseProgress();
    WriteLog();
    const auto runTime =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - JobStart);
    std::string summary;
    if (FailureCount == 0) {
      summary = std::string(texts_.allSucceeded) + DurationText(runTime) + " ms)";
    } else {
      summary = std::string(texts_.someFailed) + std::to_string(FailureCount) + " 件 / " +
                DurationText(runTime) + " ms)";
    }
    platform::desktop().ShowMessage(Text(summary));
  } catch (...) {
    // Whatever failed above, the window must come back to the user.
  }
  --runningJobs;
  host_.SetWindowEnabled(true);
  host_.ApplyStayOnTop();
  host_.BringToFront();
}
