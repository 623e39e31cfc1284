#include "core/sample_transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

// Largest r with r * r <= n.
std::uint32_t FloorSqrt(std::uint32_t n) {
  auto r = static_cast<std::uint32_t>(std::sqrt(static_cast<double>(n)));
  while (static_cast<std::uint64_t>(r) * r > n) --r;
  while (static_cast<std::uint64_t>(r + 1) * (r + 1) <= n) ++r;
  return r;
}

// Smallest r with r * r >= n.
std::uint32_t CeilSqrt(std::uint32_t n) {
  const std::uint32_t r = FloorSqrt(n);
  return r * r == n ? r : r + 1;
}

std::uint8_t ClampLevel(std::uint8_t level) {
  return std::min(level, kMaxReductionLevel);
}

struct Tables16 {
  std::array<std::array<std::int16_t, 65536>, kMaxReductionLevel + 1> byLevel;
};

const Tables16& AllTables16() {
  static const std::unique_ptr<Tables16> tables = [] {
    auto built = std::make_unique<Tables16>();
    for (std::uint8_t level = 0; level <= kMaxReductionLevel; ++level) {
      for (std::uint32_t pattern = 0; pattern < 65536; ++pattern) {
        built->byLevel[level][pattern] =
            ReduceSample16(static_cast<std::int16_t>(static_cast<std::uint16_t>(pattern)), level);
      }
    }
    return built;
  }();
  return *tables;
}

}  // namespace

std::uint8_t CompressSample8(std::uint8_t sample) {
  if (sample >= 128) return static_cast<std::uint8_t>(128 + FloorSqrt(128u * (sample - 128u)));
  return static_cast<std::uint8_t>(128 - CeilSqrt(128u * (128u - sample)));
}

std::uint8_t ExpandSample8(std::uint8_t compressed) {
  if (compressed >= 128) {
    const std::uint32_t above = compressed - 128u;
    return static_cast<std::uint8_t>(128 + above * above / 128);
  }
  const std::uint32_t below = 128u - compressed;
  return static_cast<std::uint8_t>(128 - (below * below + 127) / 128);
}

std::int16_t CompressSample16(std::int16_t sample) {
  if (sample >= 0)
    return static_cast<std::int16_t>(FloorSqrt(32768u * static_cast<std::uint32_t>(sample)));
  const auto magnitude = static_cast<std::uint32_t>(-static_cast<std::int32_t>(sample));
  return static_cast<std::int16_t>(-static_cast<std::int32_t>(FloorSqrt(32768u * magnitude)));
}

std::int16_t ExpandSample16(std::int16_t compressed) {
  const auto magnitude =
      static_cast<std::uint32_t>(std::abs(static_cast<std::int32_t>(compressed)));
  const auto expanded = static_cast<std::int32_t>(magnitude * magnitude / 32768u);
  // -32768 squares to 32768, which is representable only as the negative value.
  return static_cast<std::int16_t>(compressed >= 0 ? expanded : -expanded);
}

std::uint8_t ReduceSample8(std::uint8_t sample, std::uint8_t level) {
  const auto mask = static_cast<std::uint8_t>(0xFFu << ClampLevel(level));
  return ExpandSample8(static_cast<std::uint8_t>(CompressSample8(sample) & mask));
}

std::int16_t ReduceSample16(std::int16_t sample, std::uint8_t level) {
  const auto mask = static_cast<std::uint16_t>(0xFFFFu << (ClampLevel(level) + 6));
  const auto pattern = static_cast<std::uint16_t>(CompressSample16(sample));
  return ExpandSample16(static_cast<std::int16_t>(pattern & mask));
}

const std::array<std::uint8_t, 256>& ReductionTable8(std::uint8_t level) {
  static const auto tables = [] {
    std::array<std::array<std::uint8_t, 256>, kMaxReductionLevel + 1> built{};
    for (std::uint8_t l = 0; l <= kMaxReductionLevel; ++l) {
      for (std::uint32_t s = 0; s < 256; ++s) {
        built[l][s] = ReduceSample8(static_cast<std::uint8_t>(s), l);
      }
    }
    return built;
  }();
  return tables[ClampLevel(level)];
}

const std::array<std::int16_t, 65536>& ReductionTable16(std::uint8_t level) {
  return AllTables16().byLevel[ClampLevel(level)];
}

void ReduceSamples8(std::span<std::uint8_t> samples, std::uint8_t level) {
  const std::uint8_t* table = ReductionTable8(level).data();
  for (std::uint8_t& sample : samples) sample = table[sample];
}

void ReduceSamples16(std::span<std::uint8_t> littleEndianBytes, std::uint8_t level) {
  const std::int16_t* table = ReductionTable16(level).data();
  std::uint8_t* bytes = littleEndianBytes.data();
  const std::size_t words = littleEndianBytes.size() / 2;
  // Byte-wise assembly keeps the pass independent of the host's byte order and alignment;
  // compilers turn it into plain 16-bit loads and stores on little-endian machines.
  for (std::size_t w = 0; w < words; ++w) {
    std::uint8_t* at = bytes + 2 * w;
    const auto pattern = static_cast<std::uint16_t>(at[0] | (at[1] << 8));
    const auto reduced = static_cast<std::uint16_t>(table[pattern]);
    at[0] = static_cast<std::uint8_t>(reduced);
    at[1] = static_cast<std::uint8_t>(reduced >> 8);
  }
}
