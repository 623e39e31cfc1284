/*
 * Checks MillisecondsOf, which turns a byte count at a byte rate into bytes times 1,000 over the
 * rate, rounded exactly half to even.
 */
#include "core/millis.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Milliseconds, RoundsHalfToEvenExactly) {
  struct Case {
    std::uint64_t bytes;
    std::uint32_t rate;
    std::uint64_t millis;
  };
  // 4,294,967,295 times 1,000 needs more than 32 bits, so the result must hold a 64-bit value; a
  // zero rate gives 0.
  const std::vector<Case> cases{
      {22050, 44100, 500},
      {441, 176400, 2},
      {3, 2000, 2},
      {4012, 8000, 502},  // 501.5: doubles give 501.4999..., the tie goes to even 502
      {444, 176400, 3},
      {1764000, 176400, 10000},
      {5, 2000, 2},  // 2.5 -> 2
      {7, 2000, 4},  // 3.5 -> 4
      {0, 44100, 0},
      {4294967295u, 1, 4294967295000u},
      {1000, 0, 0},  // no rate: shown as 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bytes << " @ " << c.rate);
    EXPECT_EQ(MillisecondsOf(c.bytes, c.rate), c.millis);
  }
}

}  // namespace
