// Playback, test listening, stop and properties on the real main window, with a recording
// player and a scripted desktop.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAbstractButton>
#include <QListWidget>
#include <QSlider>
#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/wave.h"
#include "core/wave_builder.h"
#include "support/qt_app.h"
#include "support/recording_sound_player.h"
#include "support/scoped_install.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"
#include "ui/main_form.h"
#include "ui/wave_playback.h"

namespace {

using testing_support::RecordingSoundPlayer;
using Kind = RecordingSoundPlayer::Kind;

// A control of the window by its name; a missing one fails the test.
template <typename Widget>
Widget& Child(QWidget& window, const char* name) {
  // Control names are plain ASCII, so Latin-1 conversion is enough.
  auto* child = window.findChild<Widget*>(QString::fromLatin1(name));
  if (child == nullptr) throw std::runtime_error(std::string("no control named ") + name);
  return *child;
}

// Copies the bytes unchanged, so built images compare directly with file contents read as text.
std::string AsText(const std::vector<std::uint8_t>& bytes) {
  return {bytes.begin(), bytes.end()};
}

// Binary mode keeps the bytes as they are. A missing file records a failure and yields an empty
// string, so the test carries on.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << "missing fixture " << path;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A short 16-bit mono sound whose samples all change under every reduction level.
std::vector<std::uint8_t> LoudWave() {
  WaveBuilder wave;
  wave.Samples16({0, 0, 1001, -2003, 12345, -23456, 32000, -32000, 777, 0});
  return wave.Build();
}

// The reduction a batch job would write at `level`, without its footer.
std::vector<std::uint8_t> ReducedImage(const std::string& path, std::uint8_t level) {
  // A failed load is recorded as a failure, but the reduction still runs, so a bad path shows up
  // as a mismatch rather than a crash.
  TWave wave;
  wave.LoadFromFile(path);
  EXPECT_EQ(wave.ResultCode, WaveResult::Done) << path;
  wave.Zopimize(level, false);
  const auto bytes = wave.FileImage.bytes();
  return {bytes.begin(), bytes.end()};
}

class PlaybackTest : public testing::Test {
 protected:
  // The window cleans its empty list at start-up, before any entry comes in.
  PlaybackTest() { form_.CheckList(); }

  QListWidget& list() { return Child<QListWidget>(form_, "ListBox"); }
  QSlider& trackBar() { return Child<QSlider>(form_, "TrackBar"); }

  // Fills the list (kept sorted, as the window keeps it) and puts the focus mark on `focused`
  // without selecting it; `selected` rows are selected instead.
  void FillList(const std::vector<std::string>& paths, int focused,
                const std::vector<int>& selected = {}) {
    // Row numbers given to this function refer to the sorted order. NoUpdate moves only the
    // current-item mark, which leaves the focused row unselected unless it is also listed in
    // selected.
    for (const auto& path : paths) list().addItem(QString::fromStdString(path));
    list().sortItems();
    list().clearSelection();
    list().setCurrentRow(focused, QItemSelectionModel::NoUpdate);
    for (const int row : selected) list().item(row)->setSelected(true);
  }

  [[nodiscard]] std::vector<std::string> ListEntries() {
    std::vector<std::string> entries;
    for (int row = 0; row < list().count(); ++row) {
      entries.push_back(list().item(row)->text().toStdString());
    }
    return entries;
  }

