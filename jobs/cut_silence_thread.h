#pragma once

#include "jobs/batch_job.h"

// The batch silence cut: the silent head and foot of every selected entry removed.
class TCutSilenceThread final : public TBatchJob {
 public:
  // Constructs the job on the UI thread and starts its worker; the job frees itself.
  static void Start(JobHost& host, bool showProgress);

 private:
  TCutSilenceThread(JobHost& host, bool showProgress);

  int Operate(TWave& wave, bool withFooter) override;
  std::string LogLine(const LocalTime& stamp, int code, std::chrono::milliseconds elapsed,
                      const std::string& source, const TWave& wave) override;
  std::string LogFileName(JobHost& host) override;
};
