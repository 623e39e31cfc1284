#pragma once

#include <array>
#include <cstdint>
#include <span>

// The reduction curves: a square-root compression, low bits cleared, a square expansion.
// Every function is exact integer arithmetic, equal to the double-precision curves
// truncated towards zero for every possible input.

// 8-bit samples are unsigned with their centre at 128.
[[nodiscard]] std::uint8_t CompressSample8(std::uint8_t sample);
[[nodiscard]] std::uint8_t ExpandSample8(std::uint8_t compressed);
[[nodiscard]] std::int16_t CompressSample16(std::int16_t sample);
[[nodiscard]] std::int16_t ExpandSample16(std::int16_t compressed);

// Levels 0..7; a larger index is treated as 7.
inline constexpr std::uint8_t kMaxReductionLevel = 7;

// One sample through compress, clear and expand. 8-bit clears `level` low bits,
// 16-bit clears `level` + 6 low bits of the two's-complement pattern.
[[nodiscard]] std::uint8_t ReduceSample8(std::uint8_t sample, std::uint8_t level);
[[nodiscard]] std::int16_t ReduceSample16(std::int16_t sample, std::uint8_t level);

// The same results as tables, built once on first use (thread-safe). The 16-bit table is
// indexed by the sample's 16-bit pattern (the sample cast to std::uint16_t).
[[nodiscard]] const std::array<std::uint8_t, 256>& ReductionTable8(std::uint8_t level);
[[nodiscard]] const std::array<std::int16_t, 65536>& ReductionTable16(std::uint8_t level);

// In-place passes over sample data. The 16-bit pass works on whole little-endian words;
// a last odd byte is left unchanged.
void ReduceSamples8(std::span<std::uint8_t> samples, std::uint8_t level);
void ReduceSamples16(std::span<std::uint8_t> littleEndianBytes, std::uint8_t level);
