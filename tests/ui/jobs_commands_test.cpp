// The batch commands on the real main window and progress window, with a scripted desktop.
#include <gmock/gmock.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QSlider>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "core/wave.h"
#include "core/wave_builder.h"
#include "main_form_fixture.h"
#include "ui/wait_form.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// When the file is missing, the failure is recorded and the stream yields nothing, so the result
// is an empty vector.
std::vector<std::uint8_t> Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << "missing file " << path;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Builds the expected file by running the same wave operation directly on the original bytes. With
// reduce set it calls Zopimize with level; otherwise it calls CutSilence.
std::vector<std::uint8_t> Processed(const std::vector<std::uint8_t>& bytes, bool reduce,
                                    std::uint8_t level) {
  TWave wave;
  PutImage(wave, bytes);
  if (reduce) {
    wave.Zopimize(level, programState().SetFooter);
  } else {
    wave.CutSilence(programState().SetFooter);
  }
  EXPECT_EQ(wave.ResultCode, WaveResult::Done);
  return ImageOf(wave);
}

// A control of the window by its name; a missing one fails the test.
template <typename Widget>
Widget& Child(QWidget& window, const char* name) {
  // findChild searches all descendants by object name. Throwing ends the test with a message
  // instead of dereferencing null.
  auto* child = window.findChild<Widget*>(QString::fromLatin1(name));
  if (child == nullptr) throw std::runtime_error(std::string("no control named ") + name);
  return *child;
}

class JobsCommandsTest : public MainFormFixture {
 protected:
  // The form is made in the constructor, so every test starts with a fresh main window.
  JobsCommandsTest() : form_(CreateForm()) {}

  QListWidget& List() { return Child<QListWidget>(*form_, "ListBox"); }
  QAbstractButton& BackUpItem(int index) {
    // Radio items are found by index suffix: index 3 looks up "RadioGroup_BackUp_Item3".
    const std::string name = "RadioGroup_BackUp_Item" + std::to_string(index);
    return Child<QAbstractButton>(*form_, name.c_str());
  }

  // Writes small waves under the test folder and lists them (sorted, none selected).
  std::vector<std::string> ListWaves(int count) {
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i) {
      WaveBuilder builder;
      // The amplitude grows with the index, so every file differs: i = 0 gives 700 and i = 2 gives
      // 2100.
      const auto s = static_cast<std::int16_t>(700 * (i + 1));
      builder.Samples16({0, s, static_cast<std::int16_t>(-s), 3210, -32768, 0, 0});
      const std::vector<std::uint8_t> bytes = builder.Build();
      // originals_ follows the order of paths, so originals_[i] holds the content of paths[i]
      // before any job runs.
      originals_.push_back(bytes);
      paths.push_back(dir.Write("music/take" + std::to_string(i) + ".wav",
                                {reinterpret_cast<const char*>(bytes.data()), bytes.size()}));
      List().addItem(QString::fromStdString(paths.back()));
    }
    form_->CheckList();  // as every command that adds entries does
    return paths;
  }
  std::vector<std::string> Entries() {
    std::vector<std::string> texts;
    for (int i = 0; i < List().count(); ++i) {
      texts.push_back(List().item(i)->text().toStdString());
    }
    return texts;
  }
  void RunToEnd() {
    ASSERT_TRUE(testing_support::ProcessEventsUntil([this] { return !form_->JobRunning(); }))
        << "the job never finished";
  }

  // Members are built in declaration order, so the progress window exists before the main window
  // is created and is destroyed after it.
  TForm_Wait wait_;
  std::unique_ptr<TForm_Main> form_;
  std::vector<std::vector<std::uint8_t>> originals_;
};

