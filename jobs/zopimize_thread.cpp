/*
 * Fits the batch job frame to reduction. The level is read from the host once, when the job is
 * built on the UI thread. Every entry is then reduced at that level, so changing the option during
 * the run has no effect on it.
 */
#include "jobs/zopimize_thread.h"

#include "core/wave.h"

namespace {

constexpr JobTexts kZopimizeTexts{
    "現在一括で減質中です…♪",
    "減質処理が全て正常終了しました。(",
    "減質処理が終了しました。(失敗 ",
};

}  // namespace

void TZopimizeThread::Start(JobHost& host, bool showProgress) {
  Launch(std::unique_ptr<TBatchJob>(new TZopimizeThread(host, showProgress)));
}

TZopimizeThread::TZopimizeThread(JobHost& host, bool showProgress)
    : TBatchJob(host, showProgress, kZopimizeTexts), Level(host.Level()) {}

int TZopimizeThread::Operate(TWave& wave, bool withFooter) {
  wave.Zopimize(Level, withFooter);
  return ToInt(wave.ResultCode);
}

std::string TZopimizeThread::LogLine(const LocalTime& stamp, int code,
                                     std::chrono::milliseconds elapsed, const std::string& source,
                                     const TWave& /*wave*/) {
  // The wave is not consulted; the line records the fixed level with the entry's code.
  return ReductionLogLine(stamp, Level, code, elapsed, source);
}

std::string TZopimizeThread::LogFileName(JobHost& host) {
  return host.ZopLogFileName();
}
