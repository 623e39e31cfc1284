#pragma once

#include <QMainWindow>
#include <cstdint>
#include <memory>
#include <string>

#include "ui/radio_group.h"

namespace Ui {
class TForm_Main;
}
class QListWidget;
class JobHost;
class QMenu;

// The program's working window. Its commands are spread over several files by role:
// main_form.cpp (start-up, shut-down, options, about, hints), main_form_list.cpp
// (list editing and drops), main_form_play.cpp (playback and properties),
// main_form_jobs.cpp (confirm and start batch jobs).
class TForm_Main : public QMainWindow {
  Q_OBJECT

 public:
  explicit TForm_Main(QWidget* parent = nullptr);
  ~TForm_Main() override;

  Ui::TForm_Main& form() { return *ui_; }
  // The two radio groups as choices with an item index (-1: none chosen).
  TRadioGroup& radioGroupFile() { return *radioGroupFile_; }
  TRadioGroup& radioGroupBackUp() { return *radioGroupBackUp_; }
  QMenu& popupMenu() { return *popupMenu_; }

  // --- start-up, shut-down, options (main_form.cpp)
  void FormCreate();
  bool FormCloseQuery();
  void CheckBox_FrontClick();
  void MainMenu_FrontClick();
  void MainMenu_DelDoneClick();
  void MainMenu_OptionClick();
  void PopupMenu_InfoClick();
  void SetHints();

  // --- list editing (main_form_list.cpp)
  void CheckList();
  void Button_DataClick();
  void PopupMenu_AddFilesClick();
  void PopupMenu_AddDirClick(int tag);  // 1: one folder, 2: whole tree
  void PopupMenu_DeleteClick();
  void PopupMenu_InitClick();
  void PopupMenu_SelectClick();
  void PopupMenu_CopyClick();
  void PopupMenu_PasteClick();
  void PopupMenu_FontClick();
  void ListBoxClick();
  void WMDropFiles(const QStringList& paths);
  // Adds one entry at its sorted place, as a search does.
  void AddEntry(const QString& path);
  // Rebuilds the list from its entries and `lines` in sorted order (dialog, drop, paste,
  // list file); empty lines are left out and the selection is cleared.
  void AddEntries(const QStringList& lines);

  // --- playback and properties (main_form_play.cpp)
  void PopupMenu_PlayClick();
  void ListBoxDblClick();
  void PopupMenu_TestClick();
  void PopupMenu_StopClick();
  void PopupMenu_PropertyClick();

  // --- batch jobs (main_form_jobs.cpp)
  void PopupMenu_ExeZopClick();
  void PopupMenu_ExeCutClick();
  void ExecuteZop_All();
  void ExecuteCut_All();
  // True while a batch job runs (with one entry the window stays enabled): commands that
  // touch MainWave or the list wait for it to end, and the window is not closed.
  [[nodiscard]] bool JobRunning() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // --- window set-up, settings (main_form.cpp, main_form_commands.cpp,
  // main_form_settings.cpp; the list's own set-up in main_form_list.cpp)
  void ConnectCommands();
  void PrepareList();
  void BuildPopupMenu();
  void GiveEachKeyOneAction();
  void ApplyDesignFonts();
  void LoadAndApplySettings(const std::string& fileName);
  void SaveSettingsOrSay(const std::string& fileName);
  void ReadListFile();
  void WriteListFile();

  std::unique_ptr<Ui::TForm_Main> ui_;
  std::unique_ptr<TRadioGroup> radioGroupFile_;
  std::unique_ptr<TRadioGroup> radioGroupBackUp_;
  QMenu* popupMenu_ = nullptr;
  // The list's text colour as the settings store it, so a system colour keeps its name.
  std::uint32_t listColour_ = 0;

  // --- batch jobs (main_form_jobs.cpp): the jobs reach the window through this adapter,
  // which lives as long as the window (closing is refused while a job runs).
  std::shared_ptr<JobHost> jobHost_;
  JobHost& BatchJobHost();
};

TForm_Main* Form_Main();
