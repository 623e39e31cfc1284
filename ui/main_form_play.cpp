// Playback, test listening and properties: all act on the list's focused entry, never on the
// selection, and never change a file on disk.
#include <QFileInfo>
#include <QListWidget>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/sound_player.h"
#include "ui/main_form.h"
#include "ui/program_state.h"
#include "ui/wave_playback.h"
#include "ui_main_form.h"

namespace {

// The focused entry's path when it names an existing regular file. Before the first click or
// key the list has no focus mark; the first entry is meant then. A pipe or device is refused:
// reading it whole could block or never end.
std::optional<std::string> FocusedFile(const QListWidget& list) {
  if (list.count() == 0) return std::nullopt;
  const int row = list.currentRow() < 0 ? 0 : list.currentRow();
  std::string path = list.item(row)->text().toStdString();
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  return path;
}

}  // namespace

void TForm_Main::PopupMenu_PlayClick() {
  if (const auto path = FocusedFile(*ui_->ListBox)) platform::soundPlayer().PlayFile(*path);
  // A running job holds list indices; the list is cleaned once it ends.
  if (!JobRunning()) CheckList();
}

void TForm_Main::ListBoxDblClick() {
  PopupMenu_PlayClick();
}

void TForm_Main::PopupMenu_TestClick() {
  // MainWave belongs to a running job until it ends.
  if (JobRunning()) return;
  if (const auto path = FocusedFile(*ui_->ListBox)) {
    TWave& wave = programState().MainWave;
    wave.LoadFromFile(*path);
    TestPlay(wave, static_cast<std::uint8_t>(ui_->TrackBar->value()));
  }
  CheckList();
}

void TForm_Main::PopupMenu_StopClick() {
  platform::soundPlayer().Stop();
}

void TForm_Main::PopupMenu_PropertyClick() {
  if (JobRunning()) return;
  if (const auto path = FocusedFile(*ui_->ListBox)) {
    TWave& wave = programState().MainWave;
    wave.LoadFromFile(*path);
    ShowProperty(wave, QFileInfo(QString::fromStdString(*path)).fileName());
  }
  CheckList();
}
