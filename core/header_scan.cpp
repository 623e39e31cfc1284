/*
 * Finds a WAV header near the start of a file and derives the byte rate from it. ScanWaveHeader
 * searches for "RIFF", reads the format bytes at fixed offsets from it, then searches for "data"
 * from the RIFF position onward. Status in the returned TWaveLayout records how far the search
 * got. DataBytesPresent clamps the declared data size to what the file really holds, and
 * ComputeBytesPerSecond works from the fields the scan filled in.
 */
#include "core/header_scan.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// Bytes from "RIFF" up to and including the last field read (SamplingBits at +34).
constexpr std::size_t kFormatFieldsLength = 35;
// "data" and its 32-bit size.
constexpr std::size_t kDataHeaderLength = 8;

// Starts at the highest byte and shifts each one up: bytes 44 AC 00 give 0x00AC44 = 44,100.
std::uint32_t ReadLittleEndian(const std::uint8_t* at, int byteCount) {
  std::uint32_t value = 0;
  for (int i = byteCount - 1; i >= 0; --i) value = (value << 8) | at[i];
  return value;
}

// First position in [from, window) where `tag` starts with `needed` bytes available there.
std::size_t FindTag(std::span<const std::uint8_t> available, std::size_t from, std::size_t window,
                    const char (&tag)[5], std::size_t needed) {
  // The tag must start inside the window and its needed bytes must lie inside `available`, so a
  // tag near the end of a short buffer is skipped rather than read past. size_t max means not
  // found.
  for (std::size_t i = from; i < window && i + needed <= available.size(); ++i) {
    if (std::memcmp(available.data() + i, tag, 4) == 0) return i;
  }
  return std::numeric_limits<std::size_t>::max();
}

}  // namespace

std::uint64_t TWaveLayout::DataBytesPresent() const {
  // With DataStart 44, FileSize 1,044 and a declared DataSize of 2,000, only 1,000 bytes count.
  if (Status != ScanStatus::Found || DataStart >= FileSize) return 0;
  return std::min<std::uint64_t>(DataSize, FileSize - DataStart);
}

TWaveLayout ScanWaveHeader(std::span<const std::uint8_t> available, std::uint64_t fileSize) {
  constexpr std::size_t kNotFound = std::numeric_limits<std::size_t>::max();
  TWaveLayout layout;
  layout.FileSize = fileSize;
  // A file shorter than 1,024 bytes narrows the window to its own size.
  const auto window = static_cast<std::size_t>(std::min(fileSize, kHeaderWindow));

  const std::size_t riff = FindTag(available, 0, window, "RIFF", kFormatFieldsLength);
  if (riff == kNotFound) {
    layout.Status = ScanStatus::NoHeader;
    return layout;
  }
  const std::uint8_t* header = available.data() + riff;
  layout.HeaderStart = static_cast<std::uint32_t>(riff);
  layout.FormatID = header[20];
  layout.Channels = header[22];
  layout.SamplingRate = ReadLittleEndian(header + 24, 3);  // the byte at +27 is not part of it
  layout.SamplingBits = header[34];

  // The search starts at the RIFF position itself.
  const std::size_t data = FindTag(available, riff, window, "data", kDataHeaderLength);
  if (data == kNotFound) {
    layout.Status = ScanStatus::NoData;
    return layout;
  }
  layout.CheckStart = static_cast<std::uint32_t>(data);
  layout.DataSize = ReadLittleEndian(available.data() + data + 4, 4);
  layout.DataStart = static_cast<std::uint32_t>(data + kDataHeaderLength);
  layout.Status = ScanStatus::Found;
  return layout;
}

std::uint32_t ComputeBytesPerSecond(const TWaveLayout& layout) {
  // At most 255 x (2^24 - 1) x 255 < 2^40: exact in 64 bits.
  const std::uint64_t bits =
      std::uint64_t{layout.SamplingBits} * layout.SamplingRate * layout.Channels;
  std::uint64_t bytes = bits / 8;
  const std::uint64_t eighths = bits % 8;
  // The remainder in eighths decides the rounding: 12 bits gives 1 byte plus a half, which rounds
  // up to 2 because 1 is odd; 20 bits gives 2 bytes plus a half, which stays at 2.
  if (eighths > 4 || (eighths == 4 && bytes % 2 == 1)) ++bytes;
  // Clamped so that the value also fits a signed 32-bit field.
  return static_cast<std::uint32_t>(
      std::min<std::uint64_t>(bytes, std::numeric_limits<std::int32_t>::max()));
}
