// The header scan, the silence detection and the cut over whole images.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "core/header_scan.h"
#include "core/wave.h"

namespace {

std::vector<std::uint8_t> CanonicalWave(std::size_t dataBytes, std::size_t silentHead,
                                        std::size_t prefix = 0) {
  std::vector<std::uint8_t> image(prefix + 44 + dataBytes, 0x11);
  std::uint8_t* h = image.data() + prefix;
  std::memcpy(
      h, "RIFF\0\0\0\0WAVEfmt \x10\0\0\0\x01\0\x02\0\x44\xAC\0\0\x10\xB1\x02\0\x04\0\x10\0data",
      40);
  const auto size = static_cast<std::uint32_t>(dataBytes);
  for (int i = 0; i < 4; ++i) h[40 + i] = static_cast<std::uint8_t>(size >> (8 * i));
  std::memset(h + 44, 0, silentHead);
  return image;
}

void Fill(TWave& wave, const std::vector<std::uint8_t>& image) {
  if (!wave.FileImage.Reset(image.size())) std::abort();
  std::memcpy(wave.FileImage.data(), image.data(), image.size());
}

void BM_ScanCanonical(benchmark::State& state) {
  const auto image = CanonicalWave(1024, 0);
  for (auto _ : state) benchmark::DoNotOptimize(ScanWaveHeader(image, image.size()));
}

// The longest search: "RIFF" near the end of the window and no "data" after it.
void BM_ScanWorstCase(benchmark::State& state) {
  auto image = CanonicalWave(64, 0, 980);
  std::memcpy(image.data() + 980 + 36, "DATA", 4);
  for (auto _ : state) benchmark::DoNotOptimize(ScanWaveHeader(image, image.size()));
}

// Wholly silent data is read end to end.
void BM_DetectSilenceAllSilent(benchmark::State& state) {
  const std::size_t bytes = static_cast<std::size_t>(state.range(0)) << 20;
  TWave wave;
  Fill(wave, CanonicalWave(bytes, bytes));
  for (auto _ : state) {
    wave.DetectSilence();
    benchmark::DoNotOptimize(wave.HeadSilence);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// One second of silence at the head of the data: the rest is moved down.
void BM_CutSilence(benchmark::State& state) {
  const std::size_t bytes = static_cast<std::size_t>(state.range(0)) << 20;
  const auto image = CanonicalWave(bytes, 176400);
  TWave wave;
  for (auto _ : state) {
    state.PauseTiming();
    Fill(wave, image);
    state.ResumeTiming();
    wave.CutSilence(true);
    benchmark::DoNotOptimize(wave.FileImage.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

BENCHMARK(BM_ScanCanonical);
BENCHMARK(BM_ScanWorstCase);
BENCHMARK(BM_DetectSilenceAllSilent)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CutSilence)->Arg(64)->Unit(benchmark::kMillisecond);

}  // namespace
