/*
 * Formats the reduction and cut log lines. Each line opens with "(" and the TimeStampText stamp,
 * then the code's fixed-width text from kCodeTexts, the elapsed field and the quoted source name.
 * A cut line adds the silence removed at head and foot, in bytes and in milliseconds through
 * MillisecondsOf. FindTexts is the single lookup that both per-code text functions share.
 */
#include "core/log_line.h"

#include <array>
#include <cstdio>
#include <ctime>

#include "core/millis.h"
#include "core/result_code.h"

namespace {

// `code` holds WaveResult and JobCode values as plain ints in one key space; the JobCode entries
// are -30 to -32.
struct CodeTexts {
  int code;
  std::string_view reduction;
  std::string_view cut;
};

// One table for both logs, so every code has its text in each.
constexpr std::array kCodeTexts{
    CodeTexts{ToInt(WaveResult::Done), "Zopimizing success!    ", "Cutting silence success!("},
    CodeTexts{ToInt(WaveResult::NotFound), "File is not found..    ", "File is not found..     ("},
    CodeTexts{ToInt(WaveResult::CannotOpen), "File  open  error..    ",
              "File  open  error..     ("},
    CodeTexts{ToInt(WaveResult::ReadError), "File   I/O  error..    ", "File   I/O  error..     ("},
    CodeTexts{ToInt(WaveResult::WriteError), "File  write error..    ",
              "File  write error..     ("},
    CodeTexts{ToInt(WaveResult::NotWave), "File is not Wave-Format", "File is not Wave-Format ("},
    CodeTexts{ToInt(WaveResult::BadSampleWidth), "Unknown sampling rate..",
              "Unknown sampling rate.. ("},
    CodeTexts{ToInt(JobCode::BackupNotMade), "Backup not made..      ",
              "Backup not made..       ("},
    CodeTexts{ToInt(JobCode::Unexpected), "Unexpected error..     ", "Unexpected error..      ("},
    CodeTexts{ToInt(JobCode::NoByteRate), "Unknown byte rate..    ", "Unknown byte rate..     ("},
};

const CodeTexts* FindTexts(int code) {
  for (const CodeTexts& texts : kCodeTexts) {
    if (texts.code == code) return &texts;
  }
  return nullptr;
}

// Has the same width as a success's field, since a duration within one day has two-digit hours.
constexpr std::string_view kFailedDuration = "00:00:00:000 ms";

std::string ElapsedField(int code, std::chrono::milliseconds elapsed) {
  if (code != ToInt(WaveResult::Done)) return std::string(kFailedDuration);
  std::string field = DurationText(elapsed);
  field += " ms";
  return field;
}

}  // namespace

LocalTime LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm fields{};
  // localtime_r fills this local tm rather than shared static storage. tm_year counts from 1900
  // and tm_mon from 0, hence the additions.
  localtime_r(&now, &fields);
  return {fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday,
          fields.tm_hour,        fields.tm_min,     fields.tm_sec};
}

std::string TimeStampText(const LocalTime& time) {
  char text[40];
  // The ")" at the end closes the "(" that each log line opens with.
  std::snprintf(text, sizeof text, "%04d-%02d/%02d %02d:%02d:%02d) ", time.year, time.month,
                time.day, time.hour, time.minute, time.second);
  return text;
}

std::string DurationText(std::chrono::milliseconds duration) {
  using namespace std::chrono;
  // A negative duration prints as zero.
  const long long total = duration.count() < 0 ? 0 : duration.count();
  const long long perDay = duration_cast<milliseconds>(days{1}).count();
  // The remainder drops whole days: 90,061,001 ms (a day, an hour, a minute, a second and a
  // millisecond) prints "01:01:01:001".
  const long long inDay = total % perDay;
  char text[24];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld:%03lld", inDay / 3'600'000,
                inDay / 60'000 % 60, inDay / 1000 % 60, inDay % 1000);
  return text;
}

std::string_view ReductionLogText(int code) {
  const CodeTexts* texts = FindTexts(code);
  return texts ? texts->reduction : std::string_view{};
}

std::string_view CutLogText(int code) {
  const CodeTexts* texts = FindTexts(code);
  return texts ? texts->cut : std::string_view{};
}

// Lines are built by appending only: prepending to a std::string trips a false
// -Wrestrict warning in GCC 12's optimiser.
std::string ReductionLogLine(const LocalTime& stamp, std::uint8_t level, int code,
                             std::chrono::milliseconds elapsed, std::string_view source) {
  std::string line = "(";
  line += TimeStampText(stamp);
  line += "Zopimize-Level ";
  // level is promoted to int before the addition, so index 7 prints "8".
  line += std::to_string(level + 1);
  line += ' ';
  line += ReductionLogText(code);
  line += '(';
  line += ElapsedField(code, elapsed);
  line += ") \"";
  line += source;
  line += '"';
  return line;
}

std::string CutLogLine(const LocalTime& stamp, int code, std::chrono::milliseconds elapsed,
                       const SilenceFigures& silence, std::string_view source) {
  std::string line = "(";
  line += TimeStampText(stamp);
  // 88,200 bytes at 176,400 bytes per second gives "88200 bytes(500 ms)"; a rate of 0 prints 0 ms.
  const auto appendFigure = [&](std::uint32_t bytes) {
    line += std::to_string(bytes);
    line += " bytes(";
    line += std::to_string(MillisecondsOf(bytes, silence.bytesPerSecond));
    line += " ms)";
  };
  // The cut text ends in "(", so on success the figures sit inside the same parentheses as the
  // duration, closed after the foot figure.
  if (code == ToInt(WaveResult::Done)) {
    line += CutLogText(code);
    line += ElapsedField(code, elapsed);
    line += " , Start -> ";
    appendFigure(silence.headBytes);
    line += " & End -> ";
    appendFigure(silence.footBytes);
    line += ") \"";
  } else if (const std::string_view text = CutLogText(code); !text.empty()) {
    line += text;
    line += ElapsedField(code, elapsed);
    line += ") \"";
  }
  line += source;
  line += '"';
  return line;
}
