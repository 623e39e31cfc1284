/*
 * Tests ZopimizeFile, which writes a reduced copy of a WAVE file to a second path, and
 * ReadWaveHeader, which reads the header layout of a file on disk. Expected computes the output
 * independently from ReduceSample8 and ReduceSample16, and a further test cross-checks against
 * TWave's in-memory Zopimize with a footer. Data sizes just past one and two MiB, stray bytes
 * before the header and odd lengths cross piece boundaries. Failing cases must leave the output
 * path and the folder's file names exactly as they were.
 */
#include "core/zop_pcm.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/footers.h"
#include "core/sample_transform.h"
#include "core/wave.h"
#include "core/wave_builder.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads the whole file as bytes; a path that cannot be opened yields an empty vector.
Bytes Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // ASSERT_TRUE in a void helper returns only from Put, so a failed write is reported while the
  // calling test goes on.
  ASSERT_TRUE(out.good()) << path;
}

// A fixed state stepped the same way gives the same bytes on each run; each byte is the top eight
// bits of the state.
Bytes Noise(std::size_t size) {
  Bytes bytes(size);
  std::uint32_t state = 12345;
  for (auto& b : bytes) {
    state = state * 1664525u + 1013904223u;
    b = static_cast<std::uint8_t>(state >> 24);
  }
  return bytes;
}

// What the conversion must produce, computed sample by sample from the curves: the image
// cut after the data present, the samples reduced, the footer, the RIFF size covering it.
// `dataSize` is as declared; `dataStart` - 4 holds it.
Bytes Expected(Bytes image, std::size_t headerStart, std::size_t dataStart, std::size_t dataSize,
               std::uint8_t bits, std::uint8_t level) {
  // The converted file ends where the declared data ends or where the image ends, whichever comes
  // first, so chunks or an old footer after the data are dropped.
  const std::size_t end = std::min(image.size(), dataStart + dataSize);
  image.resize(end);
  // Only when the image is shorter than declared does the little-endian data size get the byte
  // count present, for example 301 in place of 1000.
  if (end < dataStart + dataSize) {  // the data size now says what is there
    for (int i = 0; i < 4; ++i) {
      image[dataStart - 4 + i] = static_cast<std::uint8_t>((end - dataStart) >> (8 * i));
    }
  }
  if (bits == 8) {
    for (std::size_t i = dataStart; i < end; ++i) image[i] = ReduceSample8(image[i], level);
  } else {
    // Samples are little-endian byte pairs; the i + 1 < end test leaves an odd final byte
    // unreduced.
    for (std::size_t i = dataStart; i + 1 < end; i += 2) {
      const auto s = static_cast<std::int16_t>(image[i] | (image[i + 1] << 8));
      const auto r = static_cast<std::uint16_t>(ReduceSample16(s, level));
      image[i] = static_cast<std::uint8_t>(r);
      image[i + 1] = static_cast<std::uint8_t>(r >> 8);
    }
  }
  const std::string footer = ReductionFooter(level);
  image.insert(image.end(), footer.begin(), footer.end());
  // The RIFF size counts everything after its own 8-byte tag and size field, measured from
  // headerStart, so stray bytes before the header are not included.
  const auto riff = static_cast<std::uint32_t>(image.size() - headerStart - 8);
  for (int i = 0; i < 4; ++i)
    image[headerStart + 4 + i] = static_cast<std::uint8_t>(riff >> (8 * i));
  return image;
}

// Each test gets its own TempDir; At gives a path inside it and Names lists the file names
// present.
class ZopPcmTest : public ::testing::Test {
 protected:
  [[nodiscard]] std::set<std::string> Names() const { return dir_.Names(); }
  [[nodiscard]] std::string At(const std::string& name) const { return dir_.File(name); }

  testing_support::TempDir dir_;
};

