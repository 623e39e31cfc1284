/*
 * Tests TWave's sample reduction with Zopimize, footer handling with AppendFooter, and loading and
 * saving with LoadFromFile and SaveToFile. Images are built in memory with WaveBuilder, put into a
 * TWave with PutImage and read back with ImageOf, so each test compares whole byte images. Refused
 * inputs must come back unchanged, with a result code that says why. The file tests work in a
 * fresh folder per test and check that a failed load clears the image while a failed save keeps
 * it.
 */
#include "core/wave.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/footers.h"
#include "core/wave_builder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Bytes TextBytes(std::string_view text) {
  return Bytes(text.begin(), text.end());
}

WaveBuilder Wave16(std::initializer_list<std::int16_t> samples) {
  WaveBuilder builder;
  builder.Samples16(samples);
  return builder;
}

// Three stray bytes before the header put the data at offset 47. Level 0 maps 1000, -1000, 1 and
// -1 to 990, -1012, 0 and -1. The chunk after the data stays because no footer is asked for.
TEST(WaveZopimize, ReducesSixteenBitDataAndNothingElseWithoutFooter) {
  WaveBuilder builder = Wave16({1000, -1000, 1, -1});
  builder.prefix = {9, 9, 9};
  builder.afterData = TextBytes("LIST\4\0\0\0abcd");
  const Bytes before = builder.Build();
  TWave wave;
  PutImage(wave, before);
  wave.Zopimize(0, false);
  EXPECT_EQ(wave.ResultCode, WaveResult::Done);
  Bytes expected = before;
  const Bytes reduced = Wave16({990, -1012, 0, -1}).data;
  std::copy(reduced.begin(), reduced.end(), expected.begin() + 47);
  EXPECT_EQ(ImageOf(wave), expected);
}

// At level 0 the first byte 129 becomes 128 and the last byte 255 becomes 254, while the 129 after
// the data chunk is left alone.
TEST(WaveZopimize, FirstAndLastEightBitSamplesChangeButNotTheByteAfter) {
  WaveBuilder builder;
  builder.bitsPerSample = 8;
  builder.data = {129, 200, 255};
  builder.afterData = {129};
  TWave wave;
  PutImage(wave, builder.Build());
  wave.Zopimize(0, false);
  const Bytes image = ImageOf(wave);
  EXPECT_EQ(image[44], 128);
  EXPECT_EQ(image[46], 254);
  EXPECT_EQ(image[47], 129);
}

// 1000 is stored as E8 03, and 990 as DE 03. The lone E8 after it is not a whole sample, so it
// stays.
TEST(WaveZopimize, OddSixteenBitLengthLeavesTheLastByte) {
  WaveBuilder builder = Wave16({1000});
  builder.data.push_back(0xE8);
  TWave wave;
  PutImage(wave, builder.Build());
  wave.Zopimize(0, false);
  const Bytes image = ImageOf(wave);
  EXPECT_EQ(image[44], 0xDE);  // 990
  EXPECT_EQ(image[46], 0xE8);
}

TEST(WaveZopimize, RefusedFilesStayUnchanged) {
  WaveBuilder twentyFourBit;
  twentyFourBit.bitsPerSample = 24;
  twentyFourBit.data = Bytes(6, 0x55);
  Bytes noData = Wave16({1000}).Build();
  // Byte 36 is the first letter of the data tag. Changing it to an uppercase letter hides the
  // chunk, so the file counts as no wave at all.
  noData[36] = 'D';
  struct Case {
    const char* name;
    Bytes image;
    WaveResult code;
  };
  const std::vector<Case> cases{
      {"24-bit", twentyFourBit.Build(), WaveResult::BadSampleWidth},
      {"4-bit",
       [] {
         WaveBuilder b;
         b.bitsPerSample = 4;
         b.data = {0x12};
         return b.Build();
       }(),
       WaveResult::BadSampleWidth},
      {"no data", noData, WaveResult::NotWave},
      {"text", TextBytes("hello, not a wave"), WaveResult::NotWave},
      {"empty", {}, WaveResult::NotWave},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool footer : {false, true}) {
      TWave wave;
      PutImage(wave, c.image);
      wave.Zopimize(3, footer);
      EXPECT_EQ(wave.ResultCode, c.code);
      EXPECT_EQ(ImageOf(wave), c.image);
      wave.CutSilence(footer);
      EXPECT_EQ(wave.ResultCode, c.code);
      EXPECT_EQ(ImageOf(wave), c.image);
    }
  }
}

// The footer replaces both the LIST chunk and the old footer. With three stray bytes, the RIFF
// size sits at offset 7 and the data size at 43, and the image is 3 + 44 + 4 + 53 bytes.
TEST(WaveZopimize, FooterReplacesEverythingAfterTheDataAndCoversTheRiffSize) {
  WaveBuilder builder = Wave16({1000, 2000});
  builder.prefix = {1, 2, 3};
  builder.afterData = Concat(TextBytes("LIST\4\0\0\0abcd"), TextBytes(ReductionFooter(7)));
  TWave wave;
  PutImage(wave, builder.Build());
  wave.Zopimize(2, true);
  EXPECT_EQ(wave.ResultCode, WaveResult::Done);
  const Bytes image = ImageOf(wave);
  const std::string footer = ReductionFooter(2);
  EXPECT_EQ(footer, "\r\nLevel 3 Zopimized by Jad's \"DER-Eduvodaza\" ver 1.11");
  EXPECT_EQ(footer.size(), 53u);
  ASSERT_EQ(image.size(), 3u + 44u + 4u + footer.size());
  EXPECT_EQ(Bytes(image.end() - 53, image.end()), TextBytes(footer));
  EXPECT_EQ(ReadU32(image.data(), 7), image.size() - 11);  // three stray bytes + 8
  EXPECT_EQ(ReadU32(image.data(), 43), 4u);                // the data size stays
  EXPECT_EQ(wave.Layout.FileSize, image.size());           // the layout follows the image
}

