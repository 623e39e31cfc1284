/*
 * Checks ScanWaveHeader, which looks for the RIFF signature and then the first "data" text in a
 * byte image. It reports their offsets, the format fields and a status of Found, NoHeader or
 * NoData. WaveBuilder produces a canonical header with "data" at 36 and samples at 44, which the
 * tests shift, cut or patch to probe the search limits. Both signatures must start inside the
 * first kilobyte, and their fields must lie inside the bytes given. ComputeBytesPerSecond and
 * DataBytesPresent derive further figures from a finished layout.
 */
#include "core/header_scan.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "core/wave_builder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Passes the image length as the file size, so the scan may read the whole image.
TWaveLayout Scan(const Bytes& image) {
  return ScanWaveHeader(image, image.size());
}

// A canonical header placed at `offset` inside an image of `size` zero bytes.
Bytes HeaderAt(std::size_t offset, std::size_t size) {
  WaveBuilder builder;
  builder.data = Bytes(4, 1);
  const Bytes wave = builder.Build();
  Bytes image(size, 0);
  // The copy is clipped to the room left after offset, so a header placed near the end is cut
  // short rather than written past the image.
  std::memcpy(image.data() + offset, wave.data(), std::min(wave.size(), size - offset));
  return image;
}

TEST(HeaderScan, CanonicalFile) {
  WaveBuilder builder;
  builder.channels = 2;
  builder.data = Bytes(8, 7);
  const Bytes image = builder.Build();
  const TWaveLayout layout = Scan(image);
  EXPECT_EQ(layout.Status, ScanStatus::Found);
  // 52 is the 44 header bytes plus the 8 data bytes; CheckStart is where "data" sits, and
  // DataStart follows its 4-byte size.
  EXPECT_EQ(layout.FileSize, 52u);
  EXPECT_EQ(layout.HeaderStart, 0u);
  EXPECT_EQ(layout.CheckStart, 36u);
  EXPECT_EQ(layout.DataStart, 44u);
  EXPECT_EQ(layout.DataSize, 8u);
  EXPECT_EQ(layout.FormatID, 1);
  EXPECT_EQ(layout.Channels, 2);
  EXPECT_EQ(layout.SamplingRate, 44100u);
  EXPECT_EQ(layout.SamplingBits, 16);
  EXPECT_EQ(layout.BytesPerSecond, 0u);  // left to the caller
  // 16 bits times 44,100 Hz times 2 channels, over 8 bits a byte, gives 176,400.
  EXPECT_EQ(ComputeBytesPerSecond(layout), 176400u);
  EXPECT_EQ(layout.DataBytesPresent(), 8u);
}

TEST(HeaderScan, StrayBytesBeforeRiffShiftEveryField) {
  WaveBuilder builder;
  builder.prefix = {0xAA, 0xBB, 0xCC};
  builder.channels = 1;
  builder.bitsPerSample = 8;
  builder.samplingRate = 96000;
  const TWaveLayout layout = Scan(builder.Build());
  EXPECT_EQ(layout.Status, ScanStatus::Found);
  // The three prefix bytes add 3 to every offset: 0 becomes 3, 36 becomes 39 and 44 becomes 47.
  EXPECT_EQ(layout.HeaderStart, 3u);
  EXPECT_EQ(layout.CheckStart, 39u);
  EXPECT_EQ(layout.DataStart, 47u);
  EXPECT_EQ(layout.Channels, 1);
  EXPECT_EQ(layout.SamplingBits, 8);
  EXPECT_EQ(layout.SamplingRate, 96000u);
  EXPECT_EQ(ComputeBytesPerSecond(layout), 96000u);
}

TEST(HeaderScan, TooShortOrUnmarkedImagesHaveNoHeader) {
  const std::vector<Bytes> images{
      {},
      {'R'},
      {'R', 'I'},
      {'R', 'I', 'F'},
      {'r', 'i', 'f', 'f'},
      Bytes{'J', 'u', 's', 't', ' ', 't', 'e', 'x', 't', '\n'},
  };
  for (const Bytes& image : images) {
    SCOPED_TRACE(image.size());
    const TWaveLayout layout = Scan(image);
    EXPECT_EQ(layout.Status, ScanStatus::NoHeader);
    // Even without a header the file size is filled in, while the other fields stay at zero.
    EXPECT_EQ(layout.FileSize, image.size());
    EXPECT_EQ(layout.HeaderStart, 0u);
    EXPECT_EQ(layout.Channels, 0);
  }
}

