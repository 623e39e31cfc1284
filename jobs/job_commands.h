#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "jobs/job_host.h"

enum class JobKind { Zopimize, CutSilence };

// The question asked before a job starts. Lines end with a lone CR; the reduction adds
// its level line (level shown one up).
[[nodiscard]] std::string ConfirmationText(JobKind kind, std::string_view backupCaption,
                                           std::uint8_t level, int selected, int total);

// The window's reduce and cut commands: cleans the list, asks, and on yes starts the job,
// with the progress window unless exactly one entry is selected. Does nothing while a
// job runs or when nothing is selected.
void ConfirmAndStart(JobKind kind, JobHost& host);