// 0x80000000 bytes are declared but only five are present. Both samples become 990 (DE 03) and the
// odd byte stays, and nothing follows the data, so only the footer adds length.
TEST(WaveZopimize, TruncatedDataIsReducedUpToTheImageEndOnly) {
  WaveBuilder builder = Wave16({1000, 1000});
  builder.data.push_back(0xE8);  // half a sample at the very end
  builder.DeclareDataSize(0x80000000u);
  const Bytes before = builder.Build();
  for (const bool footer : {false, true}) {
    SCOPED_TRACE(footer);
    TWave wave;
    PutImage(wave, before);
    wave.Zopimize(0, footer);
    EXPECT_EQ(wave.ResultCode, WaveResult::Done);
    const Bytes image = ImageOf(wave);
    const std::size_t expectedSize = before.size() + (footer ? ReductionFooter(0).size() : 0);
    ASSERT_EQ(image.size(), expectedSize);
    EXPECT_EQ(Bytes(image.begin() + 44, image.begin() + 49), (Bytes{0xDE, 0x03, 0xDE, 0x03, 0xE8}));
    // With a footer the data chunk declares what is there, so the footer is no sample.
    EXPECT_EQ(ReadU32(image.data(), 40), footer ? 5u : 0x80000000u);
  }
}

TEST(WaveAppendFooter, WithoutHeaderNothingChanges) {
  const Bytes text = TextBytes("plain text, not a wave file");
  TWave wave;
  PutImage(wave, text);
  wave.AppendFooter(CutFooter());
  EXPECT_EQ(ImageOf(wave), text);
}

// An empty footer still drops what follows the data: two data bytes give a 46-byte image and a
// RIFF size of 38.
TEST(WaveAppendFooter, EmptyTextTrimsToTheDataEnd) {
  WaveBuilder builder = Wave16({5});
  builder.afterData = TextBytes("junk");
  TWave wave;
  PutImage(wave, builder.Build());
  wave.AppendFooter("");
  const Bytes image = ImageOf(wave);
  EXPECT_EQ(image.size(), 46u);
  EXPECT_EQ(ReadU32(image.data(), 4), 38u);
}

// Each test gets its own folder, named from the run's random seed and the test name. It is cleared
// before use in case an earlier run left it behind.
class WaveFileTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("wave_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

  std::filesystem::path dir_;
};

TEST_F(WaveFileTest, LoadScanReduceSaveRoundTrip) {
  const Bytes original = Wave16({1000, -1000}).Build();
  {
    std::ofstream out(PathOf("in.wav"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(original.data()),
              static_cast<std::streamsize>(original.size()));
  }
  TWave wave;
  wave.LoadFromFile(PathOf("in.wav"));
  ASSERT_EQ(wave.ResultCode, WaveResult::Done);
  EXPECT_EQ(wave.Layout.Status, ScanStatus::Found);
  // The scan on load fills BytesPerSecond, which is 88200 for this builder's default format.
  EXPECT_EQ(wave.Layout.BytesPerSecond, 88200u);
  EXPECT_EQ(ImageOf(wave), original);
  wave.Zopimize(0, true);
  const Bytes reduced = ImageOf(wave);
  wave.SaveToFile(PathOf("out.wav"));
  ASSERT_EQ(wave.ResultCode, WaveResult::Done);
  TWave again;
  again.LoadFromFile(PathOf("out.wav"));
  EXPECT_EQ(ImageOf(again), reduced);
}

// A missing path gives NotFound and a folder gives CannotOpen. Either way the image is emptied and
// the layout goes back to NoHeader, so later calls see no wave rather than the earlier image.
TEST_F(WaveFileTest, FailedLoadLeavesAnEmptyImageNotAStaleOne) {
  TWave wave;
  PutImage(wave, Wave16({1000}).Build());
  wave.LoadFromFile(PathOf("missing.wav"));
  EXPECT_EQ(wave.ResultCode, WaveResult::NotFound);
  EXPECT_EQ(wave.FileImage.size(), 0u);
  EXPECT_EQ(wave.Layout.Status, ScanStatus::NoHeader);

  PutImage(wave, Wave16({1000}).Build());
  wave.LoadFromFile(dir_.string());  // a folder where a file is expected
  EXPECT_EQ(wave.ResultCode, WaveResult::CannotOpen);
  EXPECT_EQ(wave.FileImage.size(), 0u);
  wave.Zopimize(2, true);
  EXPECT_EQ(wave.ResultCode, WaveResult::NotWave);
  EXPECT_EQ(wave.PropertyText(), "PCM Header is not found..\r\nAll File Size    -> 0 bytes\r\n");
}

TEST_F(WaveFileTest, FailedSaveKeepsTheImage) {
  const Bytes image = Wave16({1000}).Build();
  TWave wave;
  PutImage(wave, image);
  // A folder, and a path with missing parent folders, cannot be opened. /dev/full opens, but every
  // write to it fails for lack of space, which must show up as WriteError. The image in memory
  // stays unchanged after all three attempts.
  wave.SaveToFile(dir_.string());
  EXPECT_EQ(wave.ResultCode, WaveResult::CannotOpen);
  wave.SaveToFile(PathOf("no/such/folder/out.wav"));
  EXPECT_EQ(wave.ResultCode, WaveResult::CannotOpen);
  wave.SaveToFile("/dev/full");
  EXPECT_EQ(wave.ResultCode, WaveResult::WriteError);
  EXPECT_EQ(ImageOf(wave), image);
}

}  // namespace