TEST_F(ZopPcmTest, ReadWaveHeaderReadsTheCanonicalFields) {
  WaveBuilder wave;
  wave.channels = 2;
  wave.samplingRate = 96000;
  wave.data = Noise(400);
  Put(At("a.wav"), wave.Build());
  const TWaveLayout layout = ReadWaveHeader(At("a.wav"));
  EXPECT_EQ(layout.Status, ScanStatus::Found);
  // 444 is the 44-byte header plus 400 data bytes, and CheckStart 36 is where the data tag sits.
  // ReadWaveHeader leaves BytesPerSecond at 0.
  EXPECT_EQ(layout.FileSize, 444u);
  EXPECT_EQ(layout.FormatID, 1);
  EXPECT_EQ(layout.HeaderStart, 0u);
  EXPECT_EQ(layout.CheckStart, 36u);
  EXPECT_EQ(layout.DataStart, 44u);
  EXPECT_EQ(layout.Channels, 2);
  EXPECT_EQ(layout.SamplingRate, 96000u);
  EXPECT_EQ(layout.SamplingBits, 16);
  EXPECT_EQ(layout.DataSize, 400u);
  EXPECT_EQ(layout.BytesPerSecond, 0u);
}

TEST_F(ZopPcmTest, ReadWaveHeaderStatuses) {
  WaveBuilder noData;
  Bytes riffOnly = noData.Build();
  // Cut to 36 bytes, the image keeps the RIFF header and format fields but has no data chunk, so
  // the status is NoData.
  riffOnly.resize(36);  // "RIFF" and the format fields, no "data"
  Put(At("riff_only.wav"), riffOnly);
  Put(At("text.wav"), {'h', 'e', 'l', 'l', 'o'});
  Put(At("empty.wav"), {});
  Bytes lateRiff(1024, 0);  // "RIFF" just past the search window
  WaveBuilder late;
  const Bytes tail = late.Build();
  lateRiff.insert(lateRiff.end(), tail.begin(), tail.end());
  Put(At("late_riff.wav"), lateRiff);
  // A folder and a named pipe both exist but report CannotAccess, while a missing path reports
  // FileMissing.
  fs::create_directory(At("folder.wav"));
  ASSERT_EQ(::mkfifo(At("pipe.wav").c_str(), 0644), 0);  // must not wait for a writer

  const std::pair<std::string, ScanStatus> cases[] = {
      {At("missing.wav"), ScanStatus::FileMissing}, {At("folder.wav"), ScanStatus::CannotAccess},
      {At("pipe.wav"), ScanStatus::CannotAccess},   {At("text.wav"), ScanStatus::NoHeader},
      {At("empty.wav"), ScanStatus::NoHeader},      {At("late_riff.wav"), ScanStatus::NoHeader},
      {At("riff_only.wav"), ScanStatus::NoData},
  };
  for (const auto& [path, status] : cases) {
    SCOPED_TRACE(path);
    EXPECT_EQ(ReadWaveHeader(path).Status, status);
  }
}

TEST_F(ZopPcmTest, ConvertsEveryWidthAndLevelLikeTheCurves) {
  struct Case {
    std::uint16_t bits;
    std::uint8_t level;
    std::size_t strayBytes;
    std::size_t dataSize;
  };
  // Sizes past one and two pieces, odd data starts and odd lengths cross piece boundaries.
  const Case cases[] = {
      {16, 2, 0, 4000}, {16, 0, 3, 1048576 + 1025}, {16, 7, 1, 1048576 * 2 + 6},
      {8, 0, 0, 255},   {8, 7, 3, 1048577},         {8, 3, 0, 0},
      {16, 5, 0, 1},
  };
  // Each row converts a built file and checks that the input file stays unchanged and that the
  // output matches Expected byte for byte.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "bits " << c.bits << " level " << int{c.level} << " stray "
                                    << c.strayBytes << " data " << c.dataSize);
    WaveBuilder wave;
    wave.bitsPerSample = c.bits;
    wave.prefix = Bytes(c.strayBytes, 0x55);
    wave.data = Noise(c.dataSize);
    const Bytes input = wave.Build();
    Put(At("in.wav"), input);
    ASSERT_EQ(ZopimizeFile(At("in.wav"), At("out.wav"), c.level), WaveResult::Done);
    EXPECT_EQ(Contents(At("in.wav")), input);
    const Bytes expected = Expected(input, c.strayBytes, c.strayBytes + 44, c.dataSize,
                                    static_cast<std::uint8_t>(c.bits), c.level);
    const Bytes output = Contents(At("out.wav"));
    ASSERT_EQ(output.size(), expected.size());
    // Comparing inside EXPECT_TRUE avoids printing both multi-megabyte vectors when they differ.
    EXPECT_TRUE(output == expected);
  }
}

