#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TWave;

// What a batch job needs of the window that starts it. Every call is made on the UI
// thread (the worker hands its steps over), so an implementation needs no locks.
class JobHost {
 public:
  virtual ~JobHost() = default;

  // --- the file list
  // Drops entries whose file is gone and adjacent duplicates.
  virtual void CheckList() = 0;
  // List indices of the selected entries, ascending.
  [[nodiscard]] virtual std::vector<int> SelectedIndices() = 0;
  [[nodiscard]] virtual int EntryCount() = 0;
  [[nodiscard]] virtual std::string EntryText(int index) = 0;
  virtual void DeleteEntry(int index) = 0;

  // --- the options
  [[nodiscard]] virtual std::uint8_t Level() = 0;         // 0 to 7
  [[nodiscard]] virtual std::uint8_t BackupMethod() = 0;  // 255 when none is selected
  // The caption of the chosen method as the window shows it (for the confirmation).
  [[nodiscard]] virtual std::string BackupCaption() = 0;
  [[nodiscard]] virtual bool DeleteDone() = 0;
  [[nodiscard]] virtual bool SetFooter() = 0;
  [[nodiscard]] virtual std::string ZopLogFileName() = 0;
  [[nodiscard]] virtual std::string CutLogFileName() = 0;
  // The program's one wave object, asked for once when a job starts. The job's worker holds
  // it from the first entry to the last.
  [[nodiscard]] virtual TWave& MainWave() = 0;

  // --- the main window
  virtual void LeaveTopBand() = 0;  // not topmost; position and size kept
  virtual void SetWindowEnabled(bool enabled) = 0;
  virtual void ApplyStayOnTop() = 0;  // the always-on-top option as ticked
  virtual void BringToFront() = 0;    // the application to the front, focus to the window

  // --- the progress window
  // Shrinks it to the overall bar, centres it, sets the caption and both labels, bar ranges
  // 0..overallMaximum and 0..0 at position 0, and shows it.
  virtual void ShowProgress(const std::string& caption, int overallMaximum) = 0;
  virtual void SetProgressLabel(const std::string& text) = 0;  // the overall label
  virtual void StepProgress() = 0;  // overall bar + 1, stopping at its maximum
  virtual void CloseProgress() = 0;
};
