/*
 * Builds the main window and runs its start-up and shut-down steps. The constructor wires the
 * radio groups, menus, keys, fonts and the list. FormCreate then titles the window, loads the
 * settings and the list file. FormCloseQuery stops playback, saves the settings and writes the
 * cleaned list. Form_Main returns the window; the first instance built sets it and that instance's
 * destructor clears it. The option handlers keep the two check boxes and their main-menu copies in
 * step, and the Front box alone drives stay-on-top.
 */
#include "ui/main_form.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QMenu>

#include "platform/desktop.h"
#include "ui/logo_form.h"
#include "ui/program_state.h"
#include "ui_main_form.h"

namespace {

// Only the first window built is registered; a later one leaves it alone, and the destructor
// clears it only when that same window goes.
TForm_Main* instance = nullptr;

// The design face is rarely installed; these carry the same Japanese glyphs.
constexpr char kDesignFace[] = "ＦＡ ぽぽる";

// Builds the font by family name with a pixel size, so where the face is not installed it resolves
// through the substitutions set in ApplyDesignFonts.
QFont DesignFont(int pixelSize, bool bold = false) {
  QFont font(QString::fromUtf8(kDesignFace));
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

// Empties the program's one wave object, giving its memory back.
void Release(TWave& wave) {
  wave.FileImage.Clear();
  wave.Layout = {};
  wave.ResultCode = WaveResult::Done;
  wave.HeadSilence = 0;
  wave.FootSilence = 0;
}

}  // namespace

TForm_Main::TForm_Main(QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::TForm_Main>()) {
  // setupUi must run first: every later step reaches widgets and actions it creates.
  ui_->setupUi(this);
  setObjectName(QStringLiteral("Form_Main"));
  radioGroupFile_ = std::make_unique<TRadioGroup>(ui_->RadioGroup_File);
  radioGroupBackUp_ = std::make_unique<TRadioGroup>(ui_->RadioGroup_BackUp);
  // Item 1 of the file group and item 4 of the backup group start chosen.
  radioGroupFile_->SetItemIndex(1);
  radioGroupBackUp_->SetItemIndex(4);
  // BuildPopupMenu must precede GiveEachKeyOneAction, which reads the pop-up's actions through
  // popupMenu_ and would dereference null before it exists.
  BuildPopupMenu();
  GiveEachKeyOneAction();
  ApplyDesignFonts();
  // PrepareList installs the delegate that CheckList casts the list's delegate to, so it must run
  // before any list clean-up.
  PrepareList();
  ConnectCommands();
  // A fixed client area below the menu bar, on the button-face colour.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  centralWidget()->setBackgroundRole(QPalette::Button);
  centralWidget()->setAutoFillBackground(true);
  if (instance == nullptr) instance = this;
}

TForm_Main::~TForm_Main() {
  if (instance == this) instance = nullptr;
}

TForm_Main* Form_Main() {
  return instance;
}

void TForm_Main::ApplyDesignFonts() {
  // Qt falls back to these two families, in this order, whenever the design face is asked for.
  QFont::insertSubstitutions(QString::fromUtf8(kDesignFace),
                             {QStringLiteral("IPAGothic"), QStringLiteral("IPAPGothic")});
  auto& f = *ui_;
  // The window's 16 px font is inherited by every child not given its own font below.
  setFont(DesignFont(16));
  const std::pair<QWidget*, QFont> fonts[] = {
      {f.ListBox, DesignFont(13)},
      {f.RadioGroup_File, DesignFont(13)},
      {f.RadioGroup_BackUp, DesignFont(13)},
      {f.CheckBox_Delete, DesignFont(13)},
      {f.CheckBox_Front, DesignFont(13)},
      {f.Label_Level, DesignFont(13, true)},
      {f.Label_Weak, DesignFont(13)},
      {f.Label_Strong, DesignFont(13)},
      {f.Button_Data, DesignFont(15, true)},
      {f.Button_Clear, DesignFont(15)},
      {f.Button_Info, DesignFont(15)},
      {f.Button_Play, DesignFont(15)},
      {f.Button_TestPlay, DesignFont(15, true)},
      {f.Button_ExeZop, DesignFont(15, true)},
      {f.Button_SelectAll, DesignFont(15)},
      {f.Button_ExeCut, DesignFont(15, true)},
  };
  for (const auto& [control, font] : fonts) control->setFont(font);
}

void TForm_Main::FormCreate() {
  // Errors that escape a handler end in AppException through the application object.
  setWindowTitle(QString::fromUtf8(kApplicationTitle) + QStringLiteral("version ") +
                 QString::fromUtf8(kProgramVersion) + QStringLiteral(" (") +
                 QString::fromUtf8(kReleaseDate) + QStringLiteral(")"));
  auto& state = programState();
  // Passes the working folder and the executable's bare file name, without its folder, to the
  // shared state before the settings are loaded from state.IniFileName.
  SetProgramFileNames(state, QDir::currentPath().toStdString(),
                      QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString());
  LoadAndApplySettings(state.IniFileName);
  SetHints();
  setAcceptDrops(true);
  ReadListFile();
  Release(state.MainWave);
}

// Always answers true. Playback is stopped and MainWave emptied first. CheckList runs before the
// list file is written, so the file keeps only existing files with no adjacent duplicates.
bool TForm_Main::FormCloseQuery() {
  auto& state = programState();
  PopupMenu_StopClick();
  Release(state.MainWave);
  SaveSettingsOrSay(state.IniFileName);
  CheckList();
  WriteListFile();
  return true;
}

void TForm_Main::closeEvent(QCloseEvent* event) {
  // A job over one entry leaves the window enabled but still holds MainWave.
  if (JobRunning()) {
    // Beeps and ignores the close, so the window stays open until the job ends.
    platform::desktop().Beep();
    event->ignore();
    return;
  }
  event->setAccepted(FormCloseQuery());
}

void TForm_Main::contextMenuEvent(QContextMenuEvent* event) {
  // Opens the pop-up at the pointer's screen position.
  popupMenu_->exec(event->globalPos());
}

void TForm_Main::CheckBox_FrontClick() {
  // Hands this window and the box's current state to the desktop layer, so the window stays on top
  // only while the box is checked.
  platform::desktop().SetStayOnTop(this, ui_->CheckBox_Front->isChecked());
}

// The menu marks are copies of the two check boxes, refreshed whenever "設定" opens.
void TForm_Main::MainMenu_OptionClick() {
  ui_->MainMenu_Front->setChecked(ui_->CheckBox_Front->isChecked());
  ui_->MainMenu_DelDone->setChecked(ui_->CheckBox_Delete->isChecked());
}

// The checkable item has already inverted its mark when this runs.
void TForm_Main::MainMenu_FrontClick() {
  // Setting the box emits its toggled signal when the state changes, which applies stay-on-top
  // through CheckBox_FrontClick.
  ui_->CheckBox_Front->setChecked(ui_->MainMenu_Front->isChecked());
}

void TForm_Main::MainMenu_DelDoneClick() {
  // Copies the item's new mark into the box that batch jobs read through DeleteDone.
  ui_->CheckBox_Delete->setChecked(ui_->MainMenu_DelDone->isChecked());
}

void TForm_Main::PopupMenu_InfoClick() {
  // Does nothing when the logo window has not been created yet.
  if (auto* logo = Form_Logo()) logo->ShowAbout();
}
