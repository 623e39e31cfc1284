/*
 * Exercises the two test doubles for the desktop and the sound player. Scripted answers are queued
 * on a ScriptedDesktop and taken front first; each call is recorded for the test to inspect
 * afterwards. ScopedDesktop and ScopedSoundPlayer install a double so that platform::desktop() and
 * platform::soundPlayer() return it, and put the real one back at the end of the scope. The
 * remaining tests check how misuse is reported: a dialog with no scripted answer, an answer left
 * over, and a call made from a worker thread each become a non-fatal test failure.
 */
#include "support/scripted_desktop.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <thread>

#include "support/recording_sound_player.h"
#include "support/scoped_install.h"

namespace {

using testing_support::RecordingSoundPlayer;
using testing_support::ScopedDesktop;
using testing_support::ScopedSoundPlayer;
using testing_support::ScriptedDesktop;

TEST(ScriptedDesktopTest, AnswersFromTheScriptAndRecords) {
  ScriptedDesktop scripted;
  // Each deque is used front first: the first Confirm gets true and the second gets false. One
  // OpenFiles answer and two BrowseFolder answers are queued, and the second folder answer is a
  // cancel (nullopt). All of them are used below, so the destructor adds no failure.
  scripted.confirmAnswers = {true, false};
  scripted.openFilesAnswers = {{QStringLiteral("/a.wav"), QStringLiteral("/b.wav")}};
  scripted.browseFolderAnswers = {QStringLiteral("/music"), std::nullopt};
  {
    ScopedDesktop use(scripted);
    // While `use` lives, platform::desktop() should return the scripted object itself, so code
    // under test reaches it without having it passed in.
    platform::Desktop& desk = platform::desktop();
    EXPECT_EQ(&desk, &scripted);
    EXPECT_TRUE(desk.Confirm(QStringLiteral("first"), QStringLiteral("確認")));
    EXPECT_FALSE(desk.Confirm(QStringLiteral("second"), QStringLiteral("確認")));
    EXPECT_EQ(desk.OpenFiles(QStringLiteral("t"), QStringLiteral("f"), QStringLiteral("/s")),
              (QStringList{QStringLiteral("/a.wav"), QStringLiteral("/b.wav")}));
    EXPECT_EQ(desk.BrowseFolder(QStringLiteral("p"), QStringLiteral("/d")),
              std::optional<QString>(QStringLiteral("/music")));
    EXPECT_EQ(desk.BrowseFolder(QStringLiteral("p"), QStringLiteral("/d")), std::nullopt);
    desk.ShowMessage(QStringLiteral("done"));
    desk.Beep();
    desk.SetClipboardText(QStringLiteral("clip"));
    EXPECT_EQ(desk.ClipboardText(), QStringLiteral("clip"));
  }
  // This check runs after the scope has closed, once ScopedDesktop's destructor has called
  // SetDesktop(nullptr). The records can still be read from `scripted`, which outlives the
  // installation.
  EXPECT_NE(&platform::desktop(), &scripted) << "the real desktop is back";
  ASSERT_EQ(scripted.confirmations.size(), 2u);
  EXPECT_EQ(scripted.confirmations[1].text, QStringLiteral("second"));
  ASSERT_EQ(scripted.messages.size(), 1u);
  EXPECT_EQ(scripted.messages[0].text, QStringLiteral("done"));
  EXPECT_EQ(scripted.beeps, 1);
  ASSERT_EQ(scripted.openFilesAsked.size(), 1u);
  EXPECT_EQ(scripted.openFilesAsked[0].startDir, QStringLiteral("/s"));
  EXPECT_EQ(scripted.browseFolderAsked.size(), 2u);
}

TEST(ScriptedDesktopTest, ADialogWithoutAnAnswerFailsAndIsCancelled) {
  ScriptedDesktop scripted;
  // It starts as true, so the check below shows that Confirm really returned the cancelled value
  // false.
  bool answer = true;
  // The ADD_FAILURE raised inside Next is caught here and matched on its text, so this test
  // passes.
  EXPECT_NONFATAL_FAILURE(answer = scripted.Confirm(QStringLiteral("q"), QStringLiteral("c")),
                          "unexpected confirmation box");
  EXPECT_FALSE(answer);
  std::optional<platform::FontChoice> font;
  EXPECT_NONFATAL_FAILURE(font = scripted.ChooseFont({}), "unexpected font dialog");
  EXPECT_FALSE(font.has_value());
}

TEST(ScriptedDesktopTest, AnUnusedAnswerFails) {
  // The failure comes from the destructor, so the desktop is built and destroyed inside the
  // statement that is being watched.
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedDesktop scripted;
        scripted.confirmAnswers = {true};
      },
      "left unused");
}

TEST(ScriptedDesktopTest, UseFromAWorkerThreadFails) {
  ScriptedDesktop scripted;
  // The failure is reported on the worker thread, so the ON_ALL_THREADS form is needed to catch
  // it. The thread is joined inside the watched statement, so the failure happens before the check
  // ends.
  EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(std::thread([&] { scripted.Beep(); }).join(),
                                         "made from a worker thread");
}

TEST(RecordingSoundPlayerTest, RecordsCallsInOrderWithACopyOfTheImage) {
  RecordingSoundPlayer recorder;
  {
    ScopedSoundPlayer use(recorder);
    std::vector<std::uint8_t> image = {1, 2, 3};
    platform::soundPlayer().PlayFile("/a.wav");
    platform::soundPlayer().PlayImage(image);
    // This change comes after PlayImage, yet the record still holds 1, 2, 3, because the recorder
    // copied the bytes at the time of the call.
    image[0] = 9;
    platform::soundPlayer().Stop();
  }
  EXPECT_NE(&platform::soundPlayer(), &recorder);
  ASSERT_EQ(recorder.calls.size(), 3u);
  EXPECT_EQ(recorder.calls[0].kind, RecordingSoundPlayer::Kind::File);
  EXPECT_EQ(recorder.calls[0].path, "/a.wav");
  EXPECT_EQ(recorder.calls[1].kind, RecordingSoundPlayer::Kind::Image);
  EXPECT_EQ(recorder.calls[1].image, (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_EQ(recorder.calls[2].kind, RecordingSoundPlayer::Kind::Stop);
}

}  // namespace
