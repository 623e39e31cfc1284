#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/wave.h"
#include "jobs/job_host.h"

// A job host without a window: a list of paths with a selection, the options as plain
// fields, and a record of every window step in order. UI thread only, like the real one.
class FakeJobHost final : public JobHost {
 public:
  // --- the state a test sets up
  std::vector<std::string> entries;
  std::set<int> selected;
  std::uint8_t level = 2;
  std::uint8_t backupMethod = 0;
  std::string backupCaption = "バックアップをとらずそのまま上書きする。";
  bool deleteDone = false;
  bool setFooter = true;
  std::string zopLog;
  std::string cutLog;
  TWave wave;
  // Runs when the job asks for an entry's text (the start of its file work).
  std::function<void(int index)> onEntryText;

  // --- what happened
  std::vector<std::string> events;  // window steps, in order
  std::vector<std::string> labels;  // the overall label, once per entry
  std::vector<int> positions;       // the overall bar after each step
  int progressMaximum = -1;
  bool windowEnabled = true;
  bool finished = false;  // the job's last step has run

  void CheckList() override;
  std::vector<int> SelectedIndices() override;
  int EntryCount() override { return static_cast<int>(entries.size()); }
  std::string EntryText(int index) override;
  void DeleteEntry(int index) override;

  std::uint8_t Level() override { return level; }
  std::uint8_t BackupMethod() override { return backupMethod; }
  std::string BackupCaption() override { return backupCaption; }
  bool DeleteDone() override { return deleteDone; }
  bool SetFooter() override { return setFooter; }
  std::string ZopLogFileName() override { return zopLog; }
  std::string CutLogFileName() override { return cutLog; }
  TWave& MainWave() override { return wave; }

  void LeaveTopBand() override { events.emplace_back("LeaveTopBand"); }
  void SetWindowEnabled(bool enabled) override;
  void ApplyStayOnTop() override { events.emplace_back("ApplyStayOnTop"); }
  void BringToFront() override;

  void ShowProgress(const std::string& caption, int overallMaximum) override;
  void SetProgressLabel(const std::string& text) override { labels.push_back(text); }
  void StepProgress() override;
  void CloseProgress() override { events.emplace_back("CloseProgress"); }

 private:
  int position_ = 0;
};
