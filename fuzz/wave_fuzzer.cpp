// Feeds arbitrary bytes to the wave core as a loaded file image and runs every operation on
// it; sanitizers catch any read or write outside the image.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>

#include "core/header_scan.h"
#include "core/wave.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

void Load(TWave& wave, std::span<const std::uint8_t> bytes) {
  Require(wave.FileImage.Reset(bytes.size()));
  if (!bytes.empty()) std::memcpy(wave.FileImage.data(), bytes.data(), bytes.size());
}

// Every footer is shorter than this; no operation grows the image by more.
constexpr std::size_t kLongestFooter = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> input(data, size);
  const std::uint8_t level = size > 0 ? static_cast<std::uint8_t>(data[size - 1] % 9) : 0;
  const bool withFooter = size > 1 && (data[size - 2] & 1) != 0;

  // A file reader's view: the first kilobyte of a file that may be larger than that.
  const std::span<const std::uint8_t> prefix = input.first(std::min<std::size_t>(size, 1024));
  const TWaveLayout prefixLayout = ScanWaveHeader(prefix, size);
  if (prefixLayout.Status == ScanStatus::Found) Require(prefixLayout.DataStart <= prefix.size());

  TWave wave;
  Load(wave, input);
  wave.ScanHeader();
  Require(wave.Layout.DataStart + wave.Layout.DataBytesPresent() <= size);
  (void)wave.PropertyText();

  wave.Zopimize(level, withFooter);
  Require(wave.FileImage.size() <= size + kLongestFooter);
  wave.DetectSilence();
  Require(std::uint64_t{wave.HeadSilence} + wave.FootSilence <= wave.Layout.DataBytesPresent());
  wave.CutSilence(!withFooter);
  Require(wave.FileImage.size() <= size + kLongestFooter);
  (void)wave.PropertyText();

  Load(wave, input);
  wave.AppendFooter("\r\nfooter");
  wave.CutSilence(withFooter);
  (void)wave.PropertyText();
  return 0;
}