TEST(HeaderScan, LowerCaseSignaturesDoNotMatch) {
  Bytes upperRiffLowerData = WaveBuilder{}.Build();
  // Byte 36 is where the builder writes "data", so only the case of that signature changes.
  std::memcpy(upperRiffLowerData.data() + 36, "DATA", 4);
  EXPECT_EQ(Scan(upperRiffLowerData).Status, ScanStatus::NoData);
  Bytes lowerRiff = WaveBuilder{}.Build();
  std::memcpy(lowerRiff.data(), "riff", 4);
  EXPECT_EQ(Scan(lowerRiff).Status, ScanStatus::NoHeader);
}

TEST(HeaderScan, RiffMustStartInsideTheFirstKilobyte) {
  // With RIFF at 1,023 its "data" would sit at 1,059, past the first kilobyte, so the header
  // fields are read but no data is found. At 1,024 RIFF itself is out of reach, even in a much
  // larger image.
  const TWaveLayout at1023 = Scan(HeaderAt(1023, 4096));
  // Found, but no "data" can start in the window after it.
  EXPECT_EQ(at1023.Status, ScanStatus::NoData);
  EXPECT_EQ(at1023.HeaderStart, 1023u);
  EXPECT_EQ(at1023.SamplingRate, 44100u);
  EXPECT_EQ(Scan(HeaderAt(1024, 4096)).Status, ScanStatus::NoHeader);
  EXPECT_EQ(Scan(HeaderAt(2000, 1 << 20)).Status, ScanStatus::NoHeader);
}

TEST(HeaderScan, DataMustStartInsideTheFirstKilobyte) {
  WaveBuilder builder;
  builder.beforeData = Bytes(1024, 'x');  // pushes "data" to 1,060
  builder.data = Bytes(10, 1);
  EXPECT_EQ(Scan(builder.Build()).Status, ScanStatus::NoData);
}

TEST(HeaderScan, DataBeforeRiffIsNotFound) {
  // A "data" text before RIFF is not taken. The 36 bytes cut from the canonical header end just
  // before its own "data", and the 16 zero bytes leave room for the fields, so RIFF is found at 8
  // with no data after it.
  Bytes image{'d', 'a', 't', 'a', 4, 0, 0, 0};
  const Bytes wave = WaveBuilder{}.Build();
  Bytes noDataAfter(wave.begin(), wave.begin() + 36);
  image.insert(image.end(), noDataAfter.begin(), noDataAfter.end());
  image.resize(image.size() + 16, 0);
  const TWaveLayout layout = Scan(image);
  EXPECT_EQ(layout.Status, ScanStatus::NoData);
  EXPECT_EQ(layout.HeaderStart, 8u);
  EXPECT_EQ(layout.SamplingRate, 44100u);
}

TEST(HeaderScan, FirstDataTextWinsEvenInsideAnotherChunk) {
  WaveBuilder builder;
  // The LIST chunk holds the text "data" at 44 with size 2, and the scan takes it over the real
  // data chunk after it, so the search matches bytes rather than walking chunks.
  builder.beforeData = {'L', 'I', 'S', 'T', 8, 0, 0, 0, 'd', 'a', 't', 'a', 2, 0, 0, 0};
  builder.data = Bytes(6, 1);
  const TWaveLayout layout = Scan(builder.Build());
  EXPECT_EQ(layout.Status, ScanStatus::Found);
  EXPECT_EQ(layout.CheckStart, 44u);
  EXPECT_EQ(layout.DataSize, 2u);
}

TEST(HeaderScan, ExtensibleFormatCodeGivesItsLowByte) {
  WaveBuilder builder;
  builder.formatCode = 0xFFFE;
  // Only the low byte of the format code is kept, so 0xFFFE becomes 254.
  EXPECT_EQ(Scan(builder.Build()).FormatID, 254);
}

TEST(HeaderScan, SamplingRateIgnoresItsFourthByte) {
  Bytes image = WaveBuilder{}.Build();
  // Byte 27 is the top byte of the sampling rate stored at 24 to 27; setting it leaves the rate
  // unchanged, so only three bytes are read.
  image[27] = 0x01;
  EXPECT_EQ(Scan(image).SamplingRate, 44100u);
}

