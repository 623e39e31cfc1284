#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

// Outcomes a batch entry can end with besides the file operations' own result codes.
enum class JobCode : std::int8_t {
  BackupNotMade = -30,  // the method's backup folder or copy could not be made
  Unexpected = -31,     // a failure that carries no code, such as memory running out
  NoByteRate = -32,     // a cut whose header gives 0 bytes per second
};

[[nodiscard]] constexpr int ToInt(JobCode code) {
  return static_cast<int>(code);
}

// A local wall-clock time, to the second.
struct LocalTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};
[[nodiscard]] LocalTime LocalTimeNow();

// "2001-03/18 14:05:09) ": fixed separators, whatever the locale.
[[nodiscard]] std::string TimeStampText(const LocalTime& time);
// "00:00:12:345": hours, minutes, seconds, milliseconds; whole days are dropped.
[[nodiscard]] std::string DurationText(std::chrono::milliseconds duration);

// The per-code texts: 23 characters for the reduction, 25 ending in "(" for the cut;
// empty for a code neither table knows.
[[nodiscard]] std::string_view ReductionLogText(int code);
[[nodiscard]] std::string_view CutLogText(int code);

// What the silence cut removed from one file.
struct SilenceFigures {
  std::uint32_t headBytes = 0;
  std::uint32_t footBytes = 0;
  std::uint32_t bytesPerSecond = 0;
};

// One log line each, without a line end. A failed entry always shows a zero duration.
[[nodiscard]] std::string ReductionLogLine(const LocalTime& stamp, std::uint8_t level, int code,
                                           std::chrono::milliseconds elapsed,
                                           std::string_view source);
[[nodiscard]] std::string CutLogLine(const LocalTime& stamp, int code,
                                     std::chrono::milliseconds elapsed,
                                     const SilenceFigures& silence, std::string_view source);
