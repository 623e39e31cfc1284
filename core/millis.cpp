/*
 * Converts a byte count to milliseconds at a byte rate, rounding half to even.
 */
#include "core/millis.h"

std::uint64_t MillisecondsOf(std::uint64_t byteCount, std::uint32_t bytesPerSecond) {
  if (bytesPerSecond == 0) return 0;
  // Counts within a 4 GiB file times 1,000 stay far below 2^64.
  const std::uint64_t scaled = byteCount * 1000;
  std::uint64_t millis = scaled / bytesPerSecond;
  const std::uint64_t twiceRemainder = 2 * (scaled % bytesPerSecond);
  // 3 bytes at 2,000 per second gives 1.5 ms: twice the remainder equals the rate and 1 is odd, so
  // the result is 2.
  if (twiceRemainder > bytesPerSecond || (twiceRemainder == bytesPerSecond && millis % 2 == 1)) {
    ++millis;
  }
  return millis;
}
