/*
 * Checks TMemoryImage, a growable byte buffer. Append adds bytes at the end, and Truncate shortens
 * the buffer but never lengthens it. Reset sets the size for a loader to fill, and Clear empties
 * the buffer so data() is null.
 */
#include "core/memory_image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Content(const TMemoryImage& image) {
  return {image.bytes().begin(), image.bytes().end()};
}

TEST(MemoryImage, AppendGrowsAndKeepsWhatWasThere) {
  TMemoryImage image;
  EXPECT_EQ(image.size(), 0u);
  Bytes expected;
  // 200 pieces of 1 to 7 bytes force repeated growth, and every byte is compared, so growth must
  // keep the earlier content.
  for (std::uint8_t i = 0; i < 200; ++i) {
    const Bytes piece(i % 7 + 1u, i);
    ASSERT_TRUE(image.Append(piece));
    expected.insert(expected.end(), piece.begin(), piece.end());
  }
  EXPECT_EQ(Content(image), expected);
  EXPECT_TRUE(image.Append({}));
  EXPECT_EQ(image.size(), expected.size());
}

TEST(MemoryImage, TruncateOnlyCutsAndAppendWritesAfterTheCut) {
  TMemoryImage image;
  ASSERT_TRUE(image.Append(Bytes{1, 2, 3, 4, 5}));
  // Truncating to more than the current size leaves it at 5.
  image.Truncate(10);
  EXPECT_EQ(image.size(), 5u);
  image.Truncate(2);
  ASSERT_TRUE(image.Append(Bytes{9}));
  EXPECT_EQ(Content(image), (Bytes{1, 2, 9}));
}

TEST(MemoryImage, ResetGivesRoomOfTheSizeAskedAndClearEmpties) {
  TMemoryImage image;
  ASSERT_TRUE(image.Reset(4096));
  EXPECT_EQ(image.size(), 4096u);
  std::memset(image.data(), 0xAB, image.size());  // the loader fills the room
  ASSERT_TRUE(image.Reset(16));                   // smaller: the room is reused
  EXPECT_EQ(image.size(), 16u);
  image.Clear();
  EXPECT_EQ(image.size(), 0u);
  EXPECT_EQ(image.data(), nullptr);
}

}  // namespace