  // Members are built in declaration order, so the desktop and player are installed before form_
  // exists. They are also removed only after form_ is destroyed.
  QApplication& app_ = testing_support::EnsureQApplication();  // before any widget
  testing_support::TempDir dir_;
  testing_support::ScriptedDesktop desktop_;
  RecordingSoundPlayer player_;
  testing_support::ScopedDesktop desktopInstalled_{desktop_};
  testing_support::ScopedSoundPlayer playerInstalled_{player_};
  TForm_Main form_;
};

TEST_F(PlaybackTest, TestListeningPlaysTheReductionAtTheTrackBarLevelAndLeavesTheFileAlone) {
  const std::string original = AsText(LoudWave());
  const std::string path = dir_.Write("a.wav", original);
  FillList({path}, 0);
  // Covers the lowest level, the design default and the highest level. Each one must produce one
  // in-memory image equal to the reduction at that slider value, while the file on disk stays
  // unchanged.
  for (const int position : {0, 2, 7}) {
    SCOPED_TRACE("TrackBar position " + std::to_string(position));
    player_.calls.clear();
    trackBar().setValue(position);
    form_.PopupMenu_TestClick();

    ASSERT_EQ(player_.calls.size(), 1u);
    EXPECT_EQ(player_.calls[0].kind, Kind::Image);
    const auto expected = ReducedImage(path, static_cast<std::uint8_t>(position));
    EXPECT_EQ(player_.calls[0].image, expected);
    // Guards the test itself: if the reduction left the samples unchanged, playing the raw file
    // would pass unnoticed.
    EXPECT_NE(AsText(expected), original) << "the fixture must change under the reduction";
    EXPECT_EQ(ReadFile(path), original);
  }
  EXPECT_TRUE(desktop_.messages.empty());
}

TEST_F(PlaybackTest, TestPlayPlaysAWidthTheReductionRefusesUnchanged) {
  WaveBuilder builder;
  builder.bitsPerSample = 24;
  builder.data = {1, 2, 3, 4, 5, 6};
  const auto image = builder.Build();
  TWave wave;
  ASSERT_TRUE(wave.FileImage.Append(image));
  // The 24-bit data is not reduced even at level 7; the player receives the original bytes.
  TestPlay(wave, 7);
  ASSERT_EQ(player_.calls.size(), 1u);
  EXPECT_EQ(player_.calls[0].kind, Kind::Image);
  EXPECT_EQ(player_.calls[0].image, image);
}

TEST_F(PlaybackTest, PlayHandsOverTheFocusedFileItself) {
  const std::string path = dir_.Write("a.wav", AsText(LoudWave()));
  FillList({path}, 0);
  // Playing from the menu and double-clicking the list both hand the player the file path, not an
  // image.
  for (const auto& [name, command] : std::vector<std::pair<const char*, std::function<void()>>>{
           {"play", [&] { form_.PopupMenu_PlayClick(); }},
           {"double click", [&] { form_.ListBoxDblClick(); }}}) {
    SCOPED_TRACE(name);
    player_.calls.clear();
    command();
    ASSERT_EQ(player_.calls.size(), 1u);
    EXPECT_EQ(player_.calls[0].kind, Kind::File);
    EXPECT_EQ(player_.calls[0].path, path);
  }
}

TEST_F(PlaybackTest, EveryCommandUsesTheFocusedEntryNotTheSelection) {
  const std::string a = dir_.Write("a.wav", AsText(LoudWave()));
  WaveBuilder quiet;
  quiet.Samples16({0, 0, 0, 5, -5, 0});
  const std::string b = dir_.Write("b.wav", AsText(quiet.Build()));
  const std::string c = dir_.Write("c.wav", AsText(LoudWave()));
  // Row 1 (b) has the focus while rows 0 and 2 are selected. b holds different samples from a and
  // c, so a command that used the selection would produce different results.
  FillList({a, b, c}, 1, {0, 2});
  trackBar().setValue(2);

  form_.PopupMenu_PlayClick();
  form_.PopupMenu_TestClick();
  form_.PopupMenu_PropertyClick();

  ASSERT_EQ(player_.calls.size(), 2u);
  EXPECT_EQ(player_.calls[0].path, b);
  EXPECT_EQ(player_.calls[1].image, ReducedImage(b, 2));
  TWave wave;
  wave.LoadFromFile(b);
  ASSERT_EQ(desktop_.messages.size(), 1u);
  // The properties report appears as a message whose caption is the file's name without its
  // folder.
  EXPECT_EQ(desktop_.messages[0].text.toStdString(), wave.PropertyText());
  EXPECT_EQ(desktop_.messages[0].caption, QStringLiteral("b.wav"));
}

TEST_F(PlaybackTest, WithoutAFocusMarkTheFirstEntryIsUsed) {
  const std::string a = dir_.Write("a.wav", AsText(LoudWave()));
  const std::string b = dir_.Write("b.wav", AsText(LoudWave()));
  // A focus row of -1 leaves no current item, and play then falls back to row 0.
  FillList({a, b}, -1);
  ASSERT_EQ(list().currentRow(), -1);
  form_.PopupMenu_PlayClick();
  ASSERT_EQ(player_.calls.size(), 1u);
  EXPECT_EQ(player_.calls[0].path, a);
}

TEST_F(PlaybackTest, StopStopsAndTouchesNothingElse) {
  const std::string missing = dir_.File("gone.wav");
  // The focused entry does not exist. Stop must still send exactly one Stop call, show no message,
  // and leave the entry in the list.
  FillList({missing}, 0);
  form_.PopupMenu_StopClick();
  ASSERT_EQ(player_.calls.size(), 1u);
  EXPECT_EQ(player_.calls[0].kind, Kind::Stop);
  EXPECT_TRUE(desktop_.messages.empty());
  // Stop does not clean the list.
  EXPECT_EQ(ListEntries(), std::vector<std::string>{missing});
}

TEST_F(PlaybackTest, AMissingFocusedEntryIsNeitherPlayedNorShownAndLeavesTheList) {
  const std::string kept = dir_.Write("a.wav", AsText(LoudWave()));
  const std::string missing = dir_.File("b.wav");
  // For each command the list is rebuilt with the missing file focused. The command plays and
  // shows nothing, and it drops the missing entry, leaving only the existing one.
  for (const auto& [name, command] : std::vector<std::pair<const char*, std::function<void()>>>{
           {"play", [&] { form_.PopupMenu_PlayClick(); }},
           {"test listening", [&] { form_.PopupMenu_TestClick(); }},
           {"properties", [&] { form_.PopupMenu_PropertyClick(); }}}) {
    SCOPED_TRACE(name);
    list().clear();
    FillList({kept, missing}, 1);
    command();
    EXPECT_TRUE(player_.calls.empty());
    EXPECT_TRUE(desktop_.messages.empty());
    EXPECT_EQ(ListEntries(), std::vector<std::string>{kept});
  }
}

TEST_F(PlaybackTest, AnEmptyListPlaysAndShowsNothing) {
  form_.PopupMenu_PlayClick();
  form_.PopupMenu_TestClick();
  form_.PopupMenu_PropertyClick();
  EXPECT_TRUE(player_.calls.empty());
  EXPECT_TRUE(desktop_.messages.empty());
}

TEST_F(PlaybackTest, AnEntryThatIsNoRegularFileIsNeverRead) {
  // Reading a pipe whole would wait for a writer for ever.
  const std::string pipe = dir_.File("pipe.wav");
  // Both the named pipe and a folder named like a wave file must be skipped, with no player call
  // and no message.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const std::string folder = dir_.MakeFolder("folder.wav");
  for (const std::string& entry : {pipe, folder}) {
    SCOPED_TRACE(entry);
    list().clear();
    FillList({entry}, 0);
    form_.PopupMenu_PlayClick();
    form_.PopupMenu_TestClick();
    form_.PopupMenu_PropertyClick();
    EXPECT_TRUE(player_.calls.empty());
    EXPECT_TRUE(desktop_.messages.empty());
  }
}

TEST_F(PlaybackTest, PropertiesShowTheReportOfARealFileAndLeaveItAlone) {
  const std::string exampleFile = AsText(WorkedExampleWave().Build());
  const std::string textFile = "This is not a wave file at all.\n";
  struct Case {
    const char* name;
    // This is a reference to the locals declared above, which outlive the cases.
    const std::string& content;
    std::string report;
  };
  const std::vector<Case> cases = {
      {"worked example", exampleFile, kWorkedExampleReport},
      {"text file named .wav", textFile,
       "PCM Header is not found..\r\n"
       "All File Size    -> 32 bytes\r\n"},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    desktop_.messages.clear();
    list().clear();
    // Each case overwrites the same file, and the list is cleared first, so only this case's entry
    // is focused.
    const std::string path = dir_.Write("p.wav", testCase.content);
    FillList({path}, 0);
    form_.PopupMenu_PropertyClick();
    ASSERT_EQ(desktop_.messages.size(), 1u);
    EXPECT_EQ(desktop_.messages[0].text.toStdString(), testCase.report);
    EXPECT_EQ(ReadFile(path), testCase.content);
  }
  EXPECT_TRUE(player_.calls.empty());
}

TEST_F(PlaybackTest, TheButtonsReachTheirCommands) {
  const std::string path = dir_.Write("a.wav", AsText(LoudWave()));
  FillList({path}, 0);
  struct Case {
    const char* button;
    Kind kind;
  };
  // The button labelled as stop (Button_Info) sends Stop, play sends the file, and test listening
  // sends an image.
  for (const auto& [button, kind] :
       {Case{"Button_Play", Kind::File}, Case{"Button_TestPlay", Kind::Image},
        Case{"Button_Info", Kind::Stop}}) {
    SCOPED_TRACE(button);
    player_.calls.clear();
    Child<QAbstractButton>(form_, button).click();
    ASSERT_EQ(player_.calls.size(), 1u);
    EXPECT_EQ(player_.calls[0].kind, kind);
  }
}

TEST_F(PlaybackTest, TestListeningAndPropertiesWaitForAJobUsingMainWave) {
  const std::string path = dir_.Write("a.wav", AsText(LoudWave()));
  FillList({path}, 0, {0});
  // Backup mode 2 and a yes answer let the reduction job start on the one selected entry.
  form_.radioGroupBackUp().SetItemIndex(2);  // "(New)" beside the source
  desktop_.confirmAnswers.push_back(true);
  form_.PopupMenu_ExeZopClick();
  // A job over one entry leaves the window usable; its worker now waits for the UI thread.
  ASSERT_TRUE(form_.JobRunning());
  // While the job runs, test listening and properties do nothing at all: no player call and no
  // message.
  form_.PopupMenu_TestClick();
  form_.PopupMenu_PropertyClick();
  EXPECT_TRUE(player_.calls.empty());
  EXPECT_TRUE(desktop_.messages.empty());

  // Once the job has finished, test listening works again on the same entry.
  ASSERT_TRUE(testing_support::ProcessEventsUntil([&] { return !form_.JobRunning(); }));
  desktop_.messages.clear();
  list().setCurrentRow(0, QItemSelectionModel::NoUpdate);
  form_.PopupMenu_TestClick();
  ASSERT_EQ(player_.calls.size(), 1u);
  EXPECT_EQ(player_.calls[0].kind, Kind::Image);
}

// The real player without a sound card: every command returns and nothing is said.
TEST(PlaybackWithoutSoundDevice, CommandsReturnSilently) {
  // No player is installed, so the real one is used without a sound device. Play, test listening
  // and two stops in a row must all return without showing a message.
  testing_support::EnsureQApplication();
  testing_support::TempDir dir;
  testing_support::ScriptedDesktop desktop;
  testing_support::ScopedDesktop installed(desktop);
  TForm_Main form;
  WaveBuilder wave;
  wave.Samples16({100, -100, 200, -200});
  const std::string path = dir.Write("a.wav", AsText(wave.Build()));
  Child<QListWidget>(form, "ListBox").addItem(QString::fromStdString(path));
  form.PopupMenu_PlayClick();
  form.PopupMenu_TestClick();
  form.PopupMenu_StopClick();
  form.PopupMenu_StopClick();
  EXPECT_TRUE(desktop.messages.empty());
}

}  // namespace
