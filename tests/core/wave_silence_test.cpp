/*
 * Checks how silence is found and cut. Only zero bytes count as silent, and runs at the head and
 * foot of the data chunk are kept to whole frames. The cut shrinks the image and rewrites the RIFF
 * size at offset 4 and the data size at offset 40. With a footer, everything after the data is
 * replaced by the cut footer. CutSilence runs on built images, DetectSilence on a width it skips,
 * and MeasureSilentRuns directly on raw byte tables.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/footers.h"
#include "core/silence.h"
#include "core/wave.h"
#include "core/wave_builder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Turns footer text into bytes so it can be placed after the data or compared with image bytes.
Bytes TextBytes(std::string_view text) {
  return Bytes(text.begin(), text.end());
}

// The data bytes are 00 00 00 00 00 00 05 00 F9 FF 00 00 00 00. Six zero bytes lead before the 05
// and four trail after the FF, which leaves the four bytes of 5 and -7.
TEST(WaveCutSilence, SixteenBitMonoLosesThreeSamplesAtTheHeadAndTwoAtTheFoot) {
  WaveBuilder builder;
  builder.Samples16({0, 0, 0, 5, -7, 0, 0});
  const Bytes before = builder.Build();
  TWave wave;
  PutImage(wave, before);
  wave.CutSilence(false);
  EXPECT_EQ(wave.ResultCode, WaveResult::Done);
  EXPECT_EQ(wave.HeadSilence, 6u);
  EXPECT_EQ(wave.FootSilence, 4u);
  const Bytes image = ImageOf(wave);
  ASSERT_EQ(image.size(), before.size() - 10);
  EXPECT_EQ(ReadU32(image.data(), 4), ReadU32(before.data(), 4) - 10);
  EXPECT_EQ(ReadU32(image.data(), 40), 4u);
  EXPECT_EQ(Bytes(image.begin() + 44, image.end()), (Bytes{5, 0, 0xF9, 0xFF}));
  EXPECT_EQ(Bytes(image.begin(), image.begin() + 4), Bytes(before.begin(), before.begin() + 4));
  EXPECT_EQ(Bytes(image.begin() + 8, image.begin() + 40),
            Bytes(before.begin() + 8, before.begin() + 40));
}

// Unsigned 8-bit samples at 128 are not zero bytes, so nothing here counts as silent and the image
// stays unchanged.
TEST(WaveCutSilence, CentreLevelEightBitSilenceIsNotSilence) {
  WaveBuilder builder;
  builder.bitsPerSample = 8;
  builder.data = {128, 128, 3, 128};
  const Bytes before = builder.Build();
  TWave wave;
  PutImage(wave, before);
  wave.CutSilence(false);
  EXPECT_EQ(wave.ResultCode, WaveResult::Done);
  EXPECT_EQ(wave.HeadSilence + wave.FootSilence, 0u);
  EXPECT_EQ(ImageOf(wave), before);
}

TEST(WaveCutSilence, NothingSilentDropsOnlyWhatFollowsTheData) {
  WaveBuilder builder;
  builder.Samples16({1, 2});
  builder.afterData = TextBytes(ReductionFooter(2));
  TWave wave;
  PutImage(wave, builder.Build());
  wave.CutSilence(false);
  EXPECT_EQ(wave.ResultCode, WaveResult::Done);
  const Bytes image = ImageOf(wave);
  EXPECT_EQ(image, [] {
    WaveBuilder b;
    b.Samples16({1, 2});
    return b.Build();
  }());
  EXPECT_EQ(ReadU32(image.data(), 4), image.size() - 8);  // the RIFF size matches the new end
}

// The data bytes are 00 00 04 00 00 00. The two leading zeros go, and the three trailing ones come
// down to one whole two-byte frame, which leaves 04 00 followed by the cut footer.
TEST(WaveCutSilence, FooterReplacesAnEarlierFooterAndASecondCutRemovesNothing) {
  WaveBuilder builder;
  builder.Samples16({0, 4, 0});
  builder.afterData = TextBytes(ReductionFooter(0));
  TWave wave;
  PutImage(wave, builder.Build());
  wave.CutSilence(true);
  const Bytes once = ImageOf(wave);
  const std::string_view footer = CutFooter();
  EXPECT_EQ(footer, "\r\nCut Silence by Jad's \"DER-Eduvodaza\" ver 1.11");
  EXPECT_EQ(footer.size(), 47u);
  ASSERT_EQ(once.size(), 44u + 2u + 47u);
  EXPECT_EQ(Bytes(once.begin() + 46, once.end()), TextBytes(footer));
  EXPECT_EQ(ReadU32(once.data(), 4), once.size() - 8);
  EXPECT_EQ(ReadU32(once.data(), 40), 2u);

  // On the second pass, 04 00 has no silent head and only one trailing zero, which is less than a
  // frame. The new footer replaces an identical one, so the image stays the same.
  wave.CutSilence(true);
  EXPECT_EQ(wave.HeadSilence + wave.FootSilence, 0u);
  EXPECT_EQ(ImageOf(wave), once);
}

TEST(WaveCutSilence, StereoCountsComeDownToWholeFrames) {
  // Frames of 4 bytes: six leading zero bytes are one silent frame and half of the next.
  WaveBuilder builder;
  builder.channels = 2;
  builder.Samples16({0, 0, 0, 9, 8, 7, 6, 0});
  TWave wave;
  PutImage(wave, builder.Build());
  // The trailing zeros (the high byte of 6 and the whole last sample) make three bytes, under one
  // four-byte frame, so the foot stays 0.
  wave.CutSilence(false);
  EXPECT_EQ(wave.HeadSilence, 4u);
  EXPECT_EQ(wave.FootSilence, 0u);
  const Bytes image = ImageOf(wave);
  EXPECT_EQ(Bytes(image.begin() + 44, image.end()), ([] {
              WaveBuilder b;
              b.Samples16({0, 9, 8, 7, 6, 0});
              return b.data;
            }()));
}

// When all the data is silent, the head takes every whole frame and the foot only the partial
// frame left over. The two add up to the data size with nothing counted twice, and the header then
// declares no data.
TEST(WaveCutSilence, AllSilentDataIsCutToNothingAndNeverCountedTwice) {
  struct Case {
    const char* name;
    std::uint16_t channels;
    std::uint16_t bits;
    std::size_t bytes;
    std::uint32_t head, foot;
  };
  const std::vector<Case> cases{
      {"8-bit mono", 1, 8, 9, 9, 0},
      {"16-bit mono, odd length", 1, 16, 5, 4, 1},
      {"16-bit stereo, a partial frame", 2, 16, 10, 8, 2},
      {"no channels counts as one", 0, 16, 6, 6, 0},
      {"empty data", 1, 16, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WaveBuilder builder;
    builder.channels = c.channels;
    builder.bitsPerSample = c.bits;
    builder.data = Bytes(c.bytes, 0);
    TWave wave;
    PutImage(wave, builder.Build());
    wave.CutSilence(false);
    EXPECT_EQ(wave.ResultCode, WaveResult::Done);
    EXPECT_EQ(wave.HeadSilence, c.head);
    EXPECT_EQ(wave.FootSilence, c.foot);
    const Bytes image = ImageOf(wave);
    ASSERT_EQ(image.size(), 44u);
    EXPECT_EQ(ReadU32(image.data(), 40), 0u);
    EXPECT_EQ(ReadU32(image.data(), 4), 36u);
  }
}

// 8-bit frames are one byte, so two zeros go from each end of the eight bytes present, and the
// declared 0xFFFFFFFF becomes 4.
TEST(WaveCutSilence, TruncatedDataIsCutWithinTheImageAndItsSizeCorrected) {
  WaveBuilder builder;
  builder.bitsPerSample = 8;
  builder.data = {0, 0, 1, 2, 3, 4, 0, 0};
  builder.DeclareDataSize(0xFFFFFFFFu);
  TWave wave;
  PutImage(wave, builder.Build());
  wave.CutSilence(true);
  EXPECT_EQ(wave.ResultCode, WaveResult::Done);
  EXPECT_EQ(wave.HeadSilence, 2u);
  EXPECT_EQ(wave.FootSilence, 2u);
  const Bytes image = ImageOf(wave);
  ASSERT_EQ(image.size(), 44u + 4u + CutFooter().size());
  EXPECT_EQ(Bytes(image.begin() + 44, image.begin() + 48), (Bytes{1, 2, 3, 4}));
  EXPECT_EQ(ReadU32(image.data(), 40), 4u);
  EXPECT_EQ(ReadU32(image.data(), 4), image.size() - 8);
}

TEST(WaveDetectSilence, OnlyEightAndSixteenBitDataIsMeasured) {
  WaveBuilder builder;
  builder.bitsPerSample = 24;
  builder.data = Bytes(12, 0);
  TWave wave;
  PutImage(wave, builder.Build());
  // A stale count is set first, to show that an unmeasured width resets both counts to 0.
  wave.HeadSilence = 77;
  wave.DetectSilence();
  EXPECT_EQ(wave.HeadSilence, 0u);
  EXPECT_EQ(wave.FootSilence, 0u);
}

// Head silence is the whole silent frames from the start. Foot silence is the silent partial frame
// at the end, if any, plus the whole silent frames before it. With {0,0,0,0,0,1,0} and frame 2,
// the frames are [0,0][0,0][0,1][0], so head is 4 and the foot stops at [0,1] after 1 byte.
TEST(SilentRuns, CountsComeInWholeFramesAndStopAtTheDataEnds) {
  struct Case {
    const char* name;
    Bytes data;
    std::size_t frame;
    std::uint64_t head, foot;
  };
  Bytes longRuns(16, 0);  // runs longer than the word-at-a-time steps
  // Sixteen zeros, then a 3, then zeros up to 35 bytes, so the foot run is 18.
  longRuns.push_back(3);
  longRuns.resize(35, 0);
  const std::vector<Case> cases{
      {"bytes", {0, 0, 0, 1, 0}, 1, 3, 1},
      {"all silent", Bytes(20, 0), 1, 20, 0},
      {"long runs", longRuns, 1, 16, 18},
      {"silent partial frame and no whole silent frame", {1, 0, 0, 0, 0, 0}, 4, 0, 2},
      {"head brought down to frames", {0, 0, 0, 0, 0, 1, 0}, 2, 4, 1},
      {"loud partial frame", {0, 0, 1, 1, 1}, 2, 2, 0},
      {"empty", {}, 4, 0, 0},
      {"frame size 0 counts as 1", {0, 5, 0}, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SilentRuns runs = MeasureSilentRuns(c.data, c.frame);
    EXPECT_EQ(runs.head, c.head);
    EXPECT_EQ(runs.foot, c.foot);
    EXPECT_LE(runs.head + runs.foot, c.data.size());
  }
}

}  // namespace
