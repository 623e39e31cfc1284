/*
 * Runs broken and odd WAVE images through TWave and checks that each step ends in the expected
 * status or result code without reaching past the image, and grows it by at most one footer. Each
 * table row goes through ScanHeader, then Zopimize at level 1 with a footer, then CutSilence with
 * a footer, all on the same TWave, so every step works on the image the step before left. Two
 * further tests check that huge header fields clamp BytesPerSecond, and that a level above the
 * highest acts as level 7 and writes that level's footer.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/footers.h"
#include "core/wave.h"
#include "core/wave_builder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// One table row: the image, the status expected from ScanHeader, and the result code expected from
// both Zopimize and CutSilence.
struct Malformed {
  const char* name;
  Bytes image;
  ScanStatus status;
  WaveResult reduceCode;
};

// Takes the image by value so the shared canonical image stays whole; only sizes shorter than the
// image are passed here.
Bytes Cut(Bytes image, std::size_t size) {
  image.resize(size);
  return image;
}

// A fixed seed gives the same 3000 bytes on each run, so the NoHeader expectation is reproducible.
Bytes RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  Bytes bytes(size);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
  return bytes;
}

std::vector<Malformed> MalformedImages() {
  // Four 16-bit samples after the 44-byte header make 52 bytes. A cut at 30 ends in the format
  // fields, a cut at 42 ends inside the data size, and a cut at 47 ends halfway through the second
  // sample.
  const Bytes canonical = [] {
    WaveBuilder b;
    b.Samples16({0, 1000, -1000, 0});
    return b.Build();
  }();
  WaveBuilder absurd;
  absurd.channels = 255;
  absurd.samplingRate = 0xFFFFFF;
  absurd.bitsPerSample = 8;
  absurd.data = {0, 0, 9};
  // Declares far more data than the three bytes present, so the scan has to bound the data by what
  // the image holds.
  absurd.DeclareDataSize(0xFFFFFFFFu);
  WaveBuilder extensible24;
  extensible24.formatCode = 0xFFFE;
  extensible24.bitsPerSample = 24;
  extensible24.channels = 6;
  extensible24.data = Bytes(18, 0);
  Bytes riffAtTheEnd(100, 0x20);
  riffAtTheEnd.insert(riffAtTheEnd.end(), {'R', 'I', 'F', 'F'});
  return {
      {"empty", {}, ScanStatus::NoHeader, WaveResult::NotWave},
      {"one byte", {'R'}, ScanStatus::NoHeader, WaveResult::NotWave},
      {"three bytes", {'R', 'I', 'F'}, ScanStatus::NoHeader, WaveResult::NotWave},
      {"random bytes", RandomBytes(3000, 1), ScanStatus::NoHeader, WaveResult::NotWave},
      {"riff as the last four bytes", riffAtTheEnd, ScanStatus::NoHeader, WaveResult::NotWave},
      {"header cut inside the format fields", Cut(canonical, 30), ScanStatus::NoHeader,
       WaveResult::NotWave},
      {"header cut inside the data size", Cut(canonical, 42), ScanStatus::NoData,
       WaveResult::NotWave},
      {"data cut in the middle of a sample", Cut(canonical, 47), ScanStatus::Found,
       WaveResult::Done},
      {"absurd sizes and rates", absurd.Build(), ScanStatus::Found, WaveResult::Done},
      {"extensible 24-bit", extensible24.Build(), ScanStatus::Found, WaveResult::BadSampleWidth},
  };
}

TEST(WaveMalformed, EveryOperationEndsInAStatusOrCodeInsideTheImage) {
  for (const Malformed& m : MalformedImages()) {
    SCOPED_TRACE(m.name);
    TWave wave;
    PutImage(wave, m.image);
    wave.ScanHeader();
    EXPECT_EQ(wave.Layout.Status, m.status);
    // The data range the layout reports must end inside the image even when the declared size runs
    // past it.
    EXPECT_LE(wave.Layout.DataStart + wave.Layout.DataBytesPresent(), m.image.size());
    EXPECT_FALSE(wave.PropertyText().empty());

    wave.Zopimize(1, true);
    EXPECT_EQ(wave.ResultCode, m.reduceCode);
    const std::size_t longest = m.image.size() + ReductionFooter(1).size();
    EXPECT_LE(wave.FileImage.size(), longest);
    // A refused image must come back byte for byte; a processed one is held only to the size
    // bound.
    if (m.reduceCode != WaveResult::Done) {
      EXPECT_EQ(ImageOf(wave), m.image);
    }

    wave.CutSilence(true);
    EXPECT_EQ(wave.ResultCode, m.reduceCode);
    // Summing in 64 bits keeps the two counts from wrapping before the comparison.
    EXPECT_LE(std::uint64_t{wave.HeadSilence} + wave.FootSilence, m.image.size());
    EXPECT_LE(wave.FileImage.size(), longest);
  }
}

TEST(WaveMalformed, AbsurdHeaderValuesAreClampedNotWrapped) {
  WaveBuilder absurd;
  absurd.channels = 255;
  absurd.samplingRate = 0xFFFFFF;
  absurd.bitsPerSample = 255;
  TWave wave;
  PutImage(wave, absurd.Build());
  wave.ScanHeader();
  // 255 channels at 0xFFFFFF Hz with 255 bits per sample need far more than 32 bits, so the value
  // must stop at 2147483647 rather than wrap.
  EXPECT_EQ(wave.Layout.BytesPerSecond, 2147483647u);
}

TEST(WaveMalformed, LevelAboveEightActsAsEightAndSaysSo) {
  WaveBuilder builder;
  builder.bitsPerSample = 8;
  builder.data = {10, 200};
  TWave wave;
  PutImage(wave, builder.Build());
  wave.Zopimize(9, true);
  const Bytes image = ImageOf(wave);
  // Level 9 maps 10 to 0 and 200 to 128, and the level-7 footer follows right after the two data
  // bytes.
  EXPECT_EQ(image[44], 0);
  EXPECT_EQ(image[45], 128);
  EXPECT_EQ(std::string(image.begin() + 46, image.end()), ReductionFooter(7));
}

}  // namespace
