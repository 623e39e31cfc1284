#pragma once

#include "jobs/batch_job.h"

// The batch reduction: every selected entry reduced at the level chosen when it starts.
class TZopimizeThread final : public TBatchJob {
 public:
  // Constructs the job on the UI thread and starts its worker; the job frees itself.
  static void Start(JobHost& host, bool showProgress);

 private:
  TZopimizeThread(JobHost& host, bool showProgress);

  int Operate(TWave& wave, bool withFooter) override;
  std::string LogLine(const LocalTime& stamp, int code, std::chrono::milliseconds elapsed,
                      const std::string& source, const TWave& wave) override;
  std::string LogFileName(JobHost& host) override;

  std::uint8_t Level;
};
