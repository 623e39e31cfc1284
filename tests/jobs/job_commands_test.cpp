/*
 * Checks ConfirmationText, which builds the prompt text, and ConfirmAndStart, which asks the
 * desktop before starting a job. The prompt's lines are joined by lone CRs. The level is shown one
 * higher than stored, and only the zopimize prompt has a Level line. ConfirmAndStart asks only
 * when something is selected and no job is running, and starts with progress only when more than
 * one entry is selected.
 */
#include "jobs/job_commands.h"

#include <gmock/gmock.h>

#include "job_fixture.h"
#include "jobs/batch_job.h"

namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

TEST(ConfirmationTextTest, LinesEndWithALoneCarriageReturn) {
  // The stored level 7 is shown as 8, and "2 / 5" is the selected count over the listed count.
  EXPECT_EQ(ConfirmationText(JobKind::Zopimize, "元ファイルの拡張子を*.bakにして残す。", 7, 2, 5),
            "Backup -> 元ファイルの拡張子を*.bakにして残す。\rLevel  -> 8\rSelect -> 2 / 5 "
            "files\r\r上記設定で選択ファイルを減質していいですか？");
  EXPECT_EQ(
      ConfirmationText(JobKind::CutSilence, "隣にOldディレクトリを作って同名で残す。", 7, 1, 1),
      "Backup -> 隣にOldディレクトリを作って同名で残す。\rSelect -> 1 / 1 "
      "files\r\r選択ファイルの完全無音部分をカットしていいですか？");
  // Level 0 is shown as 1.
  EXPECT_THAT(ConfirmationText(JobKind::Zopimize, "x", 0, 1, 1),
              ::testing::HasSubstr("\rLevel  -> 1\r"));
}

class ConfirmAndStartTest : public JobFixture {};

TEST_F(ConfirmAndStartTest, NothingSelectedAsksNothing) {
  ListWaves({"a.wav", "b.wav"});
  ConfirmAndStart(JobKind::Zopimize, host_);
  EXPECT_TRUE(desktop_.confirmations.empty());
  EXPECT_FALSE(AnyJobRunning());
}

// A No answer starts nothing and leaves the selection and the files as they were.
TEST_F(ConfirmAndStartTest, NoStartsNothingAndKeepsTheSelection) {
  const std::vector<std::string> paths = ListWaves({"a.wav", "b.wav"});
  host_.selected = {0, 1};
  desktop_.confirmAnswers.push_back(false);

  ConfirmAndStart(JobKind::CutSilence, host_);

  ASSERT_EQ(desktop_.confirmations.size(), 1u);
  EXPECT_EQ(desktop_.confirmations[0].caption, "確認");
  // The backup line shows the host's backup caption, here the fake's default.
  EXPECT_EQ(desktop_.confirmations[0].text.toStdString(),
            "Backup -> バックアップをとらずそのまま上書きする。\rSelect -> 2 / 2 "
            "files\r\r選択ファイルの完全無音部分をカットしていいですか？");
  EXPECT_FALSE(AnyJobRunning());
  EXPECT_THAT(host_.selected, ElementsAre(0, 1));
  EXPECT_EQ(ReadFile(paths[0]), SampleWave(0));
}

TEST_F(ConfirmAndStartTest, YesStartsWithProgressUnlessExactlyOneIsSelected) {
  const struct {
    std::set<int> selected;
    bool progress;
  } cases[] = {{{1}, false}, {{0, 2}, true}};
  ListWaves({"a.wav", "b.wav", "c.wav"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.selected.size());
    host_.selected = c.selected;
    // Both are reset for each case because RunToEnd waits on finished and the check reads whether
    // ShowProgress set the maximum.
    host_.finished = false;
    host_.progressMaximum = -1;
    desktop_.confirmAnswers.push_back(true);

    ConfirmAndStart(JobKind::Zopimize, host_);
    EXPECT_TRUE(AnyJobRunning());
    RunToEnd();

    // A maximum still at -1 means ShowProgress was never called.
    EXPECT_EQ(host_.progressMaximum >= 0, c.progress);
  }
  EXPECT_THAT(desktop_.confirmations.back().text.toStdString(),
              StartsWith("Backup -> バックアップをとらずそのまま上書きする。\rLevel  -> 3\rSelect "
                         "-> 2 / 3 files\r"));
}

TEST_F(ConfirmAndStartTest, ASecondJobIsHeldOffWhileOneRuns) {
  ListWaves({"a.wav", "b.wav"});
  host_.selected = {0};
  desktop_.confirmAnswers.push_back(true);
  ConfirmAndStart(JobKind::Zopimize, host_);
  ASSERT_TRUE(AnyJobRunning());

  ConfirmAndStart(JobKind::CutSilence, host_);  // would fail the test by asking unscripted
  RunToEnd();

  EXPECT_EQ(desktop_.confirmations.size(), 1u);
  // No cut log means the second request started no cut job.
  EXPECT_FALSE(Exists(host_.cutLog));
}

}  // namespace