// Three shapes are each converted at levels 0, 2 and 7: stray bytes over 1 MiB of data, an 8-bit
// file declaring 5000 bytes with 99 present, and a stereo file with a trailing LIST chunk. Each
// result is compared with a TWave loaded from the same file and reduced with a footer.
TEST_F(ZopPcmTest, MatchesTheInMemoryReductionWithItsFooter) {
  WaveBuilder stray;
  stray.prefix = {1, 2, 3};
  stray.data = Noise(1048576 + 7);
  WaveBuilder truncated;
  truncated.bitsPerSample = 8;
  truncated.data = Noise(99);
  truncated.DeclareDataSize(5000);
  WaveBuilder trailing;
  trailing.channels = 2;
  trailing.data = Noise(40);
  trailing.afterData = {'L', 'I', 'S', 'T', 4, 0, 0, 0, 'a', 'b', 'c', 'd'};
  const std::pair<const char*, const WaveBuilder*> files[] = {
      {"stray bytes", &stray}, {"truncated", &truncated}, {"trailing chunk", &trailing}};
  for (const auto& [name, wave] : files) {
    for (const int levelIndex : {0, 2, 7}) {
      SCOPED_TRACE(testing::Message() << name << " level " << levelIndex);
      const auto level = static_cast<std::uint8_t>(levelIndex);
      Put(At("in.wav"), wave->Build());
      ASSERT_EQ(ZopimizeFile(At("in.wav"), At("out.wav"), level), WaveResult::Done);
      TWave memory;
      memory.LoadFromFile(At("in.wav"));
      memory.Zopimize(level, true);
      ASSERT_EQ(memory.ResultCode, WaveResult::Done);
      const Bytes expected(memory.FileImage.bytes().begin(), memory.FileImage.bytes().end());
      EXPECT_TRUE(Contents(At("out.wav")) == expected);
    }
  }
}

// A level-6 footer already after the data is replaced by the level-2 footer, whose 53 characters
// end the file.
TEST_F(ZopPcmTest, ChunksAndAnOldFooterAfterTheDataAreReplacedByTheFooter) {
  WaveBuilder wave;
  wave.data = Noise(100);
  const std::string old = ReductionFooter(6);
  wave.afterData.assign(old.begin(), old.end());
  const Bytes input = wave.Build();
  Put(At("in.wav"), input);
  ASSERT_EQ(ZopimizeFile(At("in.wav"), At("out.wav"), 2), WaveResult::Done);
  const Bytes output = Contents(At("out.wav"));
  EXPECT_EQ(output, Expected(input, 0, 44, 100, 16, 2));
  const std::string tail(output.end() - 53, output.end());
  EXPECT_EQ(tail, "\r\nLevel 3 Zopimized by Jad's \"DER-Eduvodaza\" ver 1.11");
}

