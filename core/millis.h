#pragma once

#include <cstdint>

// Milliseconds of `byteCount` bytes: byteCount / bytesPerSecond x 1,000, rounded to the
// nearest integer with a tie going to the even one, in exact integer arithmetic.
// A rate of 0 gives 0.
[[nodiscard]] std::uint64_t MillisecondsOf(std::uint64_t byteCount, std::uint32_t bytesPerSecond);
