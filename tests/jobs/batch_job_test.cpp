/*
 * Drives the zopimize and cut-silence batch jobs from start to finish against FakeJobHost and the
 * scripted desktop. Each test sets the list, selection and options on host_, calls Start with a
 * flag for the progress window, then RunToEnd pumps the UI thread until BringToFront marks the job
 * finished. The checks then look at which entries stay listed, at file bytes compared with what
 * the core itself produces through Reduced or Cut, at the log lines, at the summary boxes and at
 * the recorded order of window steps.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <new>

#include "job_fixture.h"
#include "jobs/batch_job.h"
#include "jobs/cut_silence_thread.h"
#include "jobs/zopimize_thread.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsSubsetOf;
using ::testing::StartsWith;

class BatchJobTest : public JobFixture {};

// Gives "take<i>.wav", so Names(3) is take0.wav, take1.wav and take2.wav, and paths[i] from
// ListWaves holds SampleWave(i).
std::string Name(int i) {
  return "take" + std::to_string(i) + ".wav";
}

std::vector<std::string> Names(int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(Name(i));
  return names;
}

TEST_F(BatchJobTest, EntriesRunFromTheBottomUpAndSuccessesLeaveTheList) {
  const std::vector<std::string> paths = ListWaves(Names(10));
  std::vector<std::vector<std::uint8_t>> expected;
  // Built before the run because the run overwrites the files; Reduced reads host_.level (2 here)
  // and host_.setFooter at the moment it is called.
  for (int i = 0; i < 10; ++i) expected.push_back(Reduced(SampleWave(i), host_.level));
  // With deleteDone set, each entry that succeeds is removed from the list after its work.
  host_.selected = {2, 5, 9};
  host_.deleteDone = true;

  // The true flag brings the progress window: ShowProgress, a label per entry and a bar step per
  // entry, as the later tests record.
  TZopimizeThread::Start(host_, true);
  RunToEnd();

  // The label names the entry at work whenever the window hears from the job.
  ASSERT_FALSE(host_.labels.empty());
  // The first label names paths[9], so the job starts at the highest selected index and works
  // upwards through the list.
  EXPECT_EQ(host_.labels.front(), "進行状況 -> \"" + paths[9] + "\"");
  EXPECT_THAT(host_.labels,
              IsSubsetOf({"進行状況 -> \"" + paths[9] + "\"", "進行状況 -> \"" + paths[5] + "\"",
                          "進行状況 -> \"" + paths[2] + "\""}));
  // Only the three successes are gone, and the remaining entries keep their order.
  EXPECT_THAT(host_.entries,
              ElementsAre(paths[0], paths[1], paths[3], paths[4], paths[6], paths[7], paths[8]));
  for (const int i : {2, 5, 9}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ReadFile(paths[static_cast<std::size_t>(i)]), expected[static_cast<std::size_t>(i)]);
  }
  // An entry that was not selected keeps its original bytes.
  EXPECT_EQ(ReadFile(paths[3]), SampleWave(3));
  // Lines in list order although the last entry ran first.
  const std::vector<std::string> lines = LogLines(host_.zopLog);
  ASSERT_EQ(lines.size(), 3u);
  for (std::size_t n = 0; n < 3; ++n) {
    SCOPED_TRACE(n);
    // The host level of 2 is logged as "Level 3", one more than the stored value.
    EXPECT_THAT(lines[n], HasSubstr(" Zopimize-Level 3 Zopimizing success!    (00:"));
    // Line n belongs to entry 2, 5 and 9 in turn, which is list order.
    EXPECT_THAT(lines[n], HasSubstr(" ms) \"" + paths[std::vector<int>{2, 5, 9}[n]] + "\""));
  }
  EXPECT_THAT(Summaries(), ElementsAre(StartsWith("減質処理が全て正常終了しました。(00:")));
  EXPECT_FALSE(AnyJobRunning());
}

TEST_F(BatchJobTest, AFailedMiddleEntryStaysListedAndIsCounted) {
  const std::vector<std::string> paths = ListWaves(Names(10));
  // Overwrites take5.wav with ten bytes that are not a wave, so only the middle entry fails.
  WriteFile(Name(5), {'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v', 'e'});
  host_.selected = {2, 5, 9};
  host_.deleteDone = true;

  TZopimizeThread::Start(host_, true);
  RunToEnd();

  // The failed entry 5 stays listed because deleteDone removes successes only.
  EXPECT_THAT(host_.entries, ElementsAre(paths[0], paths[1], paths[3], paths[4], paths[5], paths[6],
                                         paths[7], paths[8]));
  const std::vector<std::string> lines = LogLines(host_.zopLog);
  ASSERT_EQ(lines.size(), 3u);
  // Index 1 is the middle line because the log is written in list order, not in run order.
  EXPECT_THAT(lines[1], HasSubstr(" Zopimize-Level 3 File is not Wave-Format(00:00:00:000 ms) \"" +
                                  paths[5] + "\""));
  EXPECT_THAT(Summaries(), ElementsAre(StartsWith("減質処理が終了しました。(失敗 1 件 / 00:")));
}

TEST_F(BatchJobTest, AFileDeletedDuringTheRunIsNotFoundAndGetsNoBackup) {
  const std::vector<std::string> paths = ListWaves(Names(3));
  host_.selected = {0, 1, 2};
  host_.backupMethod = 1;
  host_.deleteDone = true;
  // The hook runs when the job fetches an entry's text. Entry 2 runs first, so take0.wav is
  // already gone by the time entry 0's turn comes, after CheckList has accepted it.
  host_.onEntryText = [&](int index) {
    if (index == 2) std::filesystem::remove(paths[0]);
  };

  TZopimizeThread::Start(host_, true);
  RunToEnd();

  EXPECT_THAT(host_.entries, ElementsAre(paths[0]));
  // Backup method 1 puts a .bak copy beside the source, but only for the entries whose files still
  // existed.
  EXPECT_FALSE(Exists(dir_.File("take0.bak")));
  EXPECT_EQ(ReadFile(dir_.File("take1.bak")), SampleWave(1));
  const std::vector<std::string> lines = LogLines(host_.zopLog);
  ASSERT_EQ(lines.size(), 3u);
  // The vanished entry takes the first log line, in list order, and stays listed because it
  // failed.
  EXPECT_THAT(lines[0], HasSubstr("File is not found..    (00:00:00:000 ms) \"" + paths[0]));
  EXPECT_THAT(Summaries(), ElementsAre(StartsWith("減質処理が終了しました。(失敗 1 件 / ")));
}

TEST_F(BatchJobTest, WhenEverySelectedFileVanishedNothingRunsAndTheLogIsUntouched) {
  const std::vector<std::string> paths = ListWaves(Names(3));
  // A line written beforehand shows whether the job touched the log at all.
  std::ofstream(host_.zopLog, std::ios::binary) << "earlier line\r\n";
  host_.selected = {0, 2};
  std::filesystem::remove(paths[0]);
  std::filesystem::remove(paths[2]);

  TZopimizeThread::Start(host_, true);
  RunToEnd();

  // CheckList drops both missing files and their selection, so no entry is worked on and no label
  // is set.
  EXPECT_TRUE(host_.labels.empty());
  // The maximum ends at 0 rather than the -1 the fake starts with.
  EXPECT_EQ(host_.progressMaximum, 0);
  EXPECT_THAT(host_.entries, ElementsAre(paths[1]));
  const std::vector<std::uint8_t> log = ReadFile(host_.zopLog);
  EXPECT_EQ(std::string(log.begin(), log.end()), "earlier line\r\n");
  // An empty run still reports the all-succeeded summary and gives the window back.
  EXPECT_THAT(Summaries(), ElementsAre(StartsWith("減質処理が全て正常終了しました。(")));
  EXPECT_TRUE(host_.windowEnabled);
}

TEST_F(BatchJobTest, TheOverallBarRunsFromZeroToOneLessThanTheSelection) {
  ListWaves(Names(4));
  host_.selected = {0, 1, 2, 3};

  TCutSilenceThread::Start(host_, true);
  RunToEnd();

  EXPECT_EQ(host_.progressMaximum, 3);
  // Four selected entries give a maximum of 3. StepProgress clamps at that maximum, so the fourth
  // step stays at 3.
  EXPECT_THAT(host_.positions, ElementsAre(1, 2, 3, 3));
}

TEST_F(BatchJobTest, ARunOverSeveralEntriesHoldsTheWindowAndGivesItBack) {
  ListWaves(Names(2));
  host_.selected = {0, 1};

  TCutSilenceThread::Start(host_, true);
  // Start returns with the job still running and the window already disabled, before any hand-over
  // is served.
  EXPECT_TRUE(AnyJobRunning());
  EXPECT_FALSE(host_.windowEnabled);
  RunToEnd();

  // A run with progress leaves the top band and disables the window first; at the end it closes
  // the progress window, re-enables, reapplies stay-on-top and brings the window to the front.
  EXPECT_THAT(host_.events,
              ElementsAre("CheckList", "LeaveTopBand", "Disable",
                          "ShowProgress 前後の完全無音部分を一括削除中です…♪", "CloseProgress",
                          "Enable", "ApplyStayOnTop", "BringToFront"));
  // One beep goes with the single summary box.
  EXPECT_EQ(desktop_.beeps, 1);
  EXPECT_FALSE(AnyJobRunning());
}

TEST_F(BatchJobTest, ARunOverOneEntryLeavesTheWindowAloneButStillReports) {
  const std::vector<std::string> paths = ListWaves(Names(2));
  host_.selected = {1};
  host_.deleteDone = true;

  TZopimizeThread::Start(host_, false);
  EXPECT_TRUE(AnyJobRunning());
  RunToEnd();

  // Without the progress flag, LeaveTopBand, Disable and ShowProgress are skipped, but the closing
  // steps still run. DeleteEntry appears because deleteDone is set.
  EXPECT_THAT(host_.events, ElementsAre("CheckList", "DeleteEntry " + paths[1], "CloseProgress",
                                        "Enable", "ApplyStayOnTop", "BringToFront"));
  EXPECT_THAT(host_.labels, ElementsAre("進行状況 -> \"" + paths[1] + "\""));
  // No bar steps are recorded without the progress window, although the label is still set.
  EXPECT_TRUE(host_.positions.empty());
  EXPECT_EQ(LogLines(host_.zopLog).size(), 1u);
  EXPECT_EQ(Summaries().size(), 1u);
}

TEST_F(BatchJobTest, TheCutSavesWhatTheCoreGivesAndLogsTheFigures) {
  const std::vector<std::string> paths = ListWaves(Names(1));
  const std::vector<std::uint8_t> expected = Cut(SampleWave(0));
  host_.selected = {0};

  TCutSilenceThread::Start(host_, false);
  RunToEnd();

  // The saved file matches the core's own cut of the same bytes.
  EXPECT_EQ(ReadFile(paths[0]), expected);
  const std::vector<std::string> lines = LogLines(host_.cutLog);
  ASSERT_EQ(lines.size(), 1u);
  // Two zero samples at the head and one at the foot of 16-bit mono at 44,100 Hz.
  EXPECT_THAT(lines[0], HasSubstr(" ms , Start -> 4 bytes(0 ms) & End -> 2 bytes(0 ms)) \"" +
                                  paths[0] + "\""));
  EXPECT_THAT(Summaries(), ElementsAre(StartsWith("無音部分削除処理が全て正常終了しました。(")));
  // A cut writes only the cut log; the zopimize log file is never created.
  EXPECT_FALSE(Exists(host_.zopLog));
}

TEST_F(BatchJobTest, EveryEntryFailingUsesTheSomeFailedTextWithTheFullCount) {
  WriteFile("a.wav", {'x'});
  WriteFile("b.wav", {'y'});
  // The entries are set directly rather than through ListWaves, since these files are not waves.
  host_.entries = {dir_.File("a.wav"), dir_.File("b.wav")};
  host_.selected = {0, 1};

  TCutSilenceThread::Start(host_, true);
  RunToEnd();

  // Even when every entry fails, the summary uses the some-failed wording with the full count of
  // 2.
  EXPECT_THAT(Summaries(),
              ElementsAre(StartsWith("無音部分削除処理が終了しました。(失敗 2 件 / ")));
  EXPECT_THAT(LogLines(host_.cutLog),
              ElementsAre(HasSubstr("File is not Wave-Format (00:00:00:000 ms) \""),
                          HasSubstr("File is not Wave-Format (00:00:00:000 ms) \"")));
}

TEST_F(BatchJobTest, ALogThatCannotBeReplacedIsReportedAndTheRunStillEnds) {
  ListWaves(Names(2));
  host_.selected = {0, 1};
  // A directory sitting at the log path keeps the log from being replaced.
  std::filesystem::create_directory(host_.zopLog);

  TZopimizeThread::Start(host_, true);
  RunToEnd();

  // The write error gets its own box before the normal summary. The per-entry work still counts as
  // success.
  EXPECT_THAT(Summaries(), ElementsAre("Log file write error..",
                                       StartsWith("減質処理が全て正常終了しました。(")));
  // Two beeps here against one in a run without the log error.
  EXPECT_EQ(desktop_.beeps, 2);
  EXPECT_TRUE(std::filesystem::is_directory(host_.zopLog));
  EXPECT_TRUE(host_.windowEnabled);
}

TEST_F(BatchJobTest, ABackupThatCannotBeMadeProtectsItsSource) {
  const std::vector<std::string> paths = ListWaves(Names(2));
  // With method 3 a plain file named Old blocks the backup folder.
  WriteFile("Old", {'f', 'i', 'l', 'e'});  // a plain file where the folder belongs
  host_.selected = {0, 1};
  host_.backupMethod = 3;
  host_.deleteDone = true;

  TZopimizeThread::Start(host_, true);
  RunToEnd();

  // When no backup can be made, the source is not overwritten and the entry stays listed despite
  // deleteDone.
  EXPECT_EQ(ReadFile(paths[0]), SampleWave(0));
  EXPECT_EQ(ReadFile(paths[1]), SampleWave(1));
  EXPECT_THAT(host_.entries, ElementsAre(paths[0], paths[1]));
  EXPECT_THAT(LogLines(host_.zopLog),
              ElementsAre(HasSubstr("Backup not made..      (00:00:00:000 ms) \"" + paths[0]),
                          HasSubstr("Backup not made..      (00:00:00:000 ms) \"" + paths[1])));
  EXPECT_THAT(Summaries(), ElementsAre(StartsWith("減質処理が終了しました。(失敗 2 件 / ")));
}

TEST_F(BatchJobTest, TheNewMethodsWriteBesideOrBelowAndKeepTheSource) {
  const std::vector<std::string> paths = ListWaves(Names(1));
  host_.selected = {0};
  host_.backupMethod = 4;
  TZopimizeThread::Start(host_, false);
  RunToEnd();
  // Method 4 writes the result into a New folder beside the source.
  EXPECT_EQ(ReadFile(dir_.File("New/take0.wav")), Reduced(SampleWave(0), host_.level));

  // Reset because RunToEnd waits on finished, which the first run's BringToFront already set.
  host_.finished = false;
  host_.backupMethod = 2;
  host_.level = 7;
  // Set before Reduced is called on the next check, so the expected bytes are built without the
  // footer just as the job builds them.
  host_.setFooter = false;
  TZopimizeThread::Start(host_, false);
  RunToEnd();
  // Method 2 writes "take0(New).wav" beside the source and leaves the source as it was.
  EXPECT_EQ(ReadFile(dir_.File("take0(New).wav")), Reduced(SampleWave(0), 7));
  EXPECT_EQ(ReadFile(paths[0]), SampleWave(0));
  const std::vector<std::string> lines = LogLines(host_.zopLog);
  ASSERT_EQ(lines.size(), 2u);
  // Level 7 is logged as 8, on the second line because the log gains one line per run.
  EXPECT_THAT(lines[1], HasSubstr("Zopimize-Level 8 Zopimizing success!"));
}

TEST_F(BatchJobTest, AFailureWithoutACodeFailsThatEntryAlone) {
  const std::vector<std::string> paths = ListWaves(Names(3));
  host_.selected = {0, 1, 2};
  host_.onEntryText = [](int index) {
    // A std::bad_alloc has no result code of its own. It fails entry 1 only, while entries 0 and 2
    // succeed and the window is still re-enabled.
    if (index == 1) throw std::bad_alloc();
  };

  TZopimizeThread::Start(host_, true);
  RunToEnd();

  const std::vector<std::string> lines = LogLines(host_.zopLog);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_THAT(lines[1], HasSubstr("Unexpected error..     (00:00:00:000 ms)"));
  EXPECT_THAT(lines[0], HasSubstr("Zopimizing success!"));
  EXPECT_THAT(Summaries(), ElementsAre(StartsWith("減質処理が終了しました。(失敗 1 件 / ")));
  EXPECT_TRUE(host_.windowEnabled);
}

}  // namespace
