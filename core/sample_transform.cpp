/*
 * A square-root companding quantizer. A sample's distance from the centre is compressed by a
 * scaled square root, the low bits of the result are masked off according to a level, and the
 * result is expanded back by squaring. Steps near the centre therefore stay finer than steps near
 * full scale. Each level maps every possible sample value the same way, so the results are
 * precomputed: 256 entries per level for 8-bit samples, 65,536 for 16-bit samples, and a paired
 * table that reduces two 8-bit samples in one 16-bit lookup. The tables are built on first use as
 * function-local statics, and ReduceSamples8 and ReduceSamples16 apply them in place.
 */
#include "core/sample_transform.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

// Largest r with r * r <= n.
std::uint32_t FloorSqrt(std::uint32_t n) {
  // The loops correct any rounding of the floating-point root, so the result is exact for every
  // 32-bit n.
  auto r = static_cast<std::uint32_t>(std::sqrt(static_cast<double>(n)));
  while (static_cast<std::uint64_t>(r) * r > n) --r;
  while (static_cast<std::uint64_t>(r + 1) * (r + 1) <= n) ++r;
  return r;
}

// Smallest r with r * r >= n.
std::uint32_t CeilSqrt(std::uint32_t n) {
  const std::uint32_t r = FloorSqrt(n);
  // For n = 10, the floor is 3 and 9 is not 10, so the result is 4.
  return r * r == n ? r : r + 1;
}

std::uint8_t ClampLevel(std::uint8_t level) {
  // Levels above kMaxReductionLevel act as the maximum, which keeps every table index in range.
  return std::min(level, kMaxReductionLevel);
}

template <typename Entry>
using WordTables = std::array<std::array<Entry, 65536>, kMaxReductionLevel + 1>;

// Builds one 65,536-entry table per level, indexed by a 16-bit pattern.
template <typename Entry, typename EntryOf>
std::unique_ptr<WordTables<Entry>> BuildWordTables(EntryOf entryOf) {
  auto built = std::make_unique<WordTables<Entry>>();
  for (std::uint8_t level = 0; level <= kMaxReductionLevel; ++level) {
    for (std::uint32_t pattern = 0; pattern < 65536; ++pattern) {
      (*built)[level][pattern] = entryOf(static_cast<std::uint16_t>(pattern), level);
    }
  }
  return built;
}

const WordTables<std::int16_t>& SampleTables16() {
  static const std::unique_ptr<WordTables<std::int16_t>> tables =
      BuildWordTables<std::int16_t>([](std::uint16_t pattern, std::uint8_t level) {
        return ReduceSample16(static_cast<std::int16_t>(pattern), level);
      });
  return *tables;
}

// Two 8-bit samples per lookup. Each byte of the pattern maps on its own, so the table
// serves either byte order.
const WordTables<std::uint16_t>& PairTables8() {
  static const std::unique_ptr<WordTables<std::uint16_t>> tables =
      BuildWordTables<std::uint16_t>([](std::uint16_t pattern, std::uint8_t level) {
        const auto& single = ReductionTable8(level);
        return static_cast<std::uint16_t>(single[pattern & 0xFF] | (single[pattern >> 8] << 8));
      });
  return *tables;
}

// Replaces every host-order 16-bit word of bytes[0, size) by its table entry; `size` is even.
// Blocks of eight words copied in and out keep the lookups independent of one another,
// which nearly doubles the throughput of a word-by-word loop.
void LookUpHostWords(std::uint8_t* bytes, std::size_t size, const std::uint16_t* table) {
  constexpr std::size_t kBlockBytes = 16;
  std::size_t done = 0;
  // A size of 20 gives one 16-byte block, and the tail loop handles the last two words.
  for (; done + kBlockBytes <= size; done += kBlockBytes) {
    std::uint16_t words[kBlockBytes / 2];
    std::memcpy(words, bytes + done, kBlockBytes);
    for (std::uint16_t& word : words) word = table[word];
    std::memcpy(bytes + done, words, kBlockBytes);
  }
  for (; done < size; done += 2) {
    std::uint16_t word;
    std::memcpy(&word, bytes + done, 2);
    word = table[word];
    std::memcpy(bytes + done, &word, 2);
  }
}

}  // namespace

