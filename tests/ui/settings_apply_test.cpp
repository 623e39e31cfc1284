/*
 * Checks how the main window takes its start-up state from the .ini settings file and the .lst
 * list file beside the program, and how FormCloseQuery writes both back. CreateForm builds the
 * window from whatever the test wrote to the ProgramFile paths. Tests that expect start-up to
 * throw build TForm_Main themselves and call FormCreate, so the exception reaches the test. A
 * folder created at a file's path stands in for a file that cannot be read or written. The last
 * test runs the whole program in a death-test child to see a start-up error end the process
 * through AppException.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QSlider>
#include <QStyle>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "main_form_fixture.h"
#include "printing_desktop.h"
#include "ui/centring.h"
#include "ui/windowed_program.h"

namespace {

void WriteText(const std::string& path, const std::string& text) {
  // Binary mode, so "\r\n" reaches the file exactly as written.
  std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // Throws so a missing file fails the test with its path rather than comparing empty text.
  if (!file) throw std::runtime_error("missing file " + path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

QStringList Entries(const QListWidget& list) {
  QStringList entries;
  for (int row = 0; row < list.count(); ++row) entries += list.item(row)->text();
  return entries;
}

class SettingsApply : public MainFormFixture {
 protected:
  void WriteIni(const std::string& text) { WriteText(ProgramFile(".ini"), text); }
  // An existing file in the test folder, as the list names it.
  std::string ExistingFile(const std::string& name) { return dir.Write(name, "RIFF"); }
};

TEST_F(SettingsApply, WithoutFilesTheWindowStartsFromTheDefaults) {
  auto form = CreateForm();
  EXPECT_EQ(form->radioGroupFile().ItemIndex(), -1);
  EXPECT_EQ(form->radioGroupBackUp().ItemIndex(), 3);
  EXPECT_EQ(Child<QSlider>(*form, "TrackBar").value(), 1);
  EXPECT_TRUE(Child<QCheckBox>(*form, "CheckBox_Delete").isChecked());
  EXPECT_FALSE(Child<QCheckBox>(*form, "CheckBox_Front").isChecked());
  const auto& list = Child<QListWidget>(*form, "ListBox");
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(list.font().family(), QString::fromUtf8("ＦＡ ぽぽる"));
  EXPECT_EQ(list.font().pointSize(), 10);
  EXPECT_EQ(list.palette().color(QPalette::Text), form->palette().color(QPalette::Text));
  const auto& state = programState();
  EXPECT_EQ(state.ExtensionPatterns, "*.wav");
  EXPECT_EQ(state.LastDir, ".");
  EXPECT_TRUE(state.SetFooter);
  EXPECT_FALSE(state.StayFront);
  EXPECT_EQ(state.LogoTime, 2000);
  // Without a settings file, hints wait 1000 ms before showing and stay for 5000 ms.
  EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 1000);
  EXPECT_EQ(list.toolTipDuration(), 5000);
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  // Centred on the whole primary screen using the outer frame size, as CentredOrigin rounds it.
  EXPECT_EQ(form->pos(), CentredOrigin(screen, form->frameGeometry().size()));
  // StayFront is off, so no always-on-top request is made.
  EXPECT_TRUE(desktop.stayOnTop.empty());
}

TEST_F(SettingsApply, StoredChoicesAreHeldWithinTheControlsRanges) {
  struct Case {
    const char* system;
    int openMethod;
    int backUpMethod;
    int level;
    bool deleteDone;
  };
  // Stored numbers are one above the control positions, so Open Method=1 selects item 0. Values
  // above the range go to the last item: Open 7 gives 2, BackUp 9 gives 4 and Level 12 gives
  // slider 7. Zero or less leaves a group unselected (-1) and the slider at 0, and 0x8 counts as
  // 8, giving slider 7. Delete Done is off only for 0; 2, yes and an empty value all leave it
  // ticked.
  const Case cases[] = {
      {"Open Method=1\nBackUp Method=1\nCompress Level=1\nDelete Done=0\n", 0, 0, 0, false},
      {"Open Method=7\nBackUp Method=9\nCompress Level=12\nDelete Done=2\n", 2, 4, 7, true},
      {"Open Method=0\nBackUp Method=0\nCompress Level=0\nDelete Done=yes\n", -1, -1, 0, true},
      {"Open Method=-3\nBackUp Method=5\nCompress Level=0x8\nDelete Done=\n", -1, 4, 7, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.system);
    WriteIni(std::string("[System]\n") + c.system);
    auto form = CreateForm();
    EXPECT_EQ(form->radioGroupFile().ItemIndex(), c.openMethod);
    EXPECT_EQ(form->radioGroupBackUp().ItemIndex(), c.backUpMethod);
    EXPECT_EQ(Child<QSlider>(*form, "TrackBar").value(), c.level);
    EXPECT_EQ(Child<QCheckBox>(*form, "CheckBox_Delete").isChecked(), c.deleteDone);
  }
}

TEST_F(SettingsApply, WindowPositionFontColourAndTimesComeFromTheFile) {
  // Times are in seconds and may have fractions: Before Hint=0.5 becomes a 500 ms delay and Hint
  // Time=2.25 a 2250 ms display. Color takes a name such as clRed.
  WriteIni(
      "[System]\nWindow Left=33\nWindow Top=44\nStay Front=1\nSet Footer=0\n"
      "Extension=*.wav|*.wave\nBefore Hint=0.5\nHint Time=2.25\nLogo Time=0\n"
      "[Font]\nName=IPAGothic\nSize=14\nColor=clRed\nBold=1\nItalic=1\nUnderLine=0\n"
      "StrikeOut=1\n");
  auto form = CreateForm();
  EXPECT_EQ(form->pos(), QPoint(33, 44));
  const auto& list = Child<QListWidget>(*form, "ListBox");
  EXPECT_EQ(list.font().family(), QStringLiteral("IPAGothic"));
  EXPECT_EQ(list.font().pointSize(), 14);
  EXPECT_TRUE(list.font().bold());
  EXPECT_TRUE(list.font().italic());
  EXPECT_FALSE(list.font().underline());
  EXPECT_TRUE(list.font().strikeOut());
  EXPECT_EQ(list.palette().color(QPalette::Text), QColor(255, 0, 0));
  const auto& state = programState();
  EXPECT_TRUE(state.StayFront);
  // Applied after the splash, not by the window's own start-up.
  EXPECT_FALSE(Child<QCheckBox>(*form, "CheckBox_Front").isChecked());
  EXPECT_FALSE(state.SetFooter);
  EXPECT_EQ(state.ExtensionPatterns, "*.wav|*.wave");
  EXPECT_EQ(state.LogoTime, 0);
  EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);
  EXPECT_EQ(list.toolTipDuration(), 2250);
}

TEST_F(SettingsApply, ShutDownWritesTheChoicesBackAndKeepsHandWrittenKeys) {
  WriteIni(
      "[System]\nExtension=*.wav\nLogo Time=0.5\nBackUp Method=2\n[Font]\nColor=clWindowText\n");
  auto form = CreateForm();
  form->move(12, 34);
  form->radioGroupFile().SetItemIndex(2);
  Child<QSlider>(*form, "TrackBar").setValue(6);
  Child<QCheckBox>(*form, "CheckBox_Delete").setChecked(false);
  Child<QCheckBox>(*form, "CheckBox_Front").setChecked(true);
  programState().LastDir = dir.path() + "/wav";
  // True lets the window close.
  EXPECT_TRUE(form->FormCloseQuery());
  const std::string ini = ReadText(ProgramFile(".ini"));
  // Values are stored one above their control position: item 2 gives Open Method=3 and slider 6
  // gives Compress Level=7. A folder inside the test folder is stored as ./wav/ with a trailing
  // slash. Logo Time and the colour name clWindowText keep their written text.
  for (const char* line :
       {"Extension=*.wav", "Logo Time=0.5", "Window Left=12", "Window Top=34",
        "Last Directory=./wav/", "Open Method=3", "BackUp Method=2", "Compress Level=7",
        "Delete Done=0", "Stay Front=1", "Color=clWindowText", "Size=10", "Bold=0"}) {
    EXPECT_NE(ini.find(line), std::string::npos) << line << " in\n" << ini;
  }
  EXPECT_NE(ini.find("Name=ＦＡ ぽぽる"), std::string::npos) << ini;
  EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(SettingsApply, ARelativeLastDirectoryIsReadAsItStands) {
  // The trailing slash is dropped on reading, and the relative path is not resolved.
  WriteIni("[System]\nLast Directory=./wav/\n");
  auto form = CreateForm();
  EXPECT_EQ(programState().LastDir, "./wav");
}

TEST_F(SettingsApply, AColourChangedInTheListIsStoredAsItsValue) {
  auto form = CreateForm();
  auto& list = Child<QListWidget>(*form, "ListBox");
  QPalette palette = list.palette();
  palette.setColor(QPalette::Text, QColor(0x12, 0x34, 0x56));
  list.setPalette(palette);
  form->FormCloseQuery();
  const std::string ini = ReadText(ProgramFile(".ini"));
  // The colour is written as $00 then blue, green and red in hex, so RGB 12 34 56 becomes
  // $00563412.
  EXPECT_NE(ini.find("Color=$00563412"), std::string::npos) << ini;
}

TEST_F(SettingsApply, TheListComesBackWithoutMissingFilesAndIsWrittenAtShutDown) {
  const std::string kept = ExistingFile("b.wav");
  const std::string alsoKept = ExistingFile("a.wav");
  WriteText(ProgramFile(".lst"),
            kept + "\r\n" + dir.File("gone.wav") + "\r\n\r\n" + alsoKept + "\r\n" + kept + "\r\n");
  auto form = CreateForm();
  const auto& list = Child<QListWidget>(*form, "ListBox");
  EXPECT_EQ(Entries(list),
            (QStringList{QString::fromStdString(alsoKept), QString::fromStdString(kept)}));
  form->FormCloseQuery();
  EXPECT_EQ(ReadText(ProgramFile(".lst")), alsoKept + "\r\n" + kept + "\r\n");
}

TEST_F(SettingsApply, AnEmptyListDeletesTheListFileAndSettingsAreStillSaved) {
  // The only entry is missing, so the list loads empty.
  WriteText(ProgramFile(".lst"), dir.File("gone.wav") + "\r\n");
  auto form = CreateForm();
  EXPECT_EQ(Child<QListWidget>(*form, "ListBox").count(), 0);
  form->FormCloseQuery();
  EXPECT_FALSE(std::filesystem::exists(ProgramFile(".lst")));
  EXPECT_TRUE(std::filesystem::exists(ProgramFile(".ini")));
}

TEST_F(SettingsApply, ShutDownStopsPlaybackFirst) {
  auto form = CreateForm();
  // Drops the calls made during start-up, so the first call recorded comes from shut-down.
  player.calls.clear();
  form->FormCloseQuery();
  ASSERT_FALSE(player.calls.empty());
  EXPECT_EQ(player.calls.front().kind, testing_support::RecordingSoundPlayer::Kind::Stop);
}

TEST_F(SettingsApply, SettingsThatCannotBeSavedAreReportedAndTheListIsStillWritten) {
  const std::string entry = ExistingFile("a.wav");
  WriteText(ProgramFile(".lst"), entry + "\r\n");
  auto form = CreateForm();
  // A folder where the settings file belongs stops even root from writing it.
  std::filesystem::create_directory(ProgramFile(".ini"));
  form->FormCloseQuery();
  // One message and one beep, and shut-down goes on to write the list.
  ASSERT_EQ(desktop.messages.size(), 1u);
  EXPECT_EQ(desktop.messages[0].text,
            QString::fromStdString("Can't save \"" + ProgramFile(".ini") + "\""));
  EXPECT_EQ(desktop.beeps, 1);
  EXPECT_EQ(ReadText(ProgramFile(".lst")), entry + "\r\n");
}

TEST_F(SettingsApply, AListFileThatCannotBeReadStopsStartUp) {
  std::filesystem::create_directory(ProgramFile(".lst"));
  // Built directly so FormCreate's exception reaches the test.
  TForm_Main form;
  EXPECT_THROW(form.FormCreate(), std::exception);
}

TEST_F(SettingsApply, AListFileThatCannotBeWrittenStopsShutDown) {
  const std::string entry = ExistingFile("a.wav");
  auto form = CreateForm();
  // A non-empty list makes shut-down write the list file rather than delete it.
  Child<QListWidget>(*form, "ListBox").addItem(QString::fromStdString(entry));
  std::filesystem::create_directory(ProgramFile(".lst"));
  EXPECT_THROW(form->FormCloseQuery(), std::exception);
}

TEST_F(SettingsApply, AnUnknownColourStopsStartUpBeforeTheHints) {
  WriteIni("[Font]\nColor=Bogus\n");
  TForm_Main form;
  EXPECT_THROW(form.FormCreate(), std::exception);
  // The hints are set after the colour is read, so the throw leaves the list without a tooltip.
  EXPECT_TRUE(Child<QListWidget>(form, "ListBox").toolTip().isEmpty());
}

void StartWithBadColour(const std::string& folder) {
  alarm(60);  // a start-up that goes on instead of ending fails rather than hangs
  // Static, so the desktop outlives everything the program does before the process ends.
  static PrintingDesktop printing;
  platform::SetDesktop(&printing);
  // The program looks in its current folder for its .ini, named after the executable, which the
  // parent wrote there.
  QDir::setCurrent(QString::fromStdString(folder));
  int argc = 1;
  static char name[] = "eduvodaza";
  static char* argv[] = {name, nullptr};
  // A normal return of 0 or 1 exits with 100 or 101, never the 1 that AppException's EXIT_FAILURE
  // gives.
  std::exit(RunWindowedProgram(argc, argv) + 100);
}

TEST(WindowedStartUp, AnUnknownColourEndsTheProgramThroughTheErrorHandler) {
  // The threadsafe style re-runs this test from the start in a fresh process for the child.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  constexpr char kFolderVariable[] = "EDUVODAZA_TEST_COLOUR_FOLDER";
  std::optional<testing_support::TempDir> dir;
  // The variable tells the re-run child that the folder and settings file already exist, so it
  // uses the parent's folder instead of making its own.
  if (std::getenv(kFolderVariable) == nullptr) {
    dir.emplace();
    setenv(kFolderVariable, dir->path().c_str(), 1);
    // No application object exists yet to tell the program's name.
    const auto program = std::filesystem::read_symlink("/proc/self/exe").filename().string();
    const auto ini = ChangeFileExt(dir->path() + "/" + program, ".ini");
    WriteText(ini, "[Font]\nColor=Bogus\n");
  }
  const std::string folder = std::getenv(kFolderVariable);
  // stderr must end with the beep, then the box whose caption is the application title and whose
  // text is AppException's message.
  EXPECT_EXIT(StartWithBadColour(folder), testing::ExitedWithCode(1),
              "beep\nbox \\[「DER Eduvodaza」\\] Exception error occured\\.\\.\n$");
  // Cleared so later tests in this process do not take the branch meant for the child.
  unsetenv(kFolderVariable);
}

}  // namespace