// Each declared size exceeds the 301 bytes present, so the output declares 301 and converts only
// those bytes.
TEST_F(ZopPcmTest, DataDeclaredPastTheEndIsConvertedUpToTheEnd) {
  // Declared sizes of 2 GiB and more are unsigned, never negative.
  for (const std::uint32_t declared : {1000u, 0x80000000u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(declared);
    WaveBuilder wave;
    wave.data = Noise(301);
    wave.DeclareDataSize(declared);
    const Bytes input = wave.Build();
    Put(At("cut.wav"), input);
    ASSERT_EQ(ZopimizeFile(At("cut.wav"), At("out.wav"), 4), WaveResult::Done);
    EXPECT_EQ(Contents(At("out.wav")), Expected(input, 0, 44, declared, 16, 4));
  }
}

TEST_F(ZopPcmTest, ALevelBeyondEightIsTreatedAsEight) {
  WaveBuilder wave;
  wave.data = Noise(64);
  const Bytes input = wave.Build();
  Put(At("in.wav"), input);
  // Level 200 must give the same output as level 7, footer included.
  ASSERT_EQ(ZopimizeFile(At("in.wav"), At("out.wav"), 200), WaveResult::Done);
  EXPECT_EQ(Contents(At("out.wav")), Expected(input, 0, 44, 64, 16, 7));
}

TEST_F(ZopPcmTest, TheSameFileInAndOutIsReplacedByTheReducedFile) {
  WaveBuilder wave;
  wave.bitsPerSample = 8;
  wave.data = Noise(1024 * 1024 + 3);
  const Bytes input = wave.Build();
  Put(At("same.wav"), input);
  // Converting in place must yield the reduced file under the same name, with no other file left
  // in the folder.
  ASSERT_EQ(ZopimizeFile(At("same.wav"), At("same.wav"), 1), WaveResult::Done);
  EXPECT_TRUE(Contents(At("same.wav")) == Expected(input, 0, 44, wave.data.size(), 8, 1));
  EXPECT_EQ(Names(), std::set<std::string>{"same.wav"});
}

TEST_F(ZopPcmTest, FailuresLeaveTheOutputAsItWasAndNoTemporaryFile) {
  WaveBuilder good;
  good.data = Noise(1000);
  Put(At("good.wav"), good.Build());
  WaveBuilder wide;
  wide.bitsPerSample = 24;
  wide.data = Noise(999);
  Put(At("wide.wav"), wide.Build());
  Put(At("text.wav"), {'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v', 'e'});
  fs::create_directory(At("folder.wav"));
  const Bytes precious = Noise(77);
  Put(At("precious.wav"), precious);

  struct Case {
    std::string in;
    std::string out;
    WaveResult expected;
  };
  // A folder as input reports NotWave here, whereas ReadWaveHeader reports CannotAccess for it. An
  // output that is a folder, or lies under a missing folder, reports CannotOpen.
  const Case cases[] = {
      {At("missing.wav"), At("precious.wav"), WaveResult::NotFound},
      {At("text.wav"), At("precious.wav"), WaveResult::NotWave},
      {At("folder.wav"), At("precious.wav"), WaveResult::NotWave},
      {At("wide.wav"), At("precious.wav"), WaveResult::BadSampleWidth},
      {At("good.wav"), At("folder.wav"), WaveResult::CannotOpen},
      {At("good.wav"), At("no such folder/out.wav"), WaveResult::CannotOpen},
  };
  // The name set is taken once, so every case must leave no new or temporary file behind.
  const std::set<std::string> before = Names();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in + " -> " + c.out);
    EXPECT_EQ(ZopimizeFile(c.in, c.out, 2), c.expected);
    EXPECT_EQ(Contents(At("precious.wav")), precious);
    EXPECT_EQ(Names(), before);
  }
}

TEST_F(ZopPcmTest, AWideFileWritesNoOutput) {
  WaveBuilder wide;
  wide.bitsPerSample = 24;
  wide.data = Noise(999);
  Put(At("wide.wav"), wide.Build());
  EXPECT_EQ(ZopimizeFile(At("wide.wav"), At("out.wav"), 2), WaveResult::BadSampleWidth);
  EXPECT_FALSE(fs::exists(At("out.wav")));
}

TEST_F(ZopPcmTest, AFullDeviceGivesAWriteError) {
  WaveBuilder wave;
  wave.data = Noise(1000);
  Put(At("in.wav"), wave.Build());
  EXPECT_EQ(ZopimizeFile(At("in.wav"), "/dev/full", 2), WaveResult::WriteError);
  // After the failed write, /dev/full must still be a character device, so the conversion did not
  // put a regular file in its place.
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

}  // namespace