std::uint8_t CompressSample8(std::uint8_t sample) {
  // Both branches round downward in value. The ceiling is taken of the distance below the centre.
  // For example, 130 compresses to 128 + sqrt(256) = 144, 128 stays 128, 0 stays 0 and 255 stays
  // 255.
  if (sample >= 128) return static_cast<std::uint8_t>(128 + FloorSqrt(128u * (sample - 128u)));
  return static_cast<std::uint8_t>(128 - CeilSqrt(128u * (128u - sample)));
}

std::uint8_t ExpandSample8(std::uint8_t compressed) {
  if (compressed >= 128) {
    const std::uint32_t above = compressed - 128u;
    // The inverse of the compression, squaring back: 144 expands to 128 + 16 * 16 / 128 = 130.
    // Below the centre, the division rounds up, mirroring the ceiling above.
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
  // Level 0 keeps all eight compressed bits. At level 3, sample 132 compresses to 150, masks to
  // 144 and expands to 130.
  const auto mask = static_cast<std::uint8_t>(0xFFu << ClampLevel(level));
  return ExpandSample8(static_cast<std::uint8_t>(CompressSample8(sample) & mask));
}

std::int16_t ReduceSample16(std::int16_t sample, std::uint8_t level) {
  // Here six bits are cleared even at level 0, which keeps the top ten bits of the compressed
  // pattern, and each further level drops one more.
  const auto mask = static_cast<std::uint16_t>(0xFFFFu << (ClampLevel(level) + 6));
  const auto pattern = static_cast<std::uint16_t>(CompressSample16(sample));
  return ExpandSample16(static_cast<std::int16_t>(pattern & mask));
}

const std::array<std::uint8_t, 256>& ReductionTable8(std::uint8_t level) {
  static const auto tables = [] {
    // Every level times every byte value, computed once on the first call.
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
  return SampleTables16()[ClampLevel(level)];
}

void ReduceSamples8(std::span<std::uint8_t> samples, std::uint8_t level) {
  // Whole pairs go through the paired table. With 5 bytes, bytes 0 to 3 do so, and byte 4 uses the
  // single 8-bit table.
  const std::size_t pairs = samples.size() & ~std::size_t{1};
  LookUpHostWords(samples.data(), pairs, PairTables8()[ClampLevel(level)].data());
  if (pairs < samples.size()) samples[pairs] = ReductionTable8(level)[samples[pairs]];
}

void ReduceSamples16(std::span<std::uint8_t> littleEndianBytes, std::uint8_t level) {
  const std::size_t size = littleEndianBytes.size() & ~std::size_t{1};
  std::uint8_t* bytes = littleEndianBytes.data();
  // On a little-endian host a stored sample already reads as its value, so the table applies word
  // by word. Otherwise each sample is assembled low byte first and written back the same way. An
  // odd last byte is left as it is.
  if constexpr (std::endian::native == std::endian::little) {
    // The signed and unsigned forms of a type may alias each other.
    LookUpHostWords(bytes, size,
                    reinterpret_cast<const std::uint16_t*>(ReductionTable16(level).data()));
  } else {
    const std::int16_t* table = ReductionTable16(level).data();
    for (std::size_t done = 0; done < size; done += 2) {
      const auto reduced = static_cast<std::uint16_t>(table[bytes[done] | (bytes[done + 1] << 8)]);
      bytes[done] = static_cast<std::uint8_t>(reduced);
      bytes[done + 1] = static_cast<std::uint8_t>(reduced >> 8);
    }
  }
}
