#pragma once

#include <cstdint>
#include <span>

#include "core/wave_layout.h"

// The header search window: "RIFF" and "data" must start in the first 1,024 bytes.
inline constexpr std::uint64_t kHeaderWindow = 1024;

// Finds "RIFF" and "data" in the first min(fileSize, 1,024) bytes and reads the fields at
// fixed offsets from them. Reads nothing outside `available` (the bytes at hand from the start
// of the file). A "RIFF" whose format fields (up to +34) lie outside `available` counts as no
// header (NoHeader); a "data" whose size (up to +7) lies outside counts as no data (NoData).
// BytesPerSecond is left 0.
[[nodiscard]] TWaveLayout ScanWaveHeader(std::span<const std::uint8_t> available,
                                         std::uint64_t fileSize);

// Bits x rate x channels / 8, rounded half to even, clamped to the signed 32-bit range.
[[nodiscard]] std::uint32_t ComputeBytesPerSecond(const TWaveLayout& layout);
