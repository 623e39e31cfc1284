#pragma once

#include <cstdint>
#include <string_view>

// Outcome of every one-file operation and of every batch entry.
enum class WaveResult : std::int8_t {
  Done = 0,
  NotFound = -1,        // the input file does not exist
  CannotOpen = -10,     // a file cannot be opened (for output: created or opened), or is too large
  ReadError = -11,      // input/output error while reading
  WriteError = -12,     // error while writing
  NotWave = -20,        // no "RIFF" and "data" found
  BadSampleWidth = -21  // sample width neither 8 nor 16 bits
};

[[nodiscard]] constexpr int ToInt(WaveResult code) {
  return static_cast<int>(code);
}
