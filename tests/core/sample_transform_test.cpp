/*
 * Checks sample companding and bit reduction: compression follows a square-root curve and
 * expansion its square. The checked values bear out that reducing compresses, clears low bits of
 * the result and expands back. Exhaustive loops compare the integer functions with truncated
 * double-precision curves, the per-level tables with the arithmetic, and the in-place buffer
 * passes with the tables.
 */
#include "core/sample_transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace {

// The curves in double precision, truncated towards zero: the defining form.
int DoubleCompress8(int s) {
  // 8-bit samples centre on 128, so each half of the curve bends around it: 129 gives 128 × (1 +
  // √(1/128)) ≈ 139.3, truncated to 139.
  const double x = s;
  return static_cast<int>(s >= 128 ? 128 * (1 + std::sqrt(x / 128 - 1))
                                   : 128 * (1 - std::sqrt(1 - x / 128)));
}
int DoubleExpand8(int y) {
  const double d = y / 128.0 - 1;
  return static_cast<int>(y >= 128 ? 128 * (1 + d * d) : 128 * (1 - d * d));
}
// 16-bit samples centre on 0: 1 gives 32768 × √(1/32768) = √32768 ≈ 181.02, so 181.
int DoubleCompress16(int s) {
  const double x = s;
  return static_cast<int>(s >= 0 ? 32768 * std::sqrt(x / 32768) : -32768 * std::sqrt(x / -32768));
}
int DoubleExpand16(int y) {
  if (y >= 0) return static_cast<int>(32768 * (y / 32768.0) * (y / 32768.0));
  // The magnitude is squared and then negated; for -32768 the square term is exactly 32768, so it
  // comes back unchanged.
  const int positive = static_cast<int>(32768 * (-y / 32768.0) * (-y / 32768.0));
  return static_cast<std::int16_t>(-positive);
}

TEST(SampleTransform, IntegerCurvesEqualTruncatedDoubleCurvesForEveryInput) {
  for (int v = 0; v < 256; ++v) {
    SCOPED_TRACE(v);
    EXPECT_EQ(CompressSample8(static_cast<std::uint8_t>(v)), DoubleCompress8(v));
    EXPECT_EQ(ExpandSample8(static_cast<std::uint8_t>(v)), DoubleExpand8(v));
  }
  // All 65536 inputs are covered, and ASSERT stops at the first mismatch.
  for (int v = -32768; v < 32768; ++v) {
    ASSERT_EQ(CompressSample16(static_cast<std::int16_t>(v)), DoubleCompress16(v)) << v;
    ASSERT_EQ(ExpandSample16(static_cast<std::int16_t>(v)), DoubleExpand16(v)) << v;
  }
}

TEST(SampleTransform, TellingValues) {
  struct Case {
    int in, out;
  };
  for (const Case c : std::vector<Case>{
           {0, 0}, {1, 0}, {127, 116}, {128, 128}, {129, 139}, {130, 144}, {255, 255}}) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(CompressSample8(static_cast<std::uint8_t>(c.in)), c.out);
  }
  for (const Case c : std::vector<Case>{{139, 128}, {144, 130}, {255, 254}}) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(ExpandSample8(static_cast<std::uint8_t>(c.in)), c.out);
  }
  for (const Case c :
       std::vector<Case>{{1, 181}, {-1, -181}, {1000, 5724}, {32767, 32767}, {-32768, -32768}}) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(CompressSample16(static_cast<std::int16_t>(c.in)), c.out);
  }
  for (const Case c :
       std::vector<Case>{{181, 0}, {182, 1}, {5696, 990}, {32767, 32766}, {-32768, -32768}}) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(ExpandSample16(static_cast<std::int16_t>(c.in)), c.out);
  }
}

TEST(SampleTransform, NegativeCompressedValueMovesDownWhenBitsAreCleared) {
  // -181 has the pattern ...FF4B; clearing six bits gives -192, which expands to -2.
  EXPECT_EQ(ReduceSample16(-1, 0), ExpandSample16(-192));
  EXPECT_EQ(ReduceSample16(-1, 0), -1);
}

TEST(SampleTransform, LevelOneValues) {
  int changed = 0;
  for (int v = 0; v < 256; ++v) changed += ReduceSample8(static_cast<std::uint8_t>(v), 0) != v;
  EXPECT_EQ(changed, 240);
  EXPECT_EQ(ReduceSample8(129, 0), 128);
  EXPECT_EQ(ReduceSample8(255, 0), 254);
  EXPECT_EQ(ReduceSample8(127, 0), 126);
  EXPECT_EQ(ReduceSample8(0, 0), 0);
  EXPECT_EQ(ReduceSample8(128, 0), 128);
  EXPECT_EQ(ReduceSample8(130, 0), 130);
  // 1000 compresses to 5724, clearing the low six bits gives 5696, and that expands to 990. -5724
  // clears downward to -5760, and 5760² ÷ 32768 = 1012.5 gives -1012.
  EXPECT_EQ(ReduceSample16(1000, 0), 990);
  EXPECT_EQ(ReduceSample16(-1000, 0), -1012);
  EXPECT_EQ(ReduceSample16(1, 0), 0);
  EXPECT_EQ(ReduceSample16(-1, 0), -1);
}

