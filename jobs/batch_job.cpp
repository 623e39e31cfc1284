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
#include "platform/hand_over_pacer.h"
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
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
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
  CollectTargets();
  if (ShowProgress) PrepareProgress();
  SetFooter = host_.SetFooter();
  if (!Targets.empty()) BeginFile(Targets.back());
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

void TBatchJob::CollectTargets() {
  for (const int index : host_.SelectedIndices()) {
    Target& target = Targets.emplace_back();
    target.index = index;
    try {
      target.source = host_.EntryText(index);
      target.read = true;
    } catch (...) {
      // This entry fails alone when its turn comes.
    }
  }
}

void TBatchJob::PrepareProgress() {
  host_.LeaveTopBand();
  host_.SetWindowEnabled(false);
  const int maximum = Targets.empty() ? 0 : static_cast<int>(Targets.size()) - 1;
  host_.ShowProgress(std::string(texts_.progressCaption), maximum);
}

void TBatchJob::Execute() {
  // Ended entries wait for the next hand-over that is due; small files would otherwise
  // spend more time waking the UI thread than on their own work.
  platform::HandOverPacer pacer;
  std::vector<Ended> ended;
  for (auto current = std::ssize(Targets) - 1; current >= 0; --current) {
    ended.push_back(ProcessEntry(Targets[static_cast<std::size_t>(current)], SetFooter));
    if (current > 0 && pacer.Due()) {
      const Target& next = Targets[static_cast<std::size_t>(current - 1)];
      RunStep([&] {
        EndFiles(ended);
        BeginFile(next);
        SetFooter = host_.SetFooter();
      });
      pacer.Restart();
    }
  }
  // FinishRun hands the window back whatever fails before it.
  RunStep([&] {
    EndFiles(ended);
    FinishRun();
  });
}

void TBatchJob::RunStep(const std::function<void()>& step) {
  try {
    platform::RunOnUiThread(step);
  } catch (...) {
    // A lost label or bar step must not keep the run from going on.
  }
}

TBatchJob::Ended TBatchJob::ProcessEntry(const Target& target, bool withFooter) {
  Ended ended{&target, ToInt(JobCode::Unexpected), {}};
  Clock::duration elapsed{};
  // An entry that fails without a code of its own fails alone; the run goes on.
  try {
    if (target.read) {
      // The source is never overwritten unless the backup its method asks for is in place.
      const NamedOutput output = MakeOutputName(target.source, BackupMethod);
      const Clock::time_point fileStart = Clock::now();
      if (!SourceExists(target.source)) {
        ended.code = ToInt(WaveResult::NotFound);
      } else if (!output.backupMade) {
        ended.code = ToInt(JobCode::BackupNotMade);
      } else {
        ended.code = ProcessFile(target.source, output.name, withFooter);
      }
      elapsed = Clock::now() - fileStart;
    }
  } catch (...) {
    ended.code = ToInt(JobCode::Unexpected);
  }
  try {
    ended.line = LogLine(LocalTimeNow(), ended.code,
                         std::chrono::duration_cast<std::chrono::milliseconds>(elapsed),
                         target.source, wave_);
  } catch (...) {
    // Memory ran out: the entry goes without its line, its result stands.
  }
  return ended;
}

int TBatchJob::ProcessFile(const std::string& source, const std::string& output, bool withFooter) {
  wave_.LoadFromFile(source);
  if (wave_.ResultCode != WaveResult::Done) return ToInt(wave_.ResultCode);
  if (const int code = Operate(wave_, withFooter); code != ToInt(WaveResult::Done)) return code;
  wave_.SaveToFile(output);
  return ToInt(wave_.ResultCode);
}

void TBatchJob::BeginFile(const Target& target) {
  host_.SetProgressLabel("進行状況 -> \"" + target.source + "\"");
}

void TBatchJob::EndFiles(std::vector<Ended>& ended) {
  for (Ended& entry : ended) {
    if (entry.code == ToInt(WaveResult::Done) && DeleteDone) DeleteEntry(*entry.target);
    if (entry.code != ToInt(WaveResult::Done)) ++FailureCount;
    try {
      // Only memory running out on the worker leaves an entry without its line.
      if (!entry.line.empty()) LogLines.push_front(std::move(entry.line));
      if (ShowProgress) StepProgress();
    } catch (...) {
      // A lost line or bar step must not keep the run from going on.
    }
  }
  ended.clear();
}

void TBatchJob::DeleteEntry(const Target& target) {
  try {
    host_.DeleteEntry(target.index);
  } catch (...) {
    // The file work stands; the entry just stays listed.
  }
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
