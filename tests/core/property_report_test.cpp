/*
 * Checks the text of TWave::PropertyText by loading WaveBuilder images into a wave and splitting
 * the report into CR LF lines. A full report has 15 lines. The tests pick out by index the channel
 * name, byte rate, offsets, silence ranges, data size and end of data. An image lacking a header
 * or a data chunk gives two lines instead.
 */
#include "core/property_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/wave.h"
#include "core/wave_builder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::string Report(const Bytes& image) {
  TWave wave;
  PutImage(wave, image);
  return wave.PropertyText();
}

// The lines of a report, each checked to end with CR LF.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t end = text.find("\r\n", from);
    // A missing final CR LF is recorded as a failure, but the lines before it are still returned
    // so the index checks can run.
    if (end == std::string::npos) {
      ADD_FAILURE() << "unterminated last line: " << text.substr(from);
      break;
    }
    lines.push_back(text.substr(from, end - from));
    from = end + 2;
  }
  return lines;
}

TEST(PropertyReport, WorkedExampleLineForLine) {
  // 1764000 data bytes at 44100 × 2 × 2 = 176400 bytes per second make the 10000 ms line, and 2Ch
  // + 1764000 - 1 is the 1AEACBh end.
  EXPECT_EQ(Report(WorkedExampleWave().Build()), kWorkedExampleReport);
}

TEST(PropertyReport, FilesWithoutHeaderOrDataGiveTwoLines) {
  const std::string text = "This is a text file named like a wave.\n";
  EXPECT_EQ(Report(Bytes(text.begin(), text.end())),
            "PCM Header is not found..\r\nAll File Size    -> 39 bytes\r\n");
  Bytes noData = WaveBuilder{}.Build();
  // Offset 36 is where the canonical header writes the "data" tag, so overwriting its first byte
  // leaves a header with no data chunk.
  noData[36] = 'X';
  EXPECT_EQ(Report(noData), "PCM Data is not found..\r\nAll File Size    -> 44 bytes\r\n");
  EXPECT_EQ(Report({}), "PCM Header is not found..\r\nAll File Size    -> 0 bytes\r\n");
}

TEST(PropertyReport, ChannelNames) {
  const std::vector<std::pair<std::uint16_t, std::string>> cases{
      {1, "Monoral"}, {2, "Stereo"}, {6, "Unknown Channel"}, {0, "Unknown Channel"}};
  for (const auto& [channels, name] : cases) {
    SCOPED_TRACE(channels);
    WaveBuilder builder;
    builder.channels = channels;
    EXPECT_EQ(Lines(Report(builder.Build()))[4], "Sampling Channel -> " + name);
  }
}

TEST(PropertyReport, OffsetsPastTwoDigitsWiden) {
  WaveBuilder builder;
  // 300 stray bytes move the header to 12Ch, so the check offset is 12Ch + 24h = 150h and the data
  // 12Ch + 2Ch = 158h. Offsets print in as many hex digits as they need.
  builder.prefix = Bytes(300, 'x');
  builder.data = {1, 2};
  const std::vector<std::string> lines = Lines(Report(builder.Build()));
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines[6], "Start of Header  -> 12Ch");
  EXPECT_EQ(lines[7], "Start of Check   -> 150h");
  EXPECT_EQ(lines[8], "Start of Data    -> 158h");
}

TEST(PropertyReport, OtherWidthsAreReportedInFullWithoutSilence) {
  WaveBuilder builder;
  builder.bitsPerSample = 4;
  builder.samplingRate = 11025;
  builder.data = Bytes(8, 0);
  const std::vector<std::string> lines = Lines(Report(builder.Build()));
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines[2], "Sampling Bits    -> 4 Bit");
  // 11025 × 4 bits ÷ 8 = 5512.5, truncated, whereas the header's byte-rate field holds 11025 for a
  // one-byte block, so the report derives this from the bit count.
  EXPECT_EQ(lines[5], "Bytes per second -> 5512 bytes / second");
  EXPECT_EQ(lines[9], "Head Silence     -> 0000002Ch - 0000002Ch");
  EXPECT_EQ(lines[12], "Foot Silence     -> 00000033h - 00000033h");
  EXPECT_EQ(lines[13], "Silence DataSize -> 0 bytes (0 ms)");
}

TEST(PropertyReport, CentreLevelSilenceIsNoSilence) {
  WaveBuilder builder;
  builder.bitsPerSample = 8;
  builder.data = Bytes(10, 128);
  const std::vector<std::string> lines = Lines(Report(builder.Build()));
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines[13], "Silence DataSize -> 0 bytes (0 ms)");
}

TEST(PropertyReport, SilenceRangesAndZeroRate) {
  WaveBuilder builder;
  builder.bitsPerSample = 8;
  builder.samplingRate = 0;  // no rate: milliseconds show 0
  // The data sits at 2Ch..2Fh, and the non-zero 7 at 2Eh both ends the head silence and starts the
  // foot silence: 2 + 1 = 3 silent bytes.
  builder.data = {0, 0, 7, 0};
  const std::vector<std::string> lines = Lines(Report(builder.Build()));
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines[5], "Bytes per second -> 0 bytes / second");
  EXPECT_EQ(lines[9], "Head Silence     -> 0000002Ch - 0000002Eh");
  EXPECT_EQ(lines[10], "PCM Data Size    -> 4 bytes (0 ms)");
  EXPECT_EQ(lines[11], "End   of Data    -> 0000002Fh");
  EXPECT_EQ(lines[12], "Foot Silence     -> 0000002Eh - 0000002Fh");
  EXPECT_EQ(lines[13], "Silence DataSize -> 3 bytes (0 ms)");
}

TEST(PropertyReport, TruncatedDataEndsWhereTheImageEnds) {
  WaveBuilder builder;
  builder.bitsPerSample = 8;
  builder.samplingRate = 8000;
  builder.data = {5, 5, 0};
  // The header claims 4012 bytes, which at 8000 bytes per second is 501.5, shown as 502 ms. The
  // data end follows the image instead: 2Ch + 3 - 1 = 2Eh.
  builder.DeclareDataSize(4012);
  const std::vector<std::string> lines = Lines(Report(builder.Build()));
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines[10], "PCM Data Size    -> 4012 bytes (502 ms)");
  EXPECT_EQ(lines[11], "End   of Data    -> 0000002Eh");
  EXPECT_EQ(lines[12], "Foot Silence     -> 0000002Dh - 0000002Eh");
}

}  // namespace