TEST(HeaderScan, SignaturesTooNearTheEndAreNotReadPast) {
  // "RIFF" whose format fields would lie past the end: no header.
  const Bytes canonical = WaveBuilder{}.Build();
  // Cuts at 4, 20 and 34 bytes leave the format fields incomplete, so RIFF is refused; at 35 the
  // fields fit and only "data" is missing.
  for (std::size_t cut : {4u, 20u, 34u}) {
    SCOPED_TRACE(cut);
    const Bytes image(canonical.begin(), canonical.begin() + cut);
    EXPECT_EQ(Scan(image).Status, ScanStatus::NoHeader);
  }
  EXPECT_EQ(Scan(Bytes(canonical.begin(), canonical.begin() + 35)).Status, ScanStatus::NoData);
  // "data" whose size would lie past the end: no data.
  for (std::size_t cut : {40u, 43u}) {
    SCOPED_TRACE(cut);
    // At 40 and 43 bytes the "data" text is present but its 4-byte size at 40 to 43 is not whole,
    // so the chunk is not accepted.
    const TWaveLayout layout = Scan(Bytes(canonical.begin(), canonical.begin() + cut));
    EXPECT_EQ(layout.Status, ScanStatus::NoData);
    EXPECT_EQ(layout.DataSize, 0u);
  }
  // At 44 bytes the size is complete and the chunk is found, though none of its declared samples
  // are present.
  const TWaveLayout complete = Scan(Bytes(canonical.begin(), canonical.begin() + 44));
  EXPECT_EQ(complete.Status, ScanStatus::Found);
  EXPECT_EQ(complete.DataBytesPresent(), 0u);
}

TEST(HeaderScan, ReadsOnlyTheBytesAvailable) {
  // A file reader hands over its first kilobyte of a larger file.
  const Bytes image = HeaderAt(1000, 1024);
  // The second argument is the size of the whole file, not of the image. It is reported as
  // FileSize, yet only the 1,024 bytes handed over are read, so a header at 1,000 lacks its
  // fields.
  const TWaveLayout layout = ScanWaveHeader(image, 1u << 30);
  EXPECT_EQ(layout.Status, ScanStatus::NoHeader);  // fields at 1,034 were not read
  EXPECT_EQ(layout.FileSize, 1u << 30);
  const TWaveLayout fits = ScanWaveHeader(HeaderAt(900, 1024), 1u << 30);
  EXPECT_EQ(fits.Status, ScanStatus::Found);
  // A header at 900 fits whole, and 900 plus 44 gives the data start of 944.
  EXPECT_EQ(fits.DataStart, 944u);
}

TEST(HeaderScan, DataBytesPresentStopsAtTheEndOfTheFile) {
  WaveBuilder builder;
  builder.data = Bytes(10, 1);
  builder.DeclareDataSize(0xFFFFFFF0u);  // a declared size past 2 GiB is unsigned
  const TWaveLayout layout = Scan(builder.Build());
  EXPECT_EQ(layout.DataSize, 0xFFFFFFF0u);
  // DataBytesPresent is limited by the bytes after DataStart: 54 minus 44 leaves 10, far below the
  // declared size, and a default layout gives 0.
  EXPECT_EQ(layout.DataBytesPresent(), 10u);
  EXPECT_EQ(TWaveLayout{}.DataBytesPresent(), 0u);
}

TEST(HeaderScan, BytesPerSecondRoundsHalfToEvenAndClamps) {
  struct Case {
    std::uint8_t bits;
    std::uint32_t rate;
    std::uint8_t channels;
    std::uint32_t expected;
  };
  // Bytes per second is bits times rate times channels over 8, rounded half to even: 4 × 11,025 /
  // 8 is 5,512.5 and goes down to 5,512, while 4 × 11,027 / 8 is 5,513.5 and goes up to 5,514.
  // Zero bits or zero channels give 0. A product past the largest signed 32-bit number is clamped
  // to it.
  const std::vector<Case> cases{
      {4, 11025, 1, 5512},  // 5,512.5 -> even
      {4, 11027, 1, 5514},  // 5,513.5 -> even
      {16, 44100, 2, 176400},
      {8, 96000, 1, 96000},
      {1, 3, 1, 0},  // 0.375 -> 0
      {1, 5, 1, 1},  // 0.625 -> 1
      {0, 44100, 2, 0},
      {16, 44100, 0, 0},
      {255, 0xFFFFFF, 255, static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << int{c.bits} << " bit " << c.rate << " Hz " << int{c.channels});
    TWaveLayout layout;
    layout.SamplingBits = c.bits;
    layout.SamplingRate = c.rate;
    layout.Channels = c.channels;
    EXPECT_EQ(ComputeBytesPerSecond(layout), c.expected);
  }
}

}  // namespace
