/*
 * Builds the yes/no question shown before a batch job and, on a yes, starts the reduction or
 * silence-cut job for the host's selected entries. CheckList runs before the selection is counted,
 * so entries whose file is gone and adjacent duplicates are dropped before the numbers in the
 * question are taken.
 */
#include "jobs/job_commands.h"

#include <QString>

#include "jobs/cut_silence_thread.h"
#include "jobs/zopimize_thread.h"
#include "platform/desktop.h"

std::string ConfirmationText(JobKind kind, std::string_view backupCaption, std::uint8_t level,
                             int selected, int total) {
  std::string text = "Backup -> ";
  text += backupCaption;
  text += '\r';
  // The level is held from 0: a host level of 2 shows as "Level  -> 3".
  if (kind == JobKind::Zopimize) text += "Level  -> " + std::to_string(level + 1) + '\r';
  text += "Select -> " + std::to_string(selected) + " / " + std::to_string(total) + " files\r";
  text += '\r';
  text += kind == JobKind::Zopimize ? "上記設定で選択ファイルを減質していいですか？"
                                    : "選択ファイルの完全無音部分をカットしていいですか？";
  return text;
}

void ConfirmAndStart(JobKind kind, JobHost& host) {
  if (AnyJobRunning()) return;
  host.CheckList();
  const auto selected = static_cast<int>(host.SelectedIndices().size());
  if (selected == 0) return;
  const std::string question =
      ConfirmationText(kind, host.BackupCaption(), host.Level(), selected, host.EntryCount());
  if (!platform::desktop().Confirm(QString::fromStdString(question), QStringLiteral("確認"))) {
    return;
  }
  // With exactly one entry selected there is no progress window, and the main window stays
  // enabled, since the job skips PrepareProgress.
  const bool showProgress = host.SelectedIndices().size() != 1;
  if (kind == JobKind::Zopimize) {
    TZopimizeThread::Start(host, showProgress);
  } else {
    TCutSilenceThread::Start(host, showProgress);
  }
}
