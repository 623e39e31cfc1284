/*
 * Finds the zero-byte runs at both ends of sample data in whole frames; trailing zeros are sought
 * only after the head, so no byte counts twice.
 */
#include "core/silence.h"

#include <algorithm>
#include <cstring>

namespace {

// Word-at-a-time scans: a wholly silent file of hundreds of megabytes is read once quickly.
std::size_t CountLeadingZeros(std::span<const std::uint8_t> bytes) {
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    if (word != 0) break;
  }
  while (i < bytes.size() && bytes[i] == 0) ++i;
  return i;
}

std::size_t CountTrailingZeros(std::span<const std::uint8_t> bytes) {
  std::size_t end = bytes.size();
  for (; end >= 8; end -= 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + end - 8, 8);
    if (word != 0) break;
  }
  while (end > 0 && bytes[end - 1] == 0) --end;
  return bytes.size() - end;
}

}  // namespace

SilentRuns MeasureSilentRuns(std::span<const std::uint8_t> data, std::size_t frameBytes) {
  // Zero would divide by zero below.
  frameBytes = std::max<std::size_t>(frameBytes, 1);
  SilentRuns runs;
  runs.head = CountLeadingZeros(data) / frameBytes * frameBytes;

  const auto rest = data.subspan(static_cast<std::size_t>(runs.head));
  const std::size_t partialFrame = data.size() % frameBytes;
  const std::size_t trailing = CountTrailingZeros(rest);
  // Example: frame 4 and size 10 leave a partial frame of 2; trailing 7 gives foot 2 + 4 = 6,
  // while trailing 1 gives 0, as the partial frame is not wholly silent.
  if (trailing >= partialFrame) {
    runs.foot = partialFrame + (trailing - partialFrame) / frameBytes * frameBytes;
  }
  return runs;
}
