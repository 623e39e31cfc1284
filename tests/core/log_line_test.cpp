/*
 * Checks the text of the log lines written for each reduction and each silence cut. A line is "("
 * followed by the time stamp from TimeStampText, a fixed-width text for the result code, the
 * elapsed time from DurationText, and the quoted file name. Reduction lines also show the level.
 * Successful cut lines also show the silence removed at each end, in bytes and in milliseconds.
 */
#include "core/log_line.h"

#include <gtest/gtest.h>

#include "core/result_code.h"

namespace {

using std::chrono::milliseconds;

// Fields run year, month, day, hour, minute and second, as the expected text 2001-03/18 14:05:09
// shows.
constexpr LocalTime kStamp{2001, 3, 18, 14, 5, 9};

TEST(LogLineTest, TimeStampAndDurationUseFixedSeparators) {
  EXPECT_EQ(TimeStampText(kStamp), "2001-03/18 14:05:09) ");
  EXPECT_EQ(TimeStampText({1999, 12, 31, 0, 0, 0}), "1999-12/31 00:00:00) ");
  // Durations show hours, minutes, seconds and milliseconds. Whole days are dropped, so 86,400,005
  // ms shows as 5 ms, and a negative duration shows as zero.
  const struct {
    long long ms;
    const char* text;
  } durations[] = {
      {0, "00:00:00:000"},
      {1234, "00:00:01:234"},
      {12345, "00:00:12:345"},
      {3'600'000 + 60'000 + 1001, "01:01:01:001"},
      {86'400'000 + 5, "00:00:00:005"},  // whole days dropped
      {86'399'999, "23:59:59:999"},
      {-7, "00:00:00:000"},
  };
  for (const auto& d : durations) {
    SCOPED_TRACE(d.ms);
    EXPECT_EQ(DurationText(milliseconds(d.ms)), d.text);
  }
}

TEST(LogLineTest, EveryCodeHasTextsOfTheFixedWidths) {
  // Each known code has a 23-character reduction text and a 25-character cut text ending in the
  // parenthesis that opens the duration; other codes give empty text.
  const int codes[] = {0, -1, -10, -11, -12, -20, -21, -30, -31, -32};
  for (const int code : codes) {
    SCOPED_TRACE(code);
    EXPECT_EQ(ReductionLogText(code).size(), 23u);
    EXPECT_EQ(CutLogText(code).size(), 25u);
    EXPECT_EQ(CutLogText(code).back(), '(');
  }
  EXPECT_EQ(ReductionLogText(-2), "");
  EXPECT_EQ(CutLogText(7), "");
}

TEST(LogLineTest, ReductionLinesForEveryCode) {
  // Only success shows the elapsed time: every failure code prints 00:00:00:000 although 1,234 ms
  // is passed, and the stored level 2 appears as 3.
  const struct {
    int code;
    const char* line;
  } cases[] = {
      {0,
       "(2001-03/18 14:05:09) Zopimize-Level 3 Zopimizing success!    (00:00:01:234 ms) "
       "\"C:/Music/a.wav\""},
      {-1,
       "(2001-03/18 14:05:09) Zopimize-Level 3 File is not found..    (00:00:00:000 ms) "
       "\"C:/Music/a.wav\""},
      {-10,
       "(2001-03/18 14:05:09) Zopimize-Level 3 File  open  error..    (00:00:00:000 ms) "
       "\"C:/Music/a.wav\""},
      {-11,
       "(2001-03/18 14:05:09) Zopimize-Level 3 File   I/O  error..    (00:00:00:000 ms) "
       "\"C:/Music/a.wav\""},
      {-12,
       "(2001-03/18 14:05:09) Zopimize-Level 3 File  write error..    (00:00:00:000 ms) "
       "\"C:/Music/a.wav\""},
      {-20,
       "(2001-03/18 14:05:09) Zopimize-Level 3 File is not Wave-Format(00:00:00:000 ms) "
       "\"C:/Music/a.wav\""},
      {-21,
       "(2001-03/18 14:05:09) Zopimize-Level 3 Unknown sampling rate..(00:00:00:000 ms) "
       "\"C:/Music/a.wav\""},
      {-30,
       "(2001-03/18 14:05:09) Zopimize-Level 3 Backup not made..      (00:00:00:000 ms) "
       "\"C:/Music/a.wav\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(ReductionLogLine(kStamp, 2, c.code, milliseconds(1234), "C:/Music/a.wav"), c.line);
  }
}

TEST(LogLineTest, LevelIsShownOneUp) {
  // Levels 0 and 7 appear as 1 and 8.
  const std::string low = ReductionLogLine(kStamp, 0, 0, milliseconds(0), "x");
  const std::string high = ReductionLogLine(kStamp, 7, 0, milliseconds(0), "x");
  EXPECT_NE(low.find("Zopimize-Level 1 "), std::string::npos);
  EXPECT_NE(high.find("Zopimize-Level 8 "), std::string::npos);
}

TEST(LogLineTest, CutLinesForSuccessFailureAndUnknownCodes) {
  // The figures are the bytes cut at the start, the bytes cut at the end and the byte rate: 882
  // bytes at 176,400 bytes a second is 5 ms.
  const SilenceFigures silence{882, 0, 176'400};
  EXPECT_EQ(CutLogLine(kStamp, 0, milliseconds(120), silence, "C:/Music/a.wav"),
            "(2001-03/18 14:05:09) Cutting silence success!(00:00:00:120 ms , Start -> 882 "
            "bytes(5 ms) & End -> 0 bytes(0 ms)) \"C:/Music/a.wav\"");
  // Failure lines set the duration to zero and leave out the silence figures.
  EXPECT_EQ(CutLogLine(kStamp, ToInt(WaveResult::NotFound), milliseconds(999), silence, "b.wav"),
            "(2001-03/18 14:05:09) File is not found..     (00:00:00:000 ms) \"b.wav\"");
  EXPECT_EQ(CutLogLine(kStamp, ToInt(WaveResult::BadSampleWidth), milliseconds(5), {}, "c.wav"),
            "(2001-03/18 14:05:09) Unknown sampling rate.. (00:00:00:000 ms) \"c.wav\"");
  EXPECT_EQ(CutLogLine(kStamp, ToInt(JobCode::NoByteRate), milliseconds(5), {}, "d.wav"),
            "(2001-03/18 14:05:09) Unknown byte rate..     (00:00:00:000 ms) \"d.wav\"");
  // -99 has no text, so the line holds only the stamp and the name.
  EXPECT_EQ(CutLogLine(kStamp, -99, milliseconds(5), {}, "e.wav"), "(2001-03/18 14:05:09) e.wav\"");
}

TEST(LogLineTest, CutMillisecondsRoundHalfToEven) {
  // Milliseconds are bytes times 1,000 over the rate, so 22,050 at 44,100 gives 500 and 441 gives
  // 10. Each search text runs to the closing parenthesis and space, which pins where it sits in
  // the line.
  const struct {
    SilenceFigures silence;
    const char* figures;
  } cases[] = {
      {{0, 0, 44'100}, "Start -> 0 bytes(0 ms) & End -> 0 bytes(0 ms)) "},
      {{22'050, 441, 44'100}, "Start -> 22050 bytes(500 ms) & End -> 441 bytes(10 ms)) "},
      {{441, 3, 176'400}, "Start -> 441 bytes(2 ms) & End -> 3 bytes(0 ms)) "},  // 2.5 -> 2
      {{3, 5, 2'000}, "Start -> 3 bytes(2 ms) & End -> 5 bytes(2 ms)) "},  // 1.5 -> 2, 2.5 -> 2
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.figures);
    const std::string line = CutLogLine(kStamp, 0, milliseconds(0), c.silence, "f");
    EXPECT_NE(line.find(c.figures), std::string::npos) << line;
  }
}

}  // namespace
