#pragma once

#include <cstdint>

// Outcome of a header scan.
enum class ScanStatus : std::uint8_t {
  Found = 0,         // "RIFF" and "data" found; every field is valid
  FileMissing = 1,   // ReadWaveHeader: the file does not exist
  CannotAccess = 3,  // ReadWaveHeader: open for reading and writing, or the read, failed
  NoHeader = 4,      // no "RIFF" in the search window
  NoData = 5,        // "RIFF" found but no "data" after it in the window
};

// One header scan. Sizes are unsigned and 64-bit where a file may pass 2 GiB.
struct TWaveLayout {
  std::uint64_t FileSize = 0;
  ScanStatus Status = ScanStatus::Found;
  std::uint8_t FormatID = 0;
  std::uint32_t HeaderStart = 0;
  std::uint32_t CheckStart = 0;
  std::uint32_t DataStart = 0;
  std::uint8_t Channels = 0;
  std::uint32_t SamplingRate = 0;
  std::uint8_t SamplingBits = 0;
  std::uint32_t DataSize = 0;        // as declared after "data"
  std::uint32_t BytesPerSecond = 0;  // TWave's scan only; clamped to the signed 32-bit range

  // Bytes of sample data actually present: DataSize cut at the end of the file.
  [[nodiscard]] std::uint64_t DataBytesPresent() const;
};