TEST_F(JobsCommandsTest, ReducingTheSelectionAsksThenRunsWithTheProgressWindow) {
  const std::vector<std::string> paths = ListWaves(3);
  // Backup choice 3 is the one the confirmation below describes as keeping the original under the
  // same name in an Old folder beside it.
  BackUpItem(3).setChecked(true);
  // The slider holds 5, while the question and the log say Level 6. Processed still passes 5, so
  // the shown level is the slider value plus one.
  Child<QSlider>(*form_, "TrackBar").setValue(5);
  Child<QCheckBox>(*form_, "CheckBox_Delete").setChecked(true);
  List().item(0)->setSelected(true);
  List().item(2)->setSelected(true);
  // One queued answer serves the single confirmation the command asks.
  desktop.confirmAnswers.push_back(true);

  form_->PopupMenu_ExeZopClick();
  EXPECT_TRUE(form_->JobRunning());
  // With two entries selected, the job disables the main window and shows the progress window.
  EXPECT_FALSE(form_->isEnabled());
  EXPECT_TRUE(wait_.isVisible());
  EXPECT_EQ(wait_.windowTitle(), "現在一括で減質中です…♪");
  EXPECT_EQ(wait_.ProgressBar_All()->maximum(), 1);
  RunToEnd();

  ASSERT_EQ(desktop.confirmations.size(), 1u);
  EXPECT_EQ(desktop.confirmations[0].caption, "確認");
  EXPECT_EQ(desktop.confirmations[0].text.toStdString(),
            "Backup -> 隣にOldディレクトリを作って同名で残す。\rLevel  -> 6\rSelect -> 2 / 3 "
            "files\r\r上記設定で選択ファイルを減質していいですか？");
  for (const int i : {0, 2}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Bytes(paths[i]), Processed(originals_[i], true, 5));
    // Each processed file is replaced in place, and its original bytes are kept under music/Old.
    EXPECT_EQ(Bytes(dir.File("music/Old/take" + std::to_string(i) + ".wav")), originals_[i]);
  }
  EXPECT_EQ(Bytes(paths[1]), originals_[1]);
  // With CheckBox_Delete on, the processed entries leave the list and only the untouched entry 1
  // remains.
  EXPECT_THAT(Entries(), ElementsAre(paths[1]));
  EXPECT_FALSE(wait_.isVisible());
  EXPECT_EQ(wait_.ProgressBar_All()->value(), 1);
  EXPECT_TRUE(form_->isEnabled());
  ASSERT_EQ(desktop.messages.size(), 1u);
  EXPECT_THAT(desktop.messages[0].text.toStdString(),
              StartsWith("減質処理が全て正常終了しました。("));
  const std::vector<std::uint8_t> log = Bytes(programState().ZopLogFileName);
  const std::string text(log.begin(), log.end());
  EXPECT_THAT(text, HasSubstr("Zopimize-Level 6 Zopimizing success!    (00:"));
  // The log names the files in list order.
  EXPECT_LT(text.find(paths[0]), text.find(paths[2]));
}

TEST_F(JobsCommandsTest, CuttingAllOfAOneEntryListLeavesTheWindowEnabled) {
  const std::vector<std::string> paths = ListWaves(1);
  // Backup choice 2 writes the result beside the original with "(New)" added to the name.
  BackUpItem(2).setChecked(true);
  desktop.confirmAnswers.push_back(true);

  form_->ExecuteCut_All();
  EXPECT_TRUE(form_->JobRunning());
  // A job over a single entry keeps the window enabled and shows no progress window.
  EXPECT_TRUE(form_->isEnabled());
  EXPECT_FALSE(wait_.isVisible());
  RunToEnd();

  EXPECT_EQ(desktop.confirmations.at(0).text.toStdString(),
            "Backup -> 減質後は元のファイル名に(New)を加える。\rSelect -> 1 / 1 "
            "files\r\r選択ファイルの完全無音部分をカットしていいですか？");
  // The output goes to take0(New).wav and the original file is left as it was.
  EXPECT_EQ(Bytes(dir.File("music/take0(New).wav")), Processed(originals_[0], false, 0));
  EXPECT_EQ(Bytes(paths[0]), originals_[0]);
  EXPECT_THAT(desktop.messages.at(0).text.toStdString(),
              StartsWith("無音部分削除処理が全て正常終了しました。("));
  const std::vector<std::uint8_t> log = Bytes(programState().CutLogFileName);
  EXPECT_THAT(std::string(log.begin(), log.end()), HasSubstr("Cutting silence success!(00:"));
}

