// The batch commands of the main window, and the adapter through which a running job
// reaches the window, the progress window and the shared program state.
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <algorithm>

#include "jobs/batch_job.h"
#include "jobs/job_commands.h"
#include "jobs/job_host.h"
#include "platform/desktop.h"
#include "ui/main_form.h"
#include "ui/program_state.h"
#include "ui/wait_form.h"
#include "ui_main_form.h"

// Holds references to the window and its generated form, so each call reads the controls as they
// are at that moment rather than a snapshot taken when the job began.
class MainFormJobHost final : public JobHost {
 public:
  explicit MainFormJobHost(TForm_Main& window) : window_(window), form_(window.form()) {}

  void CheckList() override { window_.CheckList(); }

  std::vector<int> SelectedIndices() override {
    std::vector<int> rows;
    for (int i = 0; i < form_.ListBox->count(); ++i) {
      if (form_.ListBox->item(i)->isSelected()) rows.push_back(i);
    }
    return rows;
  }
  int EntryCount() override { return form_.ListBox->count(); }
  std::string EntryText(int index) override {
    return form_.ListBox->item(index)->text().toStdString();
  }
  // takeItem detaches the row and returns ownership to the caller, so the item is deleted here.
  void DeleteEntry(int index) override { delete form_.ListBox->takeItem(index); }

  std::uint8_t Level() override { return static_cast<std::uint8_t>(form_.TrackBar->value()); }
  std::uint8_t BackupMethod() override {
    const int index = window_.radioGroupBackUp().ItemIndex();
    // A group with nothing chosen (-1) reports 255. Otherwise the index passes through, e.g. the
    // start-up choice 4 stays 4.
    return index < 0 ? std::uint8_t{255} : static_cast<std::uint8_t>(index);
  }
  // With no method chosen the job overwrites in place, so the question says so.
  std::string BackupCaption() override {
    // -1 is clamped to 0, so the first item's caption stands in.
    const int index = std::max(window_.radioGroupBackUp().ItemIndex(), 0);
    return window_.radioGroupBackUp().ItemCaption(index).toStdString();
  }
  bool DeleteDone() override { return form_.CheckBox_Delete->isChecked(); }
  bool SetFooter() override { return programState().SetFooter; }
  std::string ZopLogFileName() override { return programState().ZopLogFileName; }
  std::string CutLogFileName() override { return programState().CutLogFileName; }
  TWave& MainWave() override { return programState().MainWave; }

  // Only lowers the window out of the top band; ApplyStayOnTop later restores it from the check
  // box.
  void LeaveTopBand() override { platform::desktop().SetStayOnTop(&window_, false); }
  void SetWindowEnabled(bool enabled) override { window_.setEnabled(enabled); }
  void ApplyStayOnTop() override { window_.CheckBox_FrontClick(); }
  void BringToFront() override {
    window_.raise();
    window_.activateWindow();
  }

  // The overall bar runs from 0 to overallMaximum. The per-file bar gets the range 0 to 0, which
  // Qt draws as a busy indicator. Without a progress window nothing happens.
  void ShowProgress(const std::string& caption, int overallMaximum) override {
    TForm_Wait* wait = Form_Wait();
    if (wait == nullptr) return;
    wait->ProgressBar_All()->setRange(0, overallMaximum);
    wait->ProgressBar_One()->setRange(0, 0);
    wait->Prepare(QString::fromStdString(caption));
  }
  void SetProgressLabel(const std::string& text) override {
    if (TForm_Wait* wait = Form_Wait()) wait->Label_All()->setText(QString::fromStdString(text));
  }
  void StepProgress() override {
    if (TForm_Wait* wait = Form_Wait()) {
      QProgressBar& bar = *wait->ProgressBar_All();
      // Capped at the maximum: Qt ignores an out-of-range value, so extra steps leave the bar full
      // instead of being dropped.
      bar.setValue(std::min(bar.value() + 1, bar.maximum()));
    }
  }
  void CloseProgress() override {
    if (TForm_Wait* wait = Form_Wait()) wait->close();
  }

 private:
  TForm_Main& window_;
  Ui::TForm_Main& form_;
};

JobHost& TForm_Main::BatchJobHost() {
  // Built on first use and kept in jobHost_, so every later job gets the same adapter.
  if (!jobHost_) jobHost_ = std::make_shared<MainFormJobHost>(*this);
  return *jobHost_;
}

void TForm_Main::PopupMenu_ExeZopClick() {
  ConfirmAndStart(JobKind::Zopimize, BatchJobHost());
}

void TForm_Main::PopupMenu_ExeCutClick() {
  ConfirmAndStart(JobKind::CutSilence, BatchJobHost());
}

void TForm_Main::ExecuteZop_All() {
  if (JobRunning()) return;
  // Refuses while a job runs. Then it drops missing and duplicate entries and selects every
  // remaining one before the command is confirmed.
  CheckList();
  PopupMenu_SelectClick();
  PopupMenu_ExeZopClick();
}

void TForm_Main::ExecuteCut_All() {
  if (JobRunning()) return;
  CheckList();
  PopupMenu_SelectClick();
  PopupMenu_ExeCutClick();
}

bool TForm_Main::JobRunning() const {
  // Delegates to AnyJobRunning, so the window keeps no running flag of its own.
  return AnyJobRunning();
}
