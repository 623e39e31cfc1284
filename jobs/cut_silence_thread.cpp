#include "jobs/cut_silence_thread.h"

#include "core/wave.h"

namespace {

constexpr JobTexts kCutSilenceTexts{
    "前後の完全無音部分を一括削除中です…♪",
    "無音部分削除処理が全て正常終了しました。(",
    "無音部分削除処理が終了しました。(失敗 ",
};

}  // namespace

void TCutSilenceThread::Start(JobHost& host, bool showProgress) {
  Launch(std::unique_ptr<TBatchJob>(new TCutSilenceThread(host, showProgress)));
}

TCutSilenceThread::TCutSilenceThread(JobHost& host, bool showProgress)
    : TBatchJob(host, showProgress, kCutSilenceTexts) {}

int TCutSilenceThread::Operate(TWave& wave, bool withFooter) {
  wave.CutSilence(withFooter);
  // Without a byte rate the log could not tell how long the cut parts were: such a header
  // is refused before anything is saved.
  if (wave.ResultCode == WaveResult::Done && wave.Layout.BytesPerSecond == 0) {
    return ToInt(JobCode::NoByteRate);
  }
  return ToInt(wave.ResultCode);
}

std::string TCutSilenceThread::LogLine(const LocalTime& stamp, int code,
                                       std::chrono::milliseconds elapsed, const std::string& source,
                                       const TWave& wave) {
  const SilenceFigures silence{wave.HeadSilence, wave.FootSilence, wave.Layout.BytesPerSecond};
  return CutLogLine(stamp, code, elapsed, silence, source);
}

std::string TCutSilenceThread::LogFileName(JobHost& host) {
  return host.CutLogFileName();
}