TEST_F(JobsCommandsTest, WithoutABackupChoiceTheQuestionSaysTheFileIsOverwritten) {
  const std::vector<std::string> paths = ListWaves(2);
  // Index -1 leaves no backup choice selected.
  form_->radioGroupBackUp().SetItemIndex(-1);
  List().item(0)->setSelected(true);
  desktop.confirmAnswers.push_back(true);

  form_->PopupMenu_ExeZopClick();
  // A job over one entry leaves the window enabled, but it cannot be closed under the job.
  EXPECT_TRUE(form_->isEnabled());
  EXPECT_FALSE(form_->close());
  RunToEnd();

  EXPECT_THAT(desktop.confirmations.at(0).text.toStdString(),
              StartsWith("Backup -> バックアップをとらずそのまま上書きする。\r"));
  EXPECT_EQ(Bytes(paths[0]),
            Processed(originals_[0], true,
                      static_cast<std::uint8_t>(Child<QSlider>(*form_, "TrackBar").value())));
  // Overwriting makes no .bak file and neither an Old nor a New folder.
  EXPECT_FALSE(std::filesystem::exists(dir.File("music/take0.bak")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("music/Old")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("music/New")));
}

TEST_F(JobsCommandsTest, DuringAOneEntryJobTheListAndTheWaveWaitForIt) {
  const std::vector<std::string> paths = ListWaves(3);
  const std::string extra = dir.Write("music/extra.wav", "RIFF");
  List().item(1)->setSelected(true);
  // The current row is also set to 1, so commands that act on the focused entry find the same one.
  List().setCurrentRow(1);
  desktop.confirmAnswers.push_back(true);
  desktop.clipboard = QString::fromStdString(extra);

  form_->PopupMenu_ExeZopClick();
  ASSERT_TRUE(form_->JobRunning());
  // The job ends only when the UI thread serves its hand-over, so all of these meet it
  // running; none may open a dialog, change the list or load a file.
  form_->PopupMenu_DeleteClick();
  form_->PopupMenu_InitClick();
  form_->PopupMenu_PasteClick();
  form_->PopupMenu_AddFilesClick();
  form_->PopupMenu_AddDirClick(2);
  form_->WMDropFiles({QString::fromStdString(extra)});
  form_->PopupMenu_TestClick();
  form_->PopupMenu_PropertyClick();
  form_->PopupMenu_ExeCutClick();
  EXPECT_THAT(Entries(), ElementsAre(paths[0], paths[1], paths[2]));
  EXPECT_TRUE(player.calls.empty());
  // A second question would have come from the cut command, so a count of one shows it asked
  // nothing.
  EXPECT_EQ(desktop.confirmations.size(), 1u);
  RunToEnd();

  EXPECT_EQ(Bytes(paths[1]),
            Processed(originals_[1], true,
                      static_cast<std::uint8_t>(Child<QSlider>(*form_, "TrackBar").value())));
  EXPECT_EQ(desktop.messages.size(), 1u);  // the summary alone
  // No cut log means the cut command never ran.
  EXPECT_FALSE(std::filesystem::exists(programState().CutLogFileName));
}

TEST_F(JobsCommandsTest, NothingToActOnAsksNothing) {
  // The empty list makes the whole-list command return without asking.
  form_->ExecuteZop_All();  // empty list
  ListWaves(2);
  form_->PopupMenu_ExeZopClick();  // nothing selected
  form_->PopupMenu_ExeCutClick();
  EXPECT_TRUE(desktop.confirmations.empty());
  EXPECT_FALSE(form_->JobRunning());
}

TEST_F(JobsCommandsTest, AnsweringNoStartsNothing) {
  const std::vector<std::string> paths = ListWaves(2);
  List().item(1)->setSelected(true);
  // This answer declines the only question.
  desktop.confirmAnswers.push_back(false);

  form_->PopupMenu_ExeCutClick();

  EXPECT_FALSE(form_->JobRunning());
  EXPECT_TRUE(form_->isEnabled());
  // Declining keeps the selection and changes no file.
  EXPECT_TRUE(List().item(1)->isSelected());
  EXPECT_EQ(Bytes(paths[1]), originals_[1]);
  EXPECT_TRUE(desktop.messages.empty());
}

}  // namespace