TEST(SampleTransform, DistinctOutputValuesPerLevel) {
  const int expected8[] = {184, 108, 58, 30, 16, 8, 4, 2};
  const int expected16[] = {1019, 510, 256, 128, 64, 32, 16, 8};
  for (std::uint8_t level = 0; level <= kMaxReductionLevel; ++level) {
    SCOPED_TRACE(static_cast<int>(level));
    const auto& table8 = ReductionTable8(level);
    const auto& table16 = ReductionTable16(level);
    EXPECT_EQ(std::set<int>(table8.begin(), table8.end()).size(), expected8[level]);
    EXPECT_EQ(std::set<int>(table16.begin(), table16.end()).size(), expected16[level]);
  }
}

TEST(SampleTransform, LevelEightLeavesOnlyTheExtremes) {
  const auto& table8 = ReductionTable8(7);
  for (int v = 0; v < 256; ++v) EXPECT_EQ(table8[v], v < 128 ? 0 : 128) << v;
  const auto& table16 = ReductionTable16(7);
  // These are the expansions of compressed multiples of 8192: 8192² ÷ 32768 = 2048, 16384 gives
  // 8192, 24576 gives 18432, and the negatives mirror them down to -32768.
  EXPECT_EQ(std::set<int>(table16.begin(), table16.end()),
            (std::set<int>{-32768, -18432, -8192, -2048, 0, 2048, 8192, 18432}));
}

TEST(SampleTransform, TablesEqualTheArithmeticAtEveryLevel) {
  for (std::uint8_t level = 0; level <= kMaxReductionLevel; ++level) {
    SCOPED_TRACE(static_cast<int>(level));
    for (int v = 0; v < 256; ++v) {
      ASSERT_EQ(ReductionTable8(level)[v], ReduceSample8(static_cast<std::uint8_t>(v), level));
    }
    for (int v = -32768; v < 32768; ++v) {
      // The 16-bit table is indexed by bit pattern, so negative samples sit at 32768 and above.
      ASSERT_EQ(ReductionTable16(level)[static_cast<std::uint16_t>(v)],
                ReduceSample16(static_cast<std::int16_t>(v), level));
    }
  }
}

TEST(SampleTransform, LevelAboveSevenIsTreatedAsSeven) {
  // The same address shows that any level past 7 reuses the level-7 table.
  EXPECT_EQ(&ReductionTable8(200), &ReductionTable8(7));
  EXPECT_EQ(&ReductionTable16(8), &ReductionTable16(7));
}

TEST(SampleTransform, PassesReduceWholeWordsAndLeaveAnOddLastByte) {
  // 1000 (E8 03) -> 990 (DE 03); -1000 (18 FC) -> -1012 (0C FC); then a lone odd byte.
  std::vector<std::uint8_t> bytes{0xE8, 0x03, 0x18, 0xFC, 0x81};
  // The 16-bit pass works on little-endian pairs and leaves a trailing odd byte alone, while the
  // 8-bit pass treats every byte as a sample.
  ReduceSamples16(bytes, 0);
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0xDE, 0x03, 0x0C, 0xFC, 0x81}));

  std::vector<std::uint8_t> samples{129, 255, 127, 0, 128, 130};
  ReduceSamples8(samples, 0);
  EXPECT_EQ(samples, (std::vector<std::uint8_t>{128, 254, 126, 0, 128, 130}));
}

TEST(SampleTransform, PassesMatchTheTablesOverEveryPatternAtAnOddAddress) {
  // Data after stray bytes starts at an odd offset; every 16-bit pattern, then an odd byte.
  std::vector<std::uint8_t> buffer{0x5A};
  for (int p = 0; p < 65536; ++p) {
    buffer.push_back(static_cast<std::uint8_t>(p));
    buffer.push_back(static_cast<std::uint8_t>(p >> 8));
  }
  buffer.push_back(0x81);
  for (const int levelIndex : {0, 3, 7}) {
    const auto level = static_cast<std::uint8_t>(levelIndex);
    SCOPED_TRACE(static_cast<int>(level));
    std::vector<std::uint8_t> words = buffer;
    // Both passes start one byte in, so words begin at an odd address. The leading 0x5A must
    // survive, and the final 0x81 must stay unchanged in the 16-bit pass but go through the table
    // in the 8-bit pass.
    ReduceSamples16(std::span(words).subspan(1), level);
    std::vector<std::uint8_t> bytes = buffer;
    ReduceSamples8(std::span(bytes).subspan(1), level);
    ASSERT_EQ(words.front(), 0x5A);
    ASSERT_EQ(bytes.front(), 0x5A);
    for (int p = 0; p < 65536; ++p) {
      const std::size_t at = 1 + 2 * static_cast<std::size_t>(p);
      const auto word = static_cast<std::uint16_t>(words[at] | (words[at + 1] << 8));
      ASSERT_EQ(word, static_cast<std::uint16_t>(ReductionTable16(level)[p])) << p;
      ASSERT_EQ(bytes[at], ReductionTable8(level)[p & 0xFF]) << p;
      ASSERT_EQ(bytes[at + 1], ReductionTable8(level)[p >> 8]) << p;
    }
    EXPECT_EQ(words.back(), 0x81);
    EXPECT_EQ(bytes.back(), ReductionTable8(level)[0x81]);
  }
}

}  // namespace
